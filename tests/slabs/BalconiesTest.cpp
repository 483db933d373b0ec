// Balconies and canopies in process: the outline chosen among the areas the
// curves enclose, the sides picked from the red segments, what is registered
// and placed, and that the red segments and half-made types never stay.
#include "slabs/ScatterTrans.h"

#include "base/Utf.h"
#include "db/AcDbPolyline.h"
#include "ed/CommandLine.h"
#include "ed/InputStream.h"
#include "suite/BaseClassLib/KXTryCatch.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "suite/ProjectDbLib/SqliteDb.h"
#include "tests/fixtures/rooms/RoomPlan.h"
#include "tests/support/Drawing.h"
#include "tests/support/Faults.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kxtest::rooms::AreaEntities;
using kxtest::rooms::AreaEntity;

// A closed rectangle of four lines.
std::vector<AcDbObjectId> Rectangle(kxtest::Drawing& d, double x, double y, double w, double h) {
    return {d.Line(x, y, x + w, y), d.Line(x + w, y, x + w, y + h), d.Line(x + w, y + h, x, y + h),
            d.Line(x, y + h, x, y)};
}

using kxtest::Handles;

std::wstring Point(double x, double y) {
    return std::to_wstring(x) + L"," + std::to_wstring(y);
}

class Balconies : public ::testing::Test {
protected:
    std::vector<AreaEntity> Outers() const {
        std::vector<AreaEntity> out;
        for (const AreaEntity& e : AreaEntities(drawing.db()))
            if (e.kind == L"BALCONY" || e.kind == L"CANOPY")
                out.push_back(e);
        return out;
    }
    // Runs the command with the answers; what it said on the command line.
    std::wstring Run(int code, std::vector<std::wstring> answers, bool& placed) {
        kxtest::Script(std::move(answers));
        kx::ed::CommandLineCapture out;
        placed = CScatterTrans::DoTrans(code);
        return out.Text();
    }
    std::size_t Entities() const { return drawing.ModelSpaceIds().size(); }

    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
};

TEST_F(Balconies, TheLargestAreaBecomesTheOutlineAndOfEqualOnesTheFirstFound) {
    struct Case {
        const char* what;
        std::vector<std::array<double, 4>> rects; // x, y, w, h
        bool inner;                               // a closed loop inside the first
        double area;
        double x, y; // the outline's first vertex
    };
    const Case cases[] = {
        {"one outline with a grating inside", {{0, 0, 3000, 1200}}, true, 3.6e6, 0, 0},
        {"the larger of two", {{0, 0, 1000, 1000}, {5000, 0, 2000, 2000}}, false, 4e6, 5000, 0},
        {"two equal, the lower left found first",
         {{5000, 0, 1000, 1000}, {0, 0, 1000, 1000}},
         false,
         1e6,
         0,
         0},
        {"two equal, the lower one found first",
         {{0, 0, 1000, 1000}, {5000, -10, 1000, 1000}},
         false,
         1e6,
         5000,
         -10},
        {"nothing closed", {}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::Drawing d;
        AcDbObjectIdArray ids;
        for (const auto& r : c.rects)
            for (const AcDbObjectId& id : Rectangle(d, r[0] + 100000, r[1] + 50000, r[2], r[3]))
                ids.append(id);
        if (c.inner)
            ids.append(
                d.Polyline({{100200, 50200, 0}, {100500, 50200, 0}, {100500, 50500, 0}, {100200, 50500, 0}},
                           L"0", true));
        ids.append(d.Line(90000, 40000, 91000, 40500)); // a loose line
        const std::unique_ptr<AcDbPolyline> outline(CScatterTrans::GetOuterLoop(ids));
        ASSERT_EQ(outline != nullptr, c.area > 0);
        if (!outline)
            continue;
        double area = 0;
        ASSERT_EQ(outline->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, c.area, 1e-3);
        AcGePoint3d first;
        outline->getPointAt(0, first);
        EXPECT_NEAR(first.x, c.x + 100000, 1e-6);
        EXPECT_NEAR(first.y, c.y + 50000, 1e-6);
        EXPECT_EQ(outline->numVerts(), 4u);
    }
}

TEST_F(Balconies, ThePickedSidesAreTheWallSidesInTheOutlinesVertexOrder) {
    struct Case {
        const char* what;
        int code;
        std::vector<std::wstring> picks;
        std::vector<int> kinds;
        const wchar_t* name;
        const wchar_t* kind;
        const wchar_t* layer;
    };
    // The outline runs counter-clockwise from its lower left corner: bottom,
    // right, top, left.
    const Case cases[] = {
        {"the bottom", 801, {Point(301500, 100000)}, {1, 2, 2, 2}, L"YT1", L"BALCONY", L"KX_阳台"},
        {"the right", 801, {Point(303000, 100600)}, {2, 1, 2, 2}, L"YT2", L"BALCONY", L"KX_阳台"},
        {"top and left",
         802,
         {Point(301500, 101200), Point(300000, 100600)},
         {2, 2, 1, 1},
         L"YP1",
         L"CANOPY",
         L"KX_雨篷"},
        // Asked again: the first pick holds no red segment of the outline.
        {"a red line that is no side, then the bottom",
         802,
         {Point(301500, 98500), L"", Point(301500, 100000)},
         {1, 2, 2, 2},
         L"YP2",
         L"CANOPY",
         L"KX_雨篷"},
    };
    const kxtest::rooms::BalconyOutline outline =
        kxtest::rooms::DrawBalconyOutline(drawing, kxtest::rooms::At(0, 0));
    std::vector<AcDbObjectId> all = outline.sides;
    all.push_back(outline.redDecoy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Entities();
        std::vector<std::wstring> answers = {Handles(all), L""};
        answers.insert(answers.end(), c.picks.begin(), c.picks.end());
        answers.push_back(L"");
        bool placed = false;
        const std::wstring out = Run(c.code, answers, placed);
        ASSERT_TRUE(placed) << kx::ToUtf8(out);
        // The red segments are gone again; one entity more.
        EXPECT_EQ(Entities(), before + 1);
        const AreaEntity placedOne = Outers().back();
        EXPECT_EQ(placedOne.kind, c.kind);
        EXPECT_EQ(placedOne.name, c.name);
        EXPECT_EQ(placedOne.layer, c.layer);
        EXPECT_EQ(placedOne.edgeKinds, c.kinds);
        EXPECT_NEAR(placedOne.area, 3.6e6, 1e-3);
        EXPECT_NEAR(placedOne.first.x, kxtest::rooms::kOriginX, 1e-6);
        EXPECT_NEAR(placedOne.first.y, kxtest::rooms::kOriginY, 1e-6);
        const auto type = project.store().FindComponent(project.store().CurrentFloor(), c.code, c.name);
        ASSERT_TRUE(type);
        EXPECT_EQ(project.store().EdgeKinds(type->id), c.kinds);
        const auto section = project.store().Section(type->id);
        ASSERT_EQ(section.size(), 4u);
        EXPECT_DOUBLE_EQ(section[0].x, 0); // relative to the first vertex
        EXPECT_DOUBLE_EQ(section[2].x, 3000);
        EXPECT_DOUBLE_EQ(section[2].y, 1200);
    }
}

TEST_F(Balconies, WithoutAWallSideOrASelectionNothingIsMadeAndTheSegmentsGo) {
    const kxtest::rooms::BalconyOutline outline =
        kxtest::rooms::DrawBalconyOutline(drawing, kxtest::rooms::At(0, 0));
    const std::size_t before = Entities();
    struct Case {
        const char* what;
        std::vector<std::wstring> answers;
        bool said;
    };
    const Case cases[] = {
        {"the wall sides cancelled", {Handles(outline.sides), L"", L"*cancel*"}, true},
        {"the input ends at the wall sides", {Handles(outline.sides), L""}, true},
        {"nothing selected", {L""}, false},
        {"the selection cancelled", {L"*cancel*"}, false},
        {"curves that close nothing", {Handles({outline.redDecoy}), L""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool placed = true;
        const std::wstring out = Run(801, c.answers, placed);
        EXPECT_FALSE(placed);
        EXPECT_EQ(out.find(L"\n未指定靠墙边!") != std::wstring::npos, c.said) << kx::ToUtf8(out);
        EXPECT_EQ(Entities(), before);
        EXPECT_TRUE(project.store().Components(project.store().CurrentFloor(), 801).empty());
    }
}

TEST_F(Balconies, ARefusedSideCallRollsTheTypeBackAndPlacesNothing) {
    const kxtest::rooms::BalconyOutline outline =
        kxtest::rooms::DrawBalconyOutline(drawing, kxtest::rooms::At(0, 0));
    const std::size_t before = Entities();
    project.store().Connection().Execute("CREATE TEMP TRIGGER refuse_edges BEFORE INSERT ON component_edge "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    bool placed = true;
    std::wstring out = Run(801, {Handles(outline.sides), L"", Point(301500, 100000), L""}, placed);
    EXPECT_FALSE(placed);
    EXPECT_NE(out.find(L"\n不能保存构件 YT1 的靠墙边, 未生成构件!"), std::wstring::npos) << kx::ToUtf8(out);
    EXPECT_EQ(out.find(L"已全部撤销"), std::wstring::npos); // the rollback was the run's own
    EXPECT_TRUE(project.store().Components(project.store().CurrentFloor(), 801).empty());
    EXPECT_EQ(project.store().Depth(), 0);
    EXPECT_EQ(Entities(), before);

    // The name was not used up: the next run takes it.
    project.store().Connection().Execute("DROP TRIGGER temp.refuse_edges");
    out = Run(801, {Handles(outline.sides), L"", Point(301500, 100000), L""}, placed);
    EXPECT_TRUE(placed) << kx::ToUtf8(out);
    ASSERT_EQ(Outers().size(), 1u);
    EXPECT_EQ(Outers()[0].name, L"YT1");
}

// Input that breaks down at the prompt for the wall sides.
class BreakingInput : public kx::ed::InputSource {
public:
    BreakingInput(std::vector<std::wstring> items, void (*breakDown)())
        : m_items(std::move(items)), m_break(breakDown) {}
    std::optional<std::wstring> NextItem(std::wstring_view prompt) override {
        if (prompt.find(L"靠墙边") != std::wstring_view::npos)
            m_break();
        if (m_next >= m_items.size())
            return std::nullopt;
        return m_items[m_next++];
    }

private:
    std::vector<std::wstring> m_items;
    std::size_t m_next = 0;
    void (*m_break)();
};

void Throw() {
    throw std::runtime_error("the input broke");
}

TEST_F(Balconies, TheRedSegmentsGoWhenAnExceptionOrAFaultEndsTheRun) {
    const kxtest::rooms::BalconyOutline outline =
        kxtest::rooms::DrawBalconyOutline(drawing, kxtest::rooms::At(0, 0));
    const std::size_t before = Entities();
    for (void (*breakDown)() : {&Throw, &kxtest::WriteThroughNull}) {
        kx::ed::SetInputSource(std::make_shared<BreakingInput>(
            std::vector<std::wstring>{Handles(outline.sides), L""}, breakDown));
        bool placed = true;
        // The crash guard a command runs under.
        const bool ended = CKXTryCatch::Instance()->Run([&] { placed = CScatterTrans::DoTrans(801); }, {});
        EXPECT_FALSE(ended);
        EXPECT_EQ(Entities(), before);
        EXPECT_TRUE(project.store().Components(project.store().CurrentFloor(), 801).empty());
    }
    kx::ed::SetInputSource(nullptr);
}

} // namespace
