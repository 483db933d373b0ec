// The older column runs: one identifier and one type code (with dialog 203
// in front of it), and the grouped run that registers one type per label
// name, with its duplicate removal, nearest-text labels and common shapes.
#include "app/RecogniseCommand.h"
#include "columns/PillarRecognise.h"
#include "db/AcDbText.h"
#include "db/Resbuf.h"
#include "ed/CommandLine.h"
#include "suite/ColumnModelLib/KxPole.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/columns/ColumnTest.h"
#include "tests/support/TestPaths.h"

#include <map>

namespace kxtest::columns {
namespace {

// Returns a new polyline that belongs to no database, so whoever calls this owns it. The tests
// here hand it on to a CPillarFitText or to an Owned array.
AcDbPolyline* Outline(std::vector<AcGePoint2d> corners) {
    auto* p = new AcDbPolyline();
    for (unsigned i = 0; i < corners.size(); ++i)
        p->addVertexAt(i, corners[i]);
    // Closing supplies the last side, so the corner lists leave out a repeat of the first corner.
    // A repeated corner would also raise the vertex count, which one of the crossing cases depends
    // on.
    p->setClosed(true);
    return p;
}
// Sides may differ despite the name. The corner (x, y) goes in first, so it is the point by which
// Firsts tells this outline from the others.
AcDbPolyline* Square(double x, double y, double w, double h) {
    return Outline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}
// Six corners, 600 along both outer sides with arms 200 wide. The area is 600 × 200 + 200 × 400 =
// 200000, and the bounding box is square.
AcDbPolyline* LOutline(double x, double y) {
    return Outline(
        {{x, y}, {x + 600, y}, {x + 600, y + 200}, {x + 200, y + 200}, {x + 200, y + 600}, {x, y + 600}});
}
// layer() hands back a string that the caller must free. The comparison is therefore stored first
// and the string freed before returning.
bool OnLayer(const AcDbEntity* entity, const wchar_t* name) {
    ACHAR* layer = entity->layer();
    const bool same = CString(layer) == name;
    acutDelString(layer);
    return same;
}
// The outlines' first corners, in order, to tell which stayed.
std::vector<std::pair<double, double>> Firsts(const KxArray<AcDbPolyline*>& outlines) {
    std::vector<std::pair<double, double>> out;
    for (const AcDbPolyline* p : outlines) {
        AcGePoint3d first;
        p->getPointAt(0, first);
        out.emplace_back(first.x, first.y);
    }
    return out;
}

// A column as the grouped run leaves it: name, insertion point, flag.
struct Placed {
    // Compared field by field against the expected rows, with the points already rounded to whole
    // units by Poles.
    std::wstring name;
    double x, y;
    int flag;
    // The flag takes no part in the order, so a wrong flag shows up as a mismatch in its own row
    // and doesn't move the rows after it. Names compare character by character: KZ2 comes before
    // KZ250, and that before KZ300×300.
    bool operator<(const Placed& o) const { return std::tie(name, x, y) < std::tie(o.name, o.x, o.y); }
};

// Fixture for the older runs. SetUp picks the edge and label layers on top of what ColumnDrawing
// prepares, so a test can pass edges and labels straight to a run. A test that wants a layer left
// out has to remove it or pass another picker.
class ColumnOlder : public ColumnDrawing {
protected:
    void SetUp() override {
        ColumnDrawing::SetUp();
        PickLayers(edges, kEdges);
        PickLayers(labels, kLabels);
    }
    void TearDown() override {
        // The dialog is reached through this singleton, and tests store things in it such as a
        // type index of 9. It is released while the base fixture's drawing is still up, hence
        // before the base TearDown.
        CRecogniseCommand::Release();
        ColumnDrawing::TearDown();
    }
    std::map<std::wstring, int> NamesAndCodes() {
        std::map<std::wstring, int> out;
        for (const Column& c : Columns(drawing.db()))
            out[c.name] = c.code;
        return out;
    }
    // Collects the columns in model space sorted by name and then position, so that expectations
    // don't depend on the order in which a run creates them. Rounding comes before sorting: two
    // columns of one name whose x differs by a tiny fraction would otherwise be ordered by that
    // noise instead of by y.
    std::vector<Placed> Poles() {
        std::vector<Placed> out;
        for (const AcDbObjectId& id : drawing.ModelSpaceIds()) {
            ReadOpen<CKxAcPole> pole(id);
            // Model space also holds the outlines and labels the test drew. Those don't open as a
            // pole and are passed over here.
            if (pole)
                out.push_back({pole->GetComName().GetString(), std::round(pole->GetInsertPoint().x),
                               std::round(pole->GetInsertPoint().y), pole->GetFlag()});
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    CPickUpManage labels, edges;
    CRecogniseSelSet selection;
};

// ------------------------------------------------------------ one identifier

TEST_F(ColumnOlder, OneIdentifierNamesTheLabelledAndTheUnlabelledColumns) {
    // The map holds name to type code, so columns sharing a name collapse into one entry. In the
    // KZ( case two 400 × 600 columns stand behind the single KZ((400×600).
    struct Case {
        const char* name;
        const wchar_t* identifier;
        bool convertNotMatching;
        std::map<std::wstring, int> made;
        bool badIdentifier;
    };
    // The identifier is searched for as an expression: KZ is found inside WKZ2, while @KZ asks for
    // it at the start, so WKZ2 fails and its column is named from its size. KZ( doesn't compile,
    // so no label counts, yet its text still heads the names made from sizes.
    const Case cases[] = {
        {"identifier inside the label",
         L"KZ",
         true,
         {{L"KZ1", 202}, {L"WKZ2", 202}, {L"KZ(500×500)", 202}},
         false},
        {"label beginning with it",
         L"@KZ",
         true,
         {{L"KZ1", 202}, {L"KZ(400×600)", 202}, {L"KZ(500×500)", 202}},
         false},
        {"not matching dropped", L"KZ", false, {{L"KZ1", 202}, {L"WKZ2", 202}}, false},
        {"no expression: no labels", L"KZ(", true, {{L"KZ((400×600)", 202}, {L"KZ((500×500)", 202}}, true},
        {"no expression, not matching dropped", L"KZ(", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh drawing for each case keeps the columns of the previous one out of the result.
        // Recognise is given no database, and its columns are looked for in plan.
        ScopedDocument plan;
        plan.Layer(kEdges);
        plan.Layer(kLabels);
        plan.Polyline({{0, 0, 0}, {400, 0, 0}, {400, 600, 0}, {0, 600, 0}}, kEdges, true);
        plan.Polyline({{3000, 0, 0}, {3400, 0, 0}, {3400, 600, 0}, {3000, 600, 0}}, kEdges, true);
        // This outline has no label near it: KZ3 stands at x = 60000, far beyond it. It appears as
        // 500×500 or, when unmatched columns are dropped, not at all.
        plan.Polyline({{6000, 0, 0}, {6500, 0, 0}, {6500, 500, 0}, {6000, 500, 0}}, kEdges, true);
        plan.Add(new AcDbText(AcGePoint3d(100, -400, 0), L"KZ1", AcDbObjectId(), 250.0), kLabels);
        plan.Add(new AcDbText(AcGePoint3d(3100, -400, 0), L"WKZ2", AcDbObjectId(), 250.0), kLabels);
        plan.Add(new AcDbText(AcGePoint3d(60000, 0, 0), L"KZ3", AcDbObjectId(), 250.0), kLabels);
        // Capturing has to begin before the run, since the message about the identifier is written
        // during it.
        kx::ed::CommandLineCapture out;
        CPillarRecognise run;
        run.Recognise(labels, edges, selection, c.identifier, c.convertNotMatching, 202);
        std::map<std::wstring, int> made;
        for (const Column& col : Columns(plan.db()))
            made[col.name] = col.code;
        EXPECT_EQ(made, c.made);
        // Compares two truth values, so the message must be missing for good identifiers as well
        // as present for the bad one.
        EXPECT_EQ(out.Text().find(L"柱识别符“KZ(”不能构成正则表达式") != std::wstring::npos, c.badIdentifier)
            << kx::ToUtf8(out.Text());
    }
}

// ------------------------------------------------------------ the grouped run

TEST_F(ColumnOlder, TheGroupedRunRegistersOneTypePerNameAndMarksOddOutlines) {
    // Areas of the three KZ1 outlines are 240000, 240000 and 260000. The first two set the common
    // section, and the third keeps the name but is expected with flag 1.
    Rect(0, 0, 400, 600);
    Label(100, 200, L"KZ1");
    Rect(3000, 0, 400, 600);
    Label(3100, 200, L"KZ1");
    Rect(6000, 0, 400, 650); // another area: odd
    Label(6100, 200, L"KZ1");
    Rect(9000, 0, 500, 500);
    Label(9100, 200, L"KZ2");
    Rect(0, 5000, 300, 300); // unlabelled
    drawing.Circle(3000, 5300, 250, kEdges);
    LShape(6000, 5000);
    LShape(9000, 5000);
    Label(0, 30000, L"KZ7");     // out of reach
    Label(9000, 5300, L"KZ12A"); // not the identifier and digits
    CPillarRecognise run;
    kx::ed::CommandLineCapture out;
    run.AllRecognise(labels, edges, selection, L"KZ", true, 201);

    // Rows stand in the order of Placed's operator<, as they are matched by index. Insertion
    // points are centroids: for an L as in LOutline that is (120000 × 300 + 80000 × 100) / 200000
    // = 220 from the corner in both directions, where the middle of its box would be 300. KZ7 and
    // KZ12A name nothing, so the second L gets a running number instead.
    const std::vector<Placed> expected = {
        {L"KZ1", 200, 300, 256},      {L"KZ1", 3200, 300, 256},     {L"KZ1", 6200, 325, 1},
        {L"KZ2", 9250, 250, 256},     {L"KZ250", 3000, 5300, 256},  {L"KZ300×300", 150, 5150, 256},
        {L"YXKZ_1", 6220, 5220, 256}, {L"YXKZ_2", 9220, 5220, 256},
    };
    const std::vector<Placed> poles = Poles();
    // Stops the test on a difference, because the loop below indexes both lists with the same i.
    ASSERT_EQ(poles.size(), expected.size()) << kx::ToUtf8(out.Text());
    for (std::size_t i = 0; i < poles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(poles[i].name, expected[i].name);
        EXPECT_NEAR(poles[i].x, expected[i].x, 1);
        EXPECT_NEAR(poles[i].y, expected[i].y, 1);
        EXPECT_EQ(poles[i].flag, expected[i].flag);
    }
    // One type per name, its section the common outline: KZ1 is 400 × 600.
    for (const Column& c : Columns(drawing.db())) {
        EXPECT_EQ(c.code, 201);
        if (c.name == L"KZ1") {
            // The product is compared, so it doesn't matter which side is stored as the width. A
            // section taken from the odd outline would give 260000.
            EXPECT_NEAR(c.width * c.height, 400 * 600, 1) << c.width << " " << c.height;
        }
    }
}

TEST_F(ColumnOlder, TheGroupedRunWithoutUnlabelledColumnsMakesOnlyTheLabelledOnes) {
    Rect(0, 0, 400, 600);
    Label(100, 200, L"KZ1");
    Rect(3000, 0, 400, 600);
    Label(3100, 200, L"KZ1");
    Rect(0, 5000, 300, 300);
    // The text lies inside the 300 × 300 outline, but its layer isn't among the picked ones, so
    // the outline counts as unlabelled and is left out with the flag false.
    Label(100, 5100, L"KZ2", L"墙"); // not a label layer
    CPillarRecognise run;
    run.AllRecognise(labels, edges, selection, L"KZ", false, 201);
    const std::vector<Placed> poles = Poles();
    ASSERT_EQ(poles.size(), 2u);
    EXPECT_EQ(poles[0].name, L"KZ1");
    EXPECT_EQ(poles[1].name, L"KZ1");

    // Without label layers every outline is unlabelled.
    for (const AcDbObjectId& id : drawing.ModelSpaceIds()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenAcDbEntity(e, id, AcDb::kForWrite) == Acad::eOk) {
            // Erases the two columns of the first run, which Poles would otherwise return along
            // with those of the second. The outlines have to stay, as the second run reads them
            // again.
            if (CKxAcPole::cast(e))
                e->erase();
            // Every entity that opened is closed, erased or not; one left open for write would
            // block the next run from opening it.
            e->close();
        }
    }
    // A picker without layers. The KZ1 texts are still in the drawing but are no longer read, so
    // both 400 × 600 outlines are named after their size.
    CPickUpManage none;
    run.AllRecognise(none, edges, selection, L"KZ", true, 201);
    std::vector<std::wstring> names;
    for (const Placed& p : Poles())
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"KZ300×300", L"KZ400×600", L"KZ400×600"}));
}

// Stars are stripped from **Z before it is used. Rectangles get the identifier and their size,
// other shapes YX, the identifier and a running number. The fit with a text keeps that text's name
// without its blank, so KZ 3 becomes KZ3 and not Z400×400.
TEST_F(ColumnOlder, UnlabelledOutlinesAreNamedAfterTheIdentifierWithoutItsStars) {
    Owned<CPillarFitText> fits;
    fits.append(new CPillarFitText(Square(0, 0, 400, 600)));
    fits.append(new CPillarFitText(LOutline(1000, 0)));
    fits.append(new CPillarFitText(LOutline(3000, 0)));
    auto* text = new AcDbText(AcGePoint3d(0, 0, 0), L"KZ 3");
    fits.append(new CPillarFitText(Square(5000, 0, 400, 400)));
    fits[3]->SetText(text);
    CPillarRecognise::DealNoSymbolPillar(fits, true, L"**Z");
    std::vector<std::wstring> names;
    for (const CPillarFitText* f : fits)
        names.push_back(f->m_strName.GetString());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Z400×600", L"YXZ_1", L"YXZ_2", L"KZ3"}));
    // The outlines and the text are in no database, so each fit is told to release what it holds
    // while the array is still there.
    for (CPillarFitText* f : fits)
        f->Release(true);
}

// On equal counts the winner is the value that reaches the top count first, reading from the left.
// In {4, 6, 6, 4} the 6 has two at the third entry and the last 4 merely draws level, so 6 is
// expected. An empty list gives 0.
TEST_F(ColumnOlder, CommonCountsAndValuesTakeTheFirstOnTies) {
    struct Nums {
        std::vector<int> values;
        int common;
    };
    for (const Nums& c : std::vector<Nums>{{{4, 4, 6}, 4}, {{4, 6, 6, 4}, 6}, {{6, 4}, 6}, {{5}, 5}, {{}, 0}})
        EXPECT_EQ(CPillarRecognise::GetCommonNums(c.values), c.common) << ::testing::PrintToString(c.values);
    struct Values {
        std::vector<double> values;
        double common;
    };
    // A value's count includes its neighbours closer than 10. In {100, 109, 118} the middle one is
    // 9 from both others and counts three against two, so it wins over the first. The result is a
    // member of the list and no average: {100, 105, 300} gives 100, not 102.5.
    for (const Values& c : std::vector<Values>{{{100, 105, 300}, 100},
                                               {{300, 100, 305, 308}, 300},
                                               {{100, 110, 120}, 100}, // 10 apart is not within 10
                                               {{100, 109, 118}, 109},
                                               {{}, 0}})
        EXPECT_EQ(CPillarRecognise::GetCommonValues(c.values, CPillarRecognise::gEqualArea), c.common)
            << ::testing::PrintToString(c.values);
}

// Outlines choose in their order, and a chosen text is gone for the later ones. The first is 500
// from both KZ1 and KZ3 and takes KZ1, the earlier; the second would tie between KZ1 and KZ2 but
// finds KZ2 left. The third is 11200 - 10200 = 1000 from KZ4, and a distance equal to the reach
// doesn't count.
TEST_F(ColumnOlder, EachOutlineTakesTheNearestTextLeftWithinReach) {
    Owned<CPillarFitText> fits;
    fits.append(new CPillarFitText(Square(0, 0, 400, 400)));     // centre (200, 200)
    fits.append(new CPillarFitText(Square(1000, 0, 400, 400)));  // centre (1200, 200)
    fits.append(new CPillarFitText(Square(10000, 0, 400, 400))); // centre (10200, 200)
    KxArray<AcDbText*> texts;
    texts.append(new AcDbText(AcGePoint3d(700, 200, 0), L"KZ1"));   // 500 from both first columns
    texts.append(new AcDbText(AcGePoint3d(1700, 200, 0), L"KZ2"));  // 500 from the second
    texts.append(new AcDbText(AcGePoint3d(-300, 200, 0), L"KZ3"));  // 500 from the first, later
    texts.append(new AcDbText(AcGePoint3d(11200, 200, 0), L"KZ4")); // exactly at the reach
    AssignNearestTexts(fits, texts, 1000.0);
    EXPECT_EQ(fits[0]->m_strName, L"KZ1");
    EXPECT_EQ(fits[1]->m_strName, L"KZ2");
    EXPECT_EQ(fits[2]->m_pText, nullptr);
    // Assigned texts are taken out of the array and the others keep their order. The length is
    // asserted because both entries are read next.
    ASSERT_EQ(texts.length(), 2);
    EXPECT_STREQ(texts[0]->textStringConst(), L"KZ3");
    EXPECT_STREQ(texts[1]->textStringConst(), L"KZ4");
    // The texts left over still belong to the test; the two assigned ones are held by their fits.
    texts.DeleteAll();
    for (CPillarFitText* f : fits)
        f->Release(true);
}

TEST_F(ColumnOlder, CrossingOutlinesKeepTheSquarerTheNearerToTheSampleOrTheSimpler) {
    CPillarRecognise run;
    run.SetTol(edges);
    // The sample length comes from the tolerance set for these edges. Building the outlines from s
    // keeps the area cases valid whatever length that turns out to be.
    const double s = run.GetTolerance().SampleCommonLength();
    struct Case {
        const char* name;
        std::vector<AcDbPolyline*> outlines;
        std::vector<std::pair<double, double>> kept;
    };
    std::vector<Case> cases;
    // The ratios are 700 / 200 = 3.5 against 1, so the first outline goes although it comes first
    // in the list.
    cases.push_back(
        {"the longer ratio goes", {Square(0, 0, 200, 700), Square(-100, 100, 400, 400)}, {{-100, 100}}});
    // Sides of s and s + 10 are nearly as square as the first outline, so the ratio doesn't
    // decide. Against a sample area of s × s the first is off by 400s + 40000 and the second by
    // 10s.
    cases.push_back({"the area farther from the sample goes",
                     {Square(0, 0, s + 200, s + 200), Square(-50, -50, s, s + 10)},
                     {{-50, -50}}});
    cases.push_back(
        {"the first on equal distances goes", {Square(0, 0, s, s), Square(50, 50, s, s)}, {{50, 50}}});
    // Both bounding boxes are square, so the ratio can't separate them; the L has six vertices
    // against four.
    cases.push_back({"more vertices go", {LOutline(0, 0), Square(100, 100, 400, 400)}, {{100, 100}}});
    // The small outline lies wholly within the large one and no sides meet. Nested pairs are left
    // for RemoveRepeat, which does drop the inner one.
    cases.push_back({"nested outlines do not cross",
                     {Square(0, 0, 800, 800), Square(100, 100, 200, 200)},
                     {{0, 0}, {100, 100}}});
    cases.push_back({"apart", {Square(0, 0, 400, 400), Square(1000, 0, 200, 900)}, {{0, 0}, {1000, 0}}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes over the raw pointers of the case. What was kept is read from this array
        // afterwards, not from c.outlines, whose pointers may name removed outlines.
        Owned<AcDbPolyline> outlines;
        for (AcDbPolyline* p : c.outlines)
            outlines.append(p);
        run.RemoveIntersect(outlines);
        EXPECT_EQ(Firsts(outlines), c.kept);
    }
}

TEST_F(ColumnOlder, RepeatsDropTheLaterCopyOrTheSmallerInside) {
    struct Case {
        const char* name;
        std::vector<AcDbPolyline*> outlines;
        std::vector<std::pair<double, double>> kept;
    };
    std::vector<Case> cases;
    cases.push_back({"a copy half a unit off", {Square(0, 0, 400, 400), Square(0.5, 0, 400, 400)}, {{0, 0}}});
    // The smaller comes first in the list and is still the one to go, so size counts here before
    // order.
    cases.push_back({"one inside the other", {Square(100, 100, 200, 200), Square(0, 0, 800, 800)}, {{0, 0}}});
    // The smaller outline has corners at (100, 100) and (100, 300) inside the larger, but its
    // first corner (-100, 100) is outside, and both stay.
    cases.push_back({"crossing, the smaller's corner outside",
                     {Square(0, 0, 400, 400), Square(-100, 100, 200, 200)},
                     {{0, 0}, {-100, 100}}});
    // With equal sizes the later one is tested. Its first corner (2, 2) lies inside, which is
    // enough to drop it even though the opposite corner (402, 402) is outside.
    cases.push_back({"the same size two units off, its corner inside",
                     {Square(0, 0, 400, 400), Square(2, 2, 400, 400)},
                     {{0, 0}}});
    // The mirror of the case above: the later one's first corner (-2, -2) is outside, so both
    // stay. That the earlier one's corner (0, 0) lies inside the later outline isn't taken into
    // account.
    cases.push_back({"the same size two units off, its corner outside",
                     {Square(0, 0, 400, 400), Square(-2, -2, 400, 400)},
                     {{0, 0}, {-2, -2}}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<AcDbPolyline> outlines;
        for (AcDbPolyline* p : c.outlines)
            outlines.append(p);
        CPillarRecognise::RemoveRepeat(outlines);
        EXPECT_EQ(Firsts(outlines), c.kept);
    }
}

// ------------------------------------------------------------ dialog 203

class OlderColumnDialog : public ColumnOlder {
protected:
    // The same dialog object serves each Show within a test, so settings made on it or by a script
    // can be read back afterwards, until TearDown releases the command.
    CTransPillarDlg& Dialog() { return CRecogniseCommand::Instance()->GetPillarDialog(); }
    // Plays the script against the dialog and returns what it printed. The capture and the script
    // must both be in place before RunModal, which runs until the script has closed the dialog.
    std::string Show(std::vector<std::wstring> script) {
        kx::ed::CommandLineCapture capture;
        Script(std::move(script));
        kx::app::RunModal(Dialog());
        return kx::ToUtf8(capture.Text());
    }
    // The lines of a control and its items in the first shown block.
    static std::string Control(const std::string& out, int id) {
        // The line break and two blanks tie the number to the start of a control's line, and the
        // blank after it keeps 21 from matching 212. Item lines have four blanks and so can't
        // match.
        const std::string key = "\n  " + std::to_string(id) + " ";
        const std::size_t at = out.find(key);
        if (at == std::string::npos)
            return "";
        const std::size_t end = out.find("\n  ", at + key.size());
        // Steps over item lines to the next line indented by exactly two blanks, where the
        // following control begins. For the last control there is none, and the text is returned
        // to its end.
        std::size_t next = end;
        // Item lines are indented further.
        while (next != std::string::npos && out.compare(next, 5, "\n    ") == 0)
            next = out.find("\n  ", next + 3);
        return out.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }
};

TEST_F(OlderColumnDialog, TheFirstOpeningOffersTheTypesTheIdentifiersAndNoConvertWithoutEdges) {
    // SetUp has already picked this layer. It is dropped before the dialog opens, and button 206
    // is then expected to be disabled.
    edges.DeleteLayer(kEdges);
    const std::string out = Show({L"show", L"cancel"});
    const std::string types = Control(out, 212), identifiers = Control(out, 214), choice = Control(out, 215);
    for (const char* name : {"砼柱", "构造柱", "暗柱", "砖柱", "承台"})
        EXPECT_NE(types.find(name), std::string::npos) << name << "\n" << out;
    EXPECT_NE(types.find("* \"砼柱\""), std::string::npos) << types;
    // The quotes are part of the search, since a bare Z would also be found in KZ, TZ and others.
    for (const char* id : {"\"Z\"", "\"KZ\"", "\"TZ\"", "\"ZZ\"", "\"GZ\"", "\"AZ\"", "\"CT\"", "\"DLJ\""})
        EXPECT_NE(identifiers.find(id), std::string::npos) << id << "\n" << identifiers;
    EXPECT_NE(choice.find("* \"转化\""), std::string::npos) << choice;
    EXPECT_NE(Control(out, 206).find(" disabled"), std::string::npos) << out;
    EXPECT_EQ(Dialog().GetIdentifier(), L"Z");
    EXPECT_TRUE(Dialog().GetConvertNotMatching());
}

TEST_F(OlderColumnDialog, AStoredTypeIndexPastTheListShowsTheFirstType) {
    Dialog().SetTypeIndex(2);
    EXPECT_NE(Control(Show({L"show", L"cancel"}), 212).find("* \"暗柱\""), std::string::npos);
    // The list has five types, so index 9 points past its end, and the first type is expected to
    // be marked. Index 2 above is the third entry, counting from 0.
    Dialog().SetTypeIndex(9);
    EXPECT_NE(Control(Show({L"show", L"cancel"}), 212).find("* \"砼柱\""), std::string::npos);
}

TEST_F(OlderColumnDialog, ConvertEnablesWithAnEdgeLayerAndRunsForTheChosenType) {
    ScopedDocument plan(FixtureDir() / "columns" / "plan.dxf");
    AcDbObjectId edge, label;
    for (const AcDbObjectId& id : plan.ModelSpaceIds()) {
        ReadOpen<AcDbEntity> e(id);
        if (e && edge.isNull() && OnLayer(e.get(), kEdges))
            edge = id;
        // Takes the first text on the label layer; the cast passes over other kinds of entity
        // there. The isNull test keeps later ones from replacing it.
        if (e && label.isNull() && OnLayer(e.get(), kLabels) && AcDbText::cast(e.get()))
            label = id;
    }
    ASSERT_FALSE(edge.isNull());
    ASSERT_FALSE(label.isNull());
    // The show comes after the edge pick and before the rest, so Control reads button 206 as it
    // stands with an edge layer alone. Choice 1 of 215 turns off converting unmatched columns,
    // which is why the result holds labelled names only.
    const std::string out =
        Show({L"click 204", Handles({edge}), L"", L"show", L"click 201", Handles({label}), L"",
              L"select 212 \"构造柱\"", L"text 214 \"KZ\"", L"select 215 1", L"click 206"});
    EXPECT_EQ(Control(out, 206).find(" disabled"), std::string::npos) << out;
    EXPECT_FALSE(Dialog().GetConvertNotMatching());
    // Only the labels of KZ, all of the chosen type 202.
    std::map<std::wstring, int> made;
    for (const Column& c : Columns(plan.db())) {
        ++made[c.name];
        EXPECT_EQ(c.code, 202) << kx::ToUtf8(c.name);
    }
    EXPECT_EQ(made, (std::map<std::wstring, int>{{L"KZ1", 2}, {L"KZ2", 1}, {L"KZ3", 1}, {L"KZ4", 1}})) << out;
}

TEST_F(OlderColumnDialog, ATypeWithoutACodeIsReportedAndConvertsNothing) {
    auto categories = project.store().Categories();
    for (auto& category : categories)
        if (category.name == L"柱")
            category.entries.push_back({L"异形柱", 0});
    // Categories were changed in a copy, so they have to be written back before the dialog can
    // offer the added type with code 0.
    ASSERT_TRUE(project.store().SetCategories(categories));
    // Drops the data access object so that the dialog doesn't work from categories read before the
    // change.
    CDataAccess::Release();
    const AcDbObjectId edge = Rect(0, 0, 400, 600);
    // The final ok answers the error message that click 206 brings up. The edge is a proper
    // outline, so the empty result comes from the type and not from a lack of columns.
    const std::string out =
        Show({L"click 204", Handles({edge}), L"", L"select 212 \"异形柱\"", L"click 206", L"ok"});
    EXPECT_NE(out.find("数据库出错:不能获取柱类型!"), std::string::npos) << out;
    EXPECT_TRUE(Columns(drawing.db()).empty());
}

} // namespace
} // namespace kxtest::columns
