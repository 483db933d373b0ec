// A floor drawn to the national drafting conventions (tests/fixtures/
// acceptance, written by make_gb_plan.py) converted in kxcad as a user
// converts it: the grid, the columns, the walls with their openings, the
// beams, the slabs and the rooms, one command after the other in one project;
// then the model of the saved drawing, member by member.
#include "base/Utf.h"
#include "db/AcDbEntity.h"
#include "db/AcDbText.h"
#include "suite/EntityBaseLib/ModelDb.h"
#include "db/AcDbDatabase.h"
#include "tests/support/Drawing.h"
#include "tests/support/Kxcad.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace kxtest {
namespace {

using Texts = std::vector<std::string>;
using kx::model::ModelKind;

const std::string kConvertFloor = "SBZW\n"
                                  "click 201\nlayer AXIS_TEXT\nlayer PUB_DIM\n\n"
                                  "click 204\nlayer AXIS\n\n"
                                  "click 206\n"
                                  "SBZ\n"
                                  "click 204\nlayer COLU\n\n"
                                  "click 201\nlayer PUB_TEXT\n\n"
                                  "ok\n"
                                  "SBQ\n"
                                  "click 265\nselect 266 \"砖外墙\"\nclick 268\nlayer WALL\n\n"
                                  "select 243 5\nclick 244\nclick 1\n" // 240
                                  "click 265\nselect 266 \"砖内墙\"\nclick 268\nlayer WALL\n\n"
                                  "select 243 2,4\nclick 244\nclick 1\n" // 120 and 200
                                  "click 201\nlayer WINDOW_TEXT\n\n"     // the openings' labels
                                  "click 204\nlayer WINDOW\nlayer DOOR\n\n"
                                  "click 1\n"
                                  "VQSBL\n"
                                  "click 201\nlayer BEAM\n\n"
                                  "click 204\nlayer BEAM\n\n"
                                  "click 1\n"
                                  "SBB\nclick 1\n"
                                  "SBFJ\n"
                                  "click 269\nlayer PUB_TEXT\n\n"
                                  "click 1\n"
                                  "ok\n"; // the new room names confirmed

std::string Num(double v) {
    return std::to_string(std::lround(v));
}
// (Built by appending: GCC 12 warns falsely on chains of string temporaries.)
std::string Pt(double x, double y) {
    std::string s = "(";
    return s.append(Num(x)).append(",").append(Num(y)).append(")");
}
std::string Box(double x0, double y0, double x1, double y1) {
    std::string s = Pt(x0, y0);
    return s.append("-").append(Pt(x1, y1));
}

// The members of the saved model, kind by kind, each as a sorted list of
// "name geometry" texts (doors and windows together, with the wall they sit
// in); the finishes and grid parts only counted.
struct Model {
    std::map<ModelKind, Texts> members;
    std::map<ModelKind, int> count;
};

Model Read(AcDbDatabase* db) {
    Model m;
    std::map<AcDbHandle, std::string> walls;
    std::vector<std::pair<std::string, AcDbHandle>> openings;
    kx::model::ForEachModelEntity(db, [&](const AcDbEntity& e, AcDbObjectId id) {
        kx::model::ModelData d;
        if (!kx::model::ModelRecordOf(e, d))
            return;
        ++m.count[d.kind];
        AcDbExtents box;
        e.getGeomExtents(box);
        const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
        std::string s = kx::ToUtf8(d.name);
        s.append(" ");
        switch (d.kind) {
        case ModelKind::Axis:
            s.append(Box(lo.x, lo.y, hi.x, hi.y));
            break;
        case ModelKind::Column:
            s.append(Pt((lo.x + hi.x) / 2, (lo.y + hi.y) / 2)).append(" ").append(Num(hi.x - lo.x));
            s.append("x").append(Num(hi.y - lo.y));
            break;
        case ModelKind::Wall:
        case ModelKind::Beam: {
            AcGePoint3d a = d.start, b = d.end;
            if (b.x < a.x - 0.5 || (std::fabs(b.x - a.x) <= 0.5 && b.y < a.y))
                std::swap(a, b);
            s.append(Num(d.width)).append(" ").append(Box(a.x, a.y, b.x, b.y));
            if (d.kind == ModelKind::Wall)
                walls[id.handle()] = s;
            break;
        }
        case ModelKind::Door:
        case ModelKind::Window:
            // An opening by its middle and width, and the wall it sits in.
            s.append(Num(d.width)).append(" ").append(Pt(d.insert.x, d.insert.y));
            openings.emplace_back(s, d.hostWall);
            return;
        case ModelKind::Slab:
            s.append(Num(d.thickness)).append(" ").append(Box(lo.x, lo.y, hi.x, hi.y));
            break;
        case ModelKind::Room:
            s.append(Box(lo.x, lo.y, hi.x, hi.y));
            break;
        default:
            return;
        }
        m.members[d.kind].push_back(s);
    });
    for (const auto& [opening, wall] : openings) {
        const auto host = walls.find(wall);
        std::string s = opening;
        m.members[ModelKind::Door].push_back(
            s.append(" in ").append(host == walls.end() ? "?" : host->second));
    }
    for (auto& [kind, texts] : m.members)
        std::sort(texts.begin(), texts.end());
    return m;
}

class GbPlanInKxcad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"gb_plan.dxf", "gb_plan_gbk.dxf"})
            kx.Copy(FixtureDir() / "acceptance" / name);
    }
    Kxcad kx;
};

TEST_F(GbPlanInKxcad, EveryRecogniserOfTheFloorGivesTheModelThePlanHolds) {
    const Outcome r = kx.Project("proj").SaveTo("out.dxf").Script("gb_plan.dxf", kConvertFloor);
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_FALSE(Has(r.out, "出错")) << r.out;
    const std::unique_ptr<AcDbDatabase> saved = r.Saved();
    ASSERT_TRUE(saved);
    Model m = Read(saved.get());

    // The grid: an axis per bubble, as long as drawn, its bubble and the
    // dimensions between neighbouring axes and across the whole plan.
    EXPECT_EQ(m.members[ModelKind::Axis],
              Texts({"1 (-3600,-6900)-(-3600,3900)", "2 (0,-6900)-(0,3900)", "3 (3600,-6900)-(3600,3900)",
                     "4 (7200,-6900)-(7200,3900)", "A (-5100,-5400)-(8700,-5400)", "B (-5100,0)-(8700,0)",
                     "C (-5100,2400)-(8700,2400)"}));
    EXPECT_EQ(m.count[ModelKind::AxisPart], 7 * 2 + 6); // circle and text per bubble, 6 dimensions

    // The columns at the crossings, KZ1 at the corners through their leaders,
    // KZ2 beside the others; the corner ones were loose lines.
    Texts columns;
    for (const double x : {-3600.0, 0.0, 3600.0, 7200.0})
        for (const double y : {-5400.0, 0.0, 2400.0}) {
            const bool corner = (x == -3600.0 || x == 7200.0) && y != 0.0;
            std::string c = corner ? "KZ1 " : "KZ2 ";
            columns.push_back(c.append(Pt(x, y)).append(" 500x500"));
        }
    std::sort(columns.begin(), columns.end());
    EXPECT_EQ(m.members[ModelKind::Column], columns);

    // The walls on their axes from junction to junction: the split, the
    // doubled and the crooked edge each make one wall, the window and the
    // door do not break theirs, the partition runs to the centre lines.
    EXPECT_EQ(
        m.members[ModelKind::Wall],
        Texts({"ZNQ120 120 (5400,0)-(5400,2400)", "ZNQ200 200 (-3600,0)-(0,0)", "ZNQ200 200 (0,-5400)-(0,0)",
               "ZNQ200 200 (0,0)-(5400,0)", "ZNQ200 200 (5400,0)-(7200,0)",
               "ZWQ240 240 (-3600,-5400)-(-3600,0)", "ZWQ240 240 (-3600,-5400)-(0,-5400)",
               "ZWQ240 240 (-3600,0)-(-3600,2400)", "ZWQ240 240 (-3600,2400)-(5400,2400)",
               "ZWQ240 240 (0,-5400)-(7200,-5400)", "ZWQ240 240 (5400,2400)-(7200,2400)",
               "ZWQ240 240 (7200,-5400)-(7200,0)", "ZWQ240 240 (7200,0)-(7200,2400)"}));

    // The labelled window and door (listed together), named by their
    // labels, as wide as the openings, in the walls they were drawn in.
    EXPECT_EQ(m.members[ModelKind::Door],
              Texts({"C1215 1200 (1800,-5400) in ZWQ240 240 (0,-5400)-(7200,-5400)",
                     "M0921 900 (0,-3950) in ZNQ200 200 (0,-5400)-(0,0)"}));
    EXPECT_EQ(m.count[ModelKind::Door], 1);
    EXPECT_EQ(m.count[ModelKind::Window], 1);

    // The beams named by their sections ("300×600" with the full-width
    // sign, "250x500" with a letter), on their centre lines between the
    // faces they end at; however they are cut into spans, they cover that
    // run and nothing beside it.
    struct Run {
        const char* name;
        double width, y, from, to;
    };
    const Run runs[] = {{"KL300X600", 300, 0, -3350, 6950}, {"KL250X500", 250, -2700, 100, 7080}};
    int beams = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        double from = 1e9, to = -1e9, length = 0;
        for (const std::string& b : m.members[ModelKind::Beam]) {
            double w, x0, y0, x1, y1;
            char name[64];
            if (std::sscanf(b.c_str(), "%63s %lf (%lf,%lf)-(%lf,%lf)", name, &w, &x0, &y0, &x1, &y1) != 6 ||
                std::fabs(y0 - run.y) > 1 || std::fabs(y1 - run.y) > 1)
                continue;
            ++beams;
            EXPECT_EQ(std::string(name), run.name) << b;
            EXPECT_EQ(w, run.width) << b;
            from = std::min(from, x0);
            to = std::max(to, x1);
            length += x1 - x0;
        }
        EXPECT_EQ(from, run.from);
        EXPECT_EQ(to, run.to);
        EXPECT_LE(length, run.to - run.from + 1) << "overlapping spans";
    }
    EXPECT_EQ(beams, static_cast<int>(m.members[ModelKind::Beam].size())) << "a beam off its line";

    // A slab per cell between the walls' and beams' centre lines, of the
    // default thickness; the beam on y -2700 halves the cell below it.
    EXPECT_EQ(m.members[ModelKind::Slab],
              Texts({"XBH120 120 (-3600,-5400)-(0,0)", "XBH120 120 (-3600,0)-(5400,2400)",
                     "XBH120 120 (0,-2700)-(7200,0)", "XBH120 120 (0,-5400)-(7200,-2700)",
                     "XBH120 120 (5400,0)-(7200,2400)"}));

    // A room per enclosed area with the name written in it, inside the
    // wall faces; seven finishes each.
    EXPECT_EQ(m.members[ModelKind::Room],
              Texts({"卧室 (-3480,100)-(5340,2280)", "卫生间 (5460,100)-(7080,2280)",
                     "客厅 (-3480,-5280)-(-100,-100)", "餐厅 (100,-5280)-(7080,-100)"}));
    EXPECT_EQ(m.count[ModelKind::Finish], 4 * 7);

    // The first conversion of the project moved the plan, 5,000,000 from the
    // origin, so that the grid's central crossing (2, B) lies at the origin;
    // what is not the model moved with it.
    int titles = 0;
    for (const AcDbText* t : ModelSpaceOf<AcDbText>(*saved))
        if (std::wstring(t->textStringConst()) == L"一层平面图  1:100") {
            ++titles;
            EXPECT_NEAR(t->position().x, 3000.0 - 3600.0, 1e-6);
            EXPECT_NEAR(t->position().y, -5500.0 - 5400.0, 1e-6);
        }
    EXPECT_EQ(titles, 1);
}

TEST_F(GbPlanInKxcad, TheGbkCopyGivesTheSameModel) {
    const Outcome utf8 = kx.Project("utf8").SaveTo("utf8.dxf").Script("gb_plan.dxf", kConvertFloor);
    ASSERT_EQ(utf8.status, 0) << utf8;
    const Outcome gbk = kx.Project("gbk").SaveTo("gbk.dxf").Script("gb_plan_gbk.dxf", kConvertFloor);
    ASSERT_EQ(gbk.status, 0) << gbk;
    const std::unique_ptr<AcDbDatabase> a = utf8.Saved(), b = gbk.Saved();
    ASSERT_TRUE(a && b);
    const Model ma = Read(a.get()), mb = Read(b.get());
    EXPECT_EQ(ma.members, mb.members);
    EXPECT_EQ(ma.count, mb.count);
    EXPECT_FALSE(ma.members.empty());
}

} // namespace
} // namespace kxtest
