// The bubbles of the older grid conversion: the block search first and the
// circle-and-text search when it found few, names of two texts, the sorting
// to the four sides and the removal of bubbles out of line with their side.

#include "Axis/AxisData.h"
#include "Axis/AxisSymbolManage.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbMText.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"

#include "tests/Axis/AxisTestSupport.h"

#include <array>
#include <string>

namespace {

using kxtest::AxisTest;
using kxtest::ScopedDocument;

struct Spot {
    double x, y;
    const wchar_t* name;
    double r = 400;
};

using Groups = std::array<KxArray<CAxisData*>, 6>;

class BubbleSides : public AxisTest {
protected:
    void TearDown() override {
        records.DeleteAll();
        AxisTest::TearDown();
    }
    void Add(const std::vector<Spot>& spots) {
        for (const Spot& s : spots) {
            AcDbCircle circle(AcGePoint3d(s.x, s.y, 0), AcGeVector3d::kZAxis, s.r);
            records.append(new CAxisData(&circle, s.name));
        }
    }
    static std::wstring Names(const KxArray<CAxisData*>& list) {
        std::wstring out;
        for (const CAxisData* r : list)
            out += (out.empty() ? L"" : L" ") + std::wstring(r->GetName().GetString());
        return out;
    }

    KxArray<CAxisData*> records;
    CAxisSymbolManage manager;
};

// The outer rows and columns of bubbles give the four lines; each bubble
// goes to the nearest line when nearer than the common radius.
TEST_F(BubbleSides, SortedToTheFourSides) {
    struct Case {
        const char* name;
        std::vector<Spot> spots;
        std::array<const wchar_t*, 5> groups; // top, bottom, left, right, none
    };
    // A grid of bays 3600 and depths 6000, 5000 with bubbles 400 beyond the
    // ends of its axes.
    const std::vector<Spot> grid = {
        {0, -1900, L"1b"},    {0, 12900, L"1t"},    {3600, -1900, L"2b"},  {3600, 12900, L"2t"},
        {7200, -1900, L"3b"}, {7200, 12900, L"3t"}, {-1900, 0, L"Al"},     {9100, 0, L"Ar"},
        {-1900, 6000, L"Bl"}, {9100, 6000, L"Br"},  {-1900, 11000, L"Cl"}, {9100, 11000, L"Cr"},
    };
    std::vector<Spot> withTie = grid, withFar = grid;
    withTie.push_back({8900, 12700, L"T"}); // 200 from the top line and from the right one
    withFar.push_back({3600, 5000, L"F"});  // inside the grid
    const std::vector<Case> cases = {
        {"one column goes left, in y order",
         {{0, 8000, L"3"}, {0, 0, L"1"}, {0, 16000, L"5"}, {0, 4000, L"2"}, {0, 12000, L"4"}},
         {L"", L"", L"1 2 3 4 5", L"", L""}},
        {"one row goes below, in x order",
         {{7200, 0, L"3"}, {0, 0, L"1"}, {3600, 100, L"2"}},
         {L"", L"1 2 3", L"", L"", L""}},
        {"all four sides", grid, {L"1t 2t 3t", L"1b 2b 3b", L"Al Bl Cl", L"Ar Br Cr", L""}},
        {"a tie between top and right goes top",
         withTie,
         {L"1t 2t 3t T", L"1b 2b 3b", L"Al Bl Cl", L"Ar Br Cr", L""}},
        {"a far bubble goes to no side", withFar, {L"1t 2t 3t", L"1b 2b 3b", L"Al Bl Cl", L"Ar Br Cr", L"F"}},
        {"one bubble: nothing", {{0, 0, L"1"}}, {L"", L"", L"", L"", L""}},
        {"no radius: nothing", {{0, 0, L"1", 0.05}, {5000, 0, L"2", 0.05}}, {L"", L"", L"", L"", L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.DeleteAll();
        Add(c.spots);
        Groups groups;
        manager.AxisSymbolGroup(records, groups.data());
        for (int g = 0; g < 5; ++g)
            EXPECT_EQ(Names(groups[g]), c.groups[g]) << "group " << g;
        EXPECT_TRUE(groups[5].isEmpty());
    }
}

TEST_F(BubbleSides, OuterRuns) {
    struct Case {
        std::vector<int> sizes;
        int first, last;
    };
    const Case cases[] = {
        {{1, 1}, 0, 1},    {{1, 5}, 0, 1},    {{1, 3, 1, 3, 1}, 1, 3},
        {{1, 3, 1}, 0, 1}, {{1, 1, 1}, 0, 2}, {{4}, 0, 0},
    };
    for (const Case& c : cases) {
        AcArray<int> sizes;
        for (int s : c.sizes)
            sizes.append(s);
        int first = -1, last = -1;
        manager.GetExtentGroupPos(last, first, sizes);
        EXPECT_EQ(first, c.first) << ::testing::PrintToString(c.sizes);
        EXPECT_EQ(last, c.last) << ::testing::PrintToString(c.sizes);
    }
    // A run grows while a bubble lies less than the radius beyond its first.
    Add({{0, 0, L"1"}, {399, 0, L"2"}, {400, 0, L"3"}, {5000, 0, L"4"}});
    Groups unused;
    manager.AxisSymbolGroup(records, unused.data()); // sets the common radius, 400
    AcArray<int> sizes, lasts;
    manager.GetGroupByX(records, sizes, lasts);
    ASSERT_EQ(sizes.length(), 3);
    EXPECT_EQ(sizes[0], 2);
    EXPECT_EQ(lasts[0], 1);
    EXPECT_EQ(sizes[1], 1);
    EXPECT_EQ(lasts[2], 3);
}

// Walking away from the bubble most in line with the others, each next
// bubble is compared with the last one kept, up to the group's current end.
TEST_F(BubbleSides, OutOfLineBubblesLeaveTheirSide) {
    struct Case {
        const char* name;
        std::vector<double> across; // the coordinate across the side, radius 400
        const wchar_t* kept;
        const wchar_t* rejected;
    };
    const Case cases[] = {
        {"all in line", {0, 10, -10, 0}, L"0 1 2 3", L""},
        {"one out of line in the middle", {0, 0, 900, 0, 0}, L"0 1 3 4", L"2"},
        {"two in a row out of line", {0, 0, 900, 905, 0, 0}, L"0 1 4 5", L"2 3"},
        {"the last one", {0, 0, 0, 800}, L"0 1 2", L"3"},
        {"on both sides of the anchor", {900, 0, 0, 0, 950}, L"1 2 3", L"4 0"},
        {"the first two", {-900, -905, 0, 0, 0}, L"2 3 4", L"1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.DeleteAll();
        for (std::size_t i = 0; i < c.across.size(); ++i) {
            const std::wstring name = std::to_wstring(i);
            Add({{1000.0 * static_cast<double>(i), 0, name.c_str()}});
            records.last()->SetCenterHigh(c.across[i]);
        }
        KxArray<CAxisData*> group(records), rejects;
        manager.ReviseGroup(group, rejects);
        EXPECT_EQ(Names(group), c.kept);
        EXPECT_EQ(Names(rejects), c.rejected);
    }
    // Sides 0 to 3 are cleaned into group 5; group 4 is left alone.
    Groups groups;
    for (int g = 0; g < 5; ++g)
        groups[g].append(records);
    manager.ReviseGroup(groups.data());
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(Names(groups[g]), L"2 3 4");
    EXPECT_EQ(groups[4].length(), 5);
    EXPECT_EQ(Names(groups[5]), L"1 0 1 0 1 0 1 0");
}

class OlderBubbleSearch : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        drawing = std::make_unique<ScopedDocument>();
        drawing->Layer(L"AXIS_TEXT");
        block = drawing->Block(L"AXISNO");
        drawing->Circle(0, 0, 400, L"0", block);
    }
    void TearDown() override {
        records.DeleteAll();
        drawing.reset();
        AxisTest::TearDown();
    }
    AcDbObjectId Bubble(double x, const wchar_t* name) {
        const AcDbObjectId ref = drawing->Insert(block, x, 0, L"AXIS_TEXT");
        TKxAcDbOpenAcTion<AcDbBlockReference> open(ref, AcDb::kForWrite);
        auto* attribute = new AcDbAttribute(AcGePoint3d(x - 90, -150, 0), name, L"NO");
        attribute->setHeight(300);
        EXPECT_EQ(open->appendAttribute(attribute), Acad::eOk);
        attribute->close();
        return ref;
    }
    AcDbObjectId Text(double x, double y, const wchar_t* s, double height = 300) {
        auto* t = new AcDbText(AcGePoint3d(x - 0.3 * height * std::wcslen(s), y - height / 2, 0), s);
        t->setHeight(height);
        return drawing->Add(t, L"AXIS_TEXT");
    }
    std::vector<std::wstring> Recognise(const std::vector<AcDbObjectId>& picks) {
        AcArray<AcDbObjectId> ids;
        for (const AcDbObjectId& id : picks)
            ids.append(id);
        CRecogniseSelSet sel = kxtest::Selection({L"AXIS_TEXT"});
        CAxisSymbolManage manager;
        records.DeleteAll();
        manager.Recognise(records, &sel, &ids);
        std::vector<std::wstring> names;
        for (const CAxisData* r : records)
            names.push_back(r->GetName().GetString());
        return names;
    }

    std::unique_ptr<ScopedDocument> drawing;
    AcDbObjectId block;
    KxArray<CAxisData*> records;
};

// The circle-and-text search runs as well while the block search selected
// fewer references than "AxisBlockNum", and always when that is 0 or less.
TEST_F(OlderBubbleSearch, BlockCountDecidesWhetherCirclesAndTextsAreSearched) {
    std::vector<AcDbObjectId> refs;
    for (int i = 0; i < 4; ++i)
        refs.push_back(Bubble(3600.0 * i, std::to_wstring(i + 1).c_str()));
    drawing->Circle(0, -9000, 400, L"AXIS_TEXT");
    Text(0, -9000, L"X");
    struct Case {
        int blockNum;
        int references; // left in the drawing
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        {4, 4, {L"1", L"2", L"3", L"4"}},
        {0, 4, {L"1", L"2", L"3", L"4", L"X"}},
        {-1, 4, {L"1", L"2", L"3", L"4", L"X"}},
        {4, 3, {L"1", L"2", L"3", L"X"}},
        {3, 3, {L"1", L"2", L"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blockNum);
        Tolerance()->SetAxisBlockNum(c.blockNum);
        if (c.references == 3) {
            TKxAcDbOpenAcTion<AcDbBlockReference> last(refs[3], AcDb::kForWrite);
            if (last)
                last->erase();
        }
        EXPECT_EQ(Recognise({refs[0]}), c.names);
    }
}

// Each circle, or nearly round ellipse, with one or two texts inside is a
// bubble; multiline texts count line by line after the texts. Two texts
// read from left to right, joined by "AxisLink".
TEST_F(OlderBubbleSearch, CirclesWithOneOrTwoTexts) {
    Tolerance()->SetAxisLink(L"-");
    drawing->Circle(0, 0, 400, L"AXIS_TEXT");
    Text(100, 0, L"A", 250);
    Text(-100, 0, L"1", 250);
    drawing->Circle(3000, 0, 400, L"AXIS_TEXT"); // three texts: none
    Text(2800, 100, L"1", 200);
    Text(3000, 100, L"2", 200);
    Text(3200, 100, L"3", 200);
    drawing->Add(new AcDbEllipse(AcGePoint3d(6000, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(400, 0, 0), 0.9),
                 L"AXIS_TEXT");
    Text(6000, 0, L"E");
    drawing->Add(new AcDbEllipse(AcGePoint3d(9000, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(400, 0, 0), 0.8),
                 L"AXIS_TEXT");
    Text(9000, 0, L"F");
    drawing->Circle(12000, 0, 400, L"AXIS_TEXT");
    auto* mtext = new AcDbMText;
    mtext->setLocation(AcGePoint3d(11880, 150, 0));
    mtext->setTextHeight(300);
    mtext->setContents(L"M");
    drawing->Add(mtext, L"AXIS_TEXT");
    drawing->Circle(15000, 0, 400, L"AXIS_TEXT"); // no text
    EXPECT_EQ(Recognise({AcDbObjectId()}), (std::vector<std::wstring>{L"1-A", L"M", L"E"}));
    EXPECT_EQ(records[2]->GetCenter(), AcGePoint3d(6000, 0, 0));
    EXPECT_EQ(records[2]->GetRadius(), 400);
}

TEST_F(OlderBubbleSearch, NameOfTwoTextsAtOneX) {
    Tolerance()->SetAxisLink(L"/");
    CAxisSymbolManage manager;
    AcDbText one(AcGePoint3d(5, 0, 0), L"1"), a(AcGePoint3d(5, 100, 0), L"A"), b(AcGePoint3d(-5, 0, 0), L"B");
    KxArray<AcDbText*> texts;
    texts.append(&one);
    EXPECT_EQ(manager.GetZH(texts), L"1");
    texts.append(&a);
    EXPECT_EQ(manager.GetZH(texts), L"1/A"); // equal x: the first listed first
    texts[1] = &b;
    EXPECT_EQ(manager.GetZH(texts), L"B/1");
}

} // namespace
