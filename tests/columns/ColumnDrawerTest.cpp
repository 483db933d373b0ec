// The creation of columns by name and shape: sub-groups of one size or one
// polygon turned and mirrored, their names and sections, and the columns
// placed as drawn.
#include "columns/PillarData.h"
#include "columns/PillarDrawer.h"
#include "columns/PillarRecognise.h"
#include "ed/CommandLine.h"
#include "geometry/BoundaryType.h"
#include "services/TextData.h"
#include "tests/columns/ColumnTest.h"

#include <numbers>
#include <random>

namespace kxtest::columns {
namespace {

constexpr double kPi = std::numbers::pi;

// A closed polyline through the points, turned about the origin by the
// angle (after a mirror in x when asked) and moved by (dx, dy), in the
// standard form the recognition leaves outlines in.
std::unique_ptr<AcDbPolyline> Placed(const std::vector<std::array<double, 2>>& shape, double angle,
                                     bool mirror, double dx, double dy) {
    auto pline = std::make_unique<AcDbPolyline>();
    const double c = std::cos(angle), s = std::sin(angle);
    for (const auto& [x0, y0] : shape) {
        const double x = mirror ? -x0 : x0;
        // The mirror comes first, then the turn, then the move, so (dx, dy) itself is never
        // turned. With a quarter turn and a move of (5000, 0), the corner (600, 200) lands at
        // (4800, 600).
        pline->addVertexAt(pline->numVerts(), AcGePoint2d(dx + c * x - s * y0, dy + s * x + c * y0));
    }
    pline->setClosed(true);
    CBoundaryType::StandardizationPolyline(pline.get());
    return pline;
}

// Gives the vertices only, without bulges, so it describes outlines with straight edges. The z is
// set to 0 to compare them in plan.
std::vector<AcGePoint3d> Corners(const AcDbPolyline& pline) {
    std::vector<AcGePoint3d> out;
    for (unsigned i = 0; i < pline.numVerts(); ++i) {
        AcGePoint3d p;
        pline.getPointAt(i, p);
        out.push_back(AcGePoint3d(p.x, p.y, 0));
    }
    return out;
}

// Both legs are equal, so this L is symmetric about its diagonal and a mirrored one can also be
// reached by a turn alone. The shape below rules that out and makes a true mirror necessary.
const std::vector<std::array<double, 2>> kL = {{0, 0},     {600, 0},   {600, 200},
                                               {200, 200}, {200, 600}, {0, 600}};
// Without any symmetry: a turn or a mirror of it is never itself.
const std::vector<std::array<double, 2>> kOdd = {{0, 0},     {700, 0},   {700, 150},
                                                 {300, 150}, {300, 500}, {0, 420}};

// Records of the outlines, classified and named as the run does; the
// records and labels are the test's.
class Records {
public:
    CPillarData* Add(std::unique_ptr<AcDbPolyline> outline, const wchar_t* label = nullptr, int code = 201) {
        // The record keeps a bare pointer to the polyline. It stays valid when the vector grows,
        // as only the owning pointers move and the polylines stay where they are.
        outlines.push_back(std::move(outline));
        auto* record = new CPillarData(outlines.back().get());
        // Without a label the record has no text, and the code given is not used.
        if (label) {
            auto* text = new CTextAndLinkLine();
            text->strText = text->strMatch = label;
            text->nGJType = code;
            labels.append(text);
            record->m_pTextData = text;
        }
        records.append(record);
        // Naming comes after the label is attached and takes one record at a time. An unlabelled
        // square of 400 is named "Z(400×400)" with the prefix given here.
        KxArray<CPillarData*> one{record};
        CPillarRecognise::SetNoSymbolDataName(one, L"Z");
        return record;
    }
    // Declared first and so destroyed last: the records and labels go before the outlines the
    // records point to.
    std::vector<std::unique_ptr<AcDbPolyline>> outlines;
    Owned<CTextAndLinkLine> labels;
    Owned<CPillarData> records;
};

// The section of a sub-group, placed at each loop's centre and carried by
// its transform, is the outline as drawn: for every turn and mirror.
TEST(ColumnShapes, TheSectionTransformedAsCreatedIsTheOutlineAsDrawn) {
    // A fixed seed makes a failing round repeatable. Positions reach a million units from the
    // origin, where a loss of precision in the transforms would show against the tolerance of
    // 1e-6.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> turn(0, 2 * kPi), place(-1e6, 1e6);
    for (const auto* shape : {&kL, &kOdd}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(round);
            Records in;
            // The first upright and unturned, as a drawing's reference usually is.
            in.Add(Placed(*shape, 0, false, place(random), place(random)));
            // Three of the six are mirrored (k = 1, 3, 5), so with the first one a sub-group of
            // seven mixes both hands.
            for (int k = 0; k < 6; ++k)
                in.Add(Placed(*shape, turn(random), k % 2 == 1, place(random), place(random)));
            KxArray<CPillarDrawer::LoopData*> loops;
            CPillarDrawer::CreateLoopDatas(in.records, loops);
            KxArray<CPillarDrawer::SubGroup*> groups;
            CPillarDrawer::GeomFit(groups, loops);
            // However they are turned or mirrored, all seven outlines must fall into one
            // sub-group; the section is then taken from its first loop.
            ASSERT_EQ(groups.length(), 1);
            AcArray<AcGePoint3d> section;
            AcArray<double> bulges;
            CPillarDrawer::GetSection(*(*groups[0])[0], section, bulges);
            for (const CPillarDrawer::LoopData* loop : *groups[0]) {
                std::vector<AcGePoint3d> made;
                for (const AcGePoint3d& v : section) {
                    // The section is given about its own centre and the transform in drawing
                    // coordinates, so the corner is moved to the loop's centre before it is
                    // transformed. The other way round, the turn would act about the wrong point.
                    AcGePoint3d p(loop->centre.x + v.x, loop->centre.y + v.y, 0);
                    if (loop->bHasTransform)
                        p.transformBy(loop->transform);
                    made.push_back(p);
                }
                EXPECT_TRUE(SameCorners(made, Corners(*loop->pRecord->m_pPolyline), 1e-6));
            }
            // The sub-groups only refer to the loops, which are deleted separately and after them.
            groups.DeleteAll();
            loops.DeleteAll();
        }
    }
}

// Two outlines fit when area, vertex count and shape all agree. Lengthening the lower leg by 5
// adds 5 × 200 = 1000, over the limit of 800; lengthening it by 3 adds 600, which passes the area
// check and must be refused by the corners.
TEST(ColumnShapes, OtherShapesOpenOtherSubGroups) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> other;
        bool fits;
    };
    std::vector<std::array<double, 2>> wider = kL;
    wider[1][0] = wider[2][0] = 605; // 1000 more area than the 800 allowed
    std::vector<std::array<double, 2>> alike = kL;
    alike[1][0] = alike[2][0] = 603; // 600 more: still a different polygon
    std::vector<std::array<double, 2>> moreVertices = kL;
    moreVertices.insert(moreVertices.begin() + 1, {300, 2}); // 600 more area
    const Case cases[] = {
        {"the same L", kL, true},         {"an area 1000 larger", wider, false},
        {"legs 3 longer", alike, false},  {"one vertex more", moreVertices, false},
        {"another polygon", kOdd, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records in;
        in.Add(Placed(kL, 0, false, 0, 0));
        // The second outline is turned a quarter and moved, so even the same L fits only if the
        // comparison allows for a turn.
        in.Add(Placed(c.other, kPi / 2, false, 5000, 0));
        KxArray<CPillarDrawer::LoopData*> loops;
        CPillarDrawer::CreateLoopDatas(in.records, loops);
        EXPECT_EQ(CPillarDrawer::IsFit(*loops[0], *loops[1]), c.fits);
        loops.DeleteAll();
    }
}

// Only the order of the sub-groups matters here, so the members are numbers dressed as pointers
// and must never be followed. Each number is ten times the size plus the position: sizes 2, 5, 1,
// 5, 3 give 20, 51, 12, 53, 34. Sorted by falling size, the two fives keep their order, 51 before
// 53.
TEST(ColumnShapes, SubGroupsGoByMemberCountTheEarliestFirst) {
    KxArray<CPillarDrawer::SubGroup*> groups;
    for (int size : {2, 5, 1, 5, 3}) {
        auto* g = new CPillarDrawer::SubGroup();
        for (int i = 0; i < size; ++i)
            g->append(reinterpret_cast<CPillarDrawer::LoopData*>(
                static_cast<std::intptr_t>(size * 10 + groups.length())));
        groups.append(g);
    }
    CPillarDrawer::SortByNum(groups);
    std::vector<std::intptr_t> order;
    for (const auto* g : groups)
        order.push_back(reinterpret_cast<std::intptr_t>((*g)[0]));
    EXPECT_EQ(order, (std::vector<std::intptr_t>{51, 53, 34, 20, 12}));
    // There are no loops behind these pointers, so the sub-groups are emptied without deleting
    // their members.
    for (auto* g : groups)
        g->removeAll();
    groups.DeleteAll();
}

// Runs the whole creation: a test hands records to DrawNew, then reads the columns back from the
// drawing and their sections from the project's store.
class ColumnCreation : public ColumnDrawing {
protected:
    std::vector<Column> Made() { return Columns(drawing.db()); }
    std::vector<kx::suite::SectionVertex> SectionOf(const std::wstring& name, int code = 201) {
        const auto row = project.store().FindComponent(project.store().CurrentFloor(), code, name);
        EXPECT_TRUE(row) << kx::ToUtf8(name);
        // A failed EXPECT does not end the function, so a missing type has to give an empty
        // section here and not be dereferenced.
        return row ? project.store().Section(row->id) : std::vector<kx::suite::SectionVertex>();
    }
    // The point is the lower left corner before the turn, and the turn is about that corner, not
    // about the centre.
    static std::unique_ptr<AcDbPolyline> RectAt(double x, double y, double w, double h, double angle = 0) {
        return Placed({{0, 0}, {w, 0}, {w, h}, {0, h}}, angle, false, x, y);
    }
    static std::unique_ptr<AcDbPolyline> Circle(double x, double y, double r) {
        // Two opposite vertices with a bulge of 1, each a half circle, make the full circle.
        auto pline = MakePolyline({{x - r, y, 1}, {x + r, y, 1}}, true);
        return pline;
    }
};

// The heights 500 and 503 are near enough for one type. Under KZ2, 500 by 600 and 600 by 500 are
// the same rectangle turned, so they form a sub-group of two and take the plain name; the square
// left over becomes KZ2(1).
TEST_F(ColumnCreation, NearlyEqualRectanglesShareATypeOthersAreNumbered) {
    Records in;
    in.Add(RectAt(0, 0, 500, 500), L"KZ1");
    in.Add(RectAt(2000, 0, 500, 503), L"KZ1");
    in.Add(RectAt(4000, 0, 500, 600), L"KZ2");
    in.Add(RectAt(6000, 0, 600, 500), L"KZ2");
    in.Add(RectAt(8000, 0, 500, 500), L"KZ2");
    EXPECT_EQ(CPillarDrawer::DrawNew(in.records, 201), 5);
    const auto made = Made();
    EXPECT_EQ(Names(made), (std::vector<std::wstring>{L"KZ1", L"KZ1", L"KZ2", L"KZ2", L"KZ2(1)"}));
    for (const Column& c : made)
        if (c.name == L"KZ1") {
            EXPECT_EQ(c.width, 500);
            EXPECT_EQ(c.height, 500); // the first one's section
        }
    // The section is stored about its centre, so 500 by 600 has its corners at ±250 and ±300, as
    // the first outline was drawn.
    EXPECT_TRUE(SameCorners(
        {AcGePoint3d(-250, -300, 0), AcGePoint3d(-250, 300, 0), AcGePoint3d(250, 300, 0),
         AcGePoint3d(250, -300, 0)},
        [&] {
            std::vector<AcGePoint3d> s;
            for (const auto& v : SectionOf(L"KZ2"))
                s.push_back(AcGePoint3d(v.x, v.y, 0));
            return s;
        }(),
        1e-9));
    // The 600 wide one is the 500 by 600 section turned a quarter.
    for (const Column& c : made)
        if (c.name == L"KZ2" && c.x > 6000) {
            // A quarter turn either way gives the same rectangle, so only the size of the sine is
            // checked.
            EXPECT_NEAR(std::fabs(std::sin(c.rotation)), 1, 1e-9);
            EXPECT_TRUE(SameCorners(c.outline,
                                    {AcGePoint3d(6000, 0, 0), AcGePoint3d(6600, 0, 0),
                                     AcGePoint3d(6600, 500, 0), AcGePoint3d(6000, 500, 0)},
                                    1e-6));
        }
}

// Three sizes share one label. The sub-groups of 500 and 600 both have five members, and the one
// drawn earlier, 500, takes the plain name; 600 becomes KZ1(1). The 400 ones come first in the
// records but are only two, so they end as KZ1(2).
TEST_F(ColumnCreation, TheLargestSubGroupTakesThePlainName) {
    Records in;
    for (int i = 0; i < 2; ++i)
        in.Add(RectAt(i * 1000, 0, 400, 400), L"KZ1");
    for (int i = 0; i < 5; ++i)
        in.Add(RectAt(i * 1000, 2000, 500, 500), L"KZ1");
    for (int i = 0; i < 5; ++i)
        in.Add(RectAt(i * 1000, 4000, 600, 600), L"KZ1");
    EXPECT_EQ(CPillarDrawer::DrawNew(in.records, 201), 12);
    std::map<std::wstring, std::pair<int, double>> byName; // count, width
    // The entry starts at a count of 0 when a name is first met. The width kept is that of the
    // last column read.
    for (const Column& c : Made())
        byName[c.name] = {byName[c.name].first + 1, c.width};
    EXPECT_EQ(byName[L"KZ1"], (std::pair<int, double>{5, 500}));
    EXPECT_EQ(byName[L"KZ1(1)"], (std::pair<int, double>{5, 600}));
    EXPECT_EQ(byName[L"KZ1(2)"], (std::pair<int, double>{2, 400}));
}

// Widths are diameters. Radius 303 joins the type of 300 and is made with 600, while 350 opens a
// second type with 700. Radius 0.4 is made with diameter 2, so a tiny circle ends with radius 1
// and not 0.
TEST_F(ColumnCreation, RoundColumnsOfOtherRadiiAreOtherTypesAndNoneHasRadiusZero) {
    Records in;
    in.Add(Circle(0, 0, 300), L"YZ1");
    in.Add(Circle(2000, 0, 350), L"YZ1");
    in.Add(Circle(4000, 0, 303), L"YZ1");
    in.Add(Circle(6000, 0, 0.4), L"YZ2");
    EXPECT_EQ(CPillarDrawer::DrawNew(in.records, 201), 4);
    std::map<std::wstring, std::vector<double>> diameters;
    for (const Column& c : Made())
        diameters[c.name].push_back(c.width);
    EXPECT_EQ(diameters[L"YZ1"], (std::vector<double>{600, 600}));
    EXPECT_EQ(diameters[L"YZ1(1)"], (std::vector<double>{700}));
    EXPECT_EQ(diameters[L"YZ2"], (std::vector<double>{2}));
    const auto section = SectionOf(L"YZ1(1)");
    ASSERT_EQ(section.size(), 2u);
    EXPECT_EQ(section[0].y, -350);
    EXPECT_EQ(section[1].y, 350);
    EXPECT_EQ(section[0].bulge, 1);
    EXPECT_EQ(section[1].bulge, -1);
    // Drawn as the circle the section stands for.
    for (const Column& c : Made())
        if (c.name == L"YZ1(1)") {
            // The two vertices are the ends of a diameter, so their distance is 700 wherever the
            // column stands and however it is turned.
            EXPECT_NEAR(std::fabs(c.outline[0].distanceTo(c.outline[1])), 700, 1e-9);
        }
}

// Hidden columns (203) are made from the section and turned afterwards;
// other codes by matrices: both end as drawn.
TEST_F(ColumnCreation, HiddenColumnsAreTurnedAfterTheirCreation) {
    for (int code : {203, 201}) {
        SCOPED_TRACE(code);
        // A new drawing for each code, so that the columns of the first pass are not counted in
        // the second.
        ScopedDocument plan;
        Records in;
        in.Add(Placed(kL, 0, false, 0, 0), L"AZ1", code);
        in.Add(Placed(kL, kPi / 2, false, 5000, 0), L"AZ1", code);
        in.Add(Placed(kL, kPi / 3, true, 10000, 0), L"AZ1", code);
        // The 201 passed is only the default; in the first pass the labels carry 203 and must win
        // over it.
        EXPECT_EQ(CPillarDrawer::DrawNew(in.records, 201), 3);
        const auto made = Columns(plan.db());
        ASSERT_EQ(made.size(), 3u);
        for (std::size_t k = 0; k < in.outlines.size(); ++k) {
            // Each outline is searched for among all the columns, so the test does not depend on
            // the order they are made in.
            bool found = false;
            for (const Column& c : made)
                found = found || SameCorners(c.outline, Corners(*in.outlines[k]), 1e-6);
            EXPECT_TRUE(found) << k;
            EXPECT_EQ(made[k].code, code);
        }
    }
}

// The first outline is turned by 30 degrees. If the section came from it, the edges would be
// slanted; taken from the upright second one, each edge runs along x or y.
TEST_F(ColumnCreation, AnUprightOutlineIsTheSectionEvenWhenATurnedOneComesFirst) {
    Records in;
    in.Add(Placed(kL, kPi / 6, false, 0, 0), L"AZ1", 203);
    in.Add(Placed(kL, 0, false, 5000, 0), L"AZ1", 203);
    EXPECT_EQ(CPillarDrawer::DrawNew(in.records, 201), 2);
    const auto section = SectionOf(L"AZ1", 203);
    ASSERT_EQ(section.size(), 6u);
    for (std::size_t i = 0; i < section.size(); ++i) {
        const auto& a = section[i];
        // The index wraps round, so the closing edge from the last vertex to the first is checked
        // too.
        const auto& b = section[(i + 1) % section.size()];
        EXPECT_TRUE(std::fabs(a.x - b.x) < 1e-9 || std::fabs(a.y - b.y) < 1e-9) << i;
    }
}

// The project already has KZ1 as a square of 400, so the 500 one cannot be registered under that
// name. It is reported and left out, KZ2 is still made, and the count returned is that of the
// columns made, 1.
TEST_F(ColumnCreation, ANameTakenByAnotherSectionIsReportedAndTheOthersGoOn) {
    project.AddType(201, L"KZ1", RectSection(400, 400));
    Records in;
    in.Add(RectAt(0, 0, 500, 500), L"KZ1");
    in.Add(RectAt(2000, 0, 500, 500), L"KZ2");
    kx::ed::CommandLineCapture out;
    EXPECT_EQ(CPillarDrawer::DrawNew(in.records, 201), 1);
    EXPECT_EQ(out.Text(), L"\n不能注册构件类型: KZ1 ");
    EXPECT_EQ(Names(Made()), (std::vector<std::wstring>{L"KZ2"}));
    // Nothing to make makes nothing.
    Owned<CPillarData> none;
    EXPECT_EQ(CPillarDrawer::DrawNew(none, 201), 0);
}

// The first record brings code 202 with its label and keeps it. The second has no label, so it
// takes the 504 passed as the default and a name formed from its size.
TEST_F(ColumnCreation, AGroupTakesTheCodeOfItsFirstLabelOrTheDefault) {
    Records in;
    in.Add(RectAt(0, 0, 240, 240), L"GZ1", 202);
    in.Add(RectAt(2000, 0, 400, 400));
    EXPECT_EQ(CPillarDrawer::DrawNew(in.records, 504), 2);
    std::map<std::wstring, int> codes;
    for (const Column& c : Made())
        codes[c.name] = c.code;
    EXPECT_EQ(codes, (std::map<std::wstring, int>{{L"GZ1", 202}, {L"Z(400×400)", 504}}));
}

} // namespace
} // namespace kxtest::columns
