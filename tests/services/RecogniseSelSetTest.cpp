// Selection sets on a drawing with lines, polylines, texts and block
// references on layers whose names differ in letter case or hold wildcard
// characters: every kind for class-typed and filter-chain selections, the
// interactive fillers, and the explosion into pieces of one class.

#include "services/RecogniseSelSet.h"
#include "services/ResbufList.h"

#include "tests/support/Drawing.h"
#include "db/AcDbCurve.h"
#include "db/AcDbHatch.h"
#include "ed/CommandLine.h"
#include "ed/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <vector>

namespace {

using Ids = std::vector<AcDbObjectId>;
using Sel = CRecogniseSelSet;

Ids ToVector(const AcArray<AcDbObjectId>& a) {
    return Ids(a.begin(), a.end());
}

CStringArray Names(std::initializer_list<const wchar_t*> names) {
    CStringArray a;
    for (const wchar_t* n : names)
        a.Add(n);
    return a;
}

class SelectionDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* name : {L"WALL", L"Axis", L"墙#1", L"墙21", L"OTHER"})
            d.Layer(name);
        lWall = d.Line(0, 0, 50, 0, L"WALL");
        lAxis = d.Line(0, 10, 50, 10, L"Axis");
        lOther = d.Line(200, 200, 300, 200, L"OTHER");
        lHash = d.Line(0, 20, 50, 20, L"墙#1");
        l21 = d.Line(0, 30, 50, 30, L"墙21");
        pWall = d.Polyline({{0, 40, 0}, {50, 40, 1}, {50, 45, 0}}, L"WALL");
        aWall = d.Arc(10, 50, 5, 0, std::numbers::pi, L"WALL");
        cOther = d.Circle(100, 100, 5, L"OTHER");
        int y = 60;
        for (const wchar_t* s : {L"M1", L"M12", L"M123", L"M1234", L"MA"}) {
            texts.push_back(d.Text(0, y, s, L"WALL"));
            y += 10;
        }
        tHash = d.Text(0, 110, L"M5", L"墙#1");
        t21 = d.Text(0, 120, L"M6", L"墙21");
        mWall = d.MText(0, 130, L"M7", L"WALL");
        const AcDbObjectId blk = d.Block(L"BLK");
        const AcDbObjectId door = d.Block(L"门#1");
        const AcDbObjectId door11 = d.Block(L"门11");
        for (const AcDbObjectId& b : {blk, door, door11})
            d.Line(0, 0, 5, 0, L"0", b);
        bWall = d.Insert(blk, 20, 140, L"WALL");
        bOther = d.Insert(blk, 300, 300, L"OTHER");
        bHash = d.Insert(door, 30, 140, L"WALL");
        b11 = d.Insert(door11, 40, 140, L"WALL");
        kx::ed::SetInputSource(nullptr);
    }

    kxtest::ScopedDocument d;
    AcDbObjectId lWall, lAxis, lOther, lHash, l21, pWall, aWall, cOther, tHash, t21, mWall;
    AcDbObjectId bWall, bOther, bHash, b11;
    Ids texts;
};

TEST_F(SelectionDrawing, WholeDrawingByClassTakesExactLayerNames) {
    struct Case {
        std::initializer_list<const wchar_t*> layers;
        int (Sel::*select)(AcArray<AcDbObjectId>&) const;
        Ids expected;
    };
    const Case cases[] = {
        {{}, &Sel::SelLine, {lWall, lAxis, lOther, lHash, l21}},
        {{L"WALL", L"AXIS"}, &Sel::SelLine, {lWall, lAxis}}, // letter case ignored
        {{L"墙#1"}, &Sel::SelLine, {lHash}},                 // not the layer "墙21"
        {{L"wall"}, &Sel::SelPolyline, {pWall}},
        {{L"WALL"}, &Sel::SelArc, {aWall}},
        {{}, &Sel::SelCircle, {cOther}},
        {{L"墙#1", L"墙21"}, &Sel::SelLine, {lHash, l21}},
        {{L"NONE"}, &Sel::SelLine, {}},
    };
    for (const Case& c : cases) {
        Sel sel;
        const CStringArray layers = Names(c.layers);
        sel.SetSelLayers(&layers);
        AcArray<AcDbObjectId> ids;
        EXPECT_EQ((sel.*c.select)(ids), static_cast<int>(c.expected.size()));
        EXPECT_EQ(ToVector(ids), c.expected);
    }

    Sel sel;
    const CStringArray other = Names({L"OTHER"});
    sel.SetSelLayers(&other);
    AcArray<AcDbObjectId> ids;
    ids.append(lWall); // what the caller held stays
    EXPECT_EQ(sel.SelAnyEntitys(ids, CString()), 4);
    EXPECT_EQ(ToVector(ids), (Ids{lWall, lOther, cOther, bOther}));
    EXPECT_EQ(sel.SelAnyEntitys(ids, AcDbCurve::desc()), 0); // a class without a DXF name
    EXPECT_EQ(ids.length(), 4);
    AcArray<AcDbObjectId> blocks;
    EXPECT_EQ(sel.SelAnyEntitys(blocks, CString(L"insert")), 1);
}

TEST_F(SelectionDrawing, FilterChainsMatchPatternsButNotLayerNames) {
    struct Case {
        std::initializer_list<const wchar_t*> layers;
        std::function<int(const Sel&, AcArray<AcDbObjectId>&)> select;
        Ids expected;
    };
    const Case cases[] = {
        {{L"WALL"}, [](const Sel& s, auto& ids) { return s.SelText(ids, L"M*"); }, texts},
        {{L"wall"},
         [](const Sel& s, auto& ids) { return s.SelTextNum(ids, L"M", 0, 999); },
         {texts[0], texts[1], texts[2]}},
        {{L"墙#1"}, [](const Sel& s, auto& ids) { return s.SelText(ids, L"*"); }, {tHash}},
        {{}, [](const Sel& s, auto& ids) { return s.SelText(ids, L"M#"); }, {texts[0], tHash, t21}},
        {{}, [](const Sel& s, auto& ids) { return s.SelMText(ids, L"M*"); }, {mWall}},
        {{L"WALL"}, [](const Sel& s, auto& ids) { return s.SelBlock(ids, CString()); }, {bWall, bHash, b11}},
        {{}, [](const Sel& s, auto& ids) { return s.SelBlock(ids, L"blk"); }, {bWall, bOther}},
        {{}, [](const Sel& s, auto& ids) { return s.SelBlock(ids, L"门#1"); }, {bHash}}, // not "门11"
        {{L"WALL"}, [](const Sel& s, auto& ids) { return s.SelText(ids, CString()); }, texts},
    };
    for (const Case& c : cases) {
        Sel sel;
        const CStringArray layers = Names(c.layers);
        sel.SetSelLayers(&layers);
        AcArray<AcDbObjectId> ids;
        EXPECT_EQ(c.select(sel, ids), static_cast<int>(c.expected.size()));
        EXPECT_EQ(ToVector(ids), c.expected);
    }

    // A caller's chain is used as it is: a layer pattern stays a pattern.
    Sel sel;
    CResbufList chain;
    chain.AddEntityType(L"LINE");
    chain.AddLayerPattern(L"墙*");
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(sel.SelAnyEntitys(ids, chain.GetList()), 2);
    EXPECT_EQ(ToVector(ids), (Ids{lHash, l21}));
    // With no chain the whole drawing's layer filter applies.
    const CStringArray hash = Names({L"墙#1"});
    sel.SetSelLayers(&hash);
    ids.removeAll();
    EXPECT_EQ(sel.SelAnyEntitys(ids, static_cast<const resbuf*>(nullptr)), 2);
    EXPECT_EQ(ToVector(ids), (Ids{lHash, tHash}));
}

TEST_F(SelectionDrawing, PickedObjectsAreFilteredByClassAndLayer) {
    Sel sel;
    const CStringArray layers = Names({L"WALL", L"墙#1"});
    sel.SetSelLayers(&layers);
    AcArray<AcDbObjectId> picked;
    for (const AcDbObjectId& id : {bWall, lOther, lHash, texts[0], bOther, lWall})
        picked.append(id);
    sel.SetSelType(Sel::kSelObjects);
    sel.SetSelIds(picked);

    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(sel.SelLine(ids), 2);
    EXPECT_EQ(ToVector(ids), (Ids{lHash, lWall})); // in the order picked
    ids.removeAll();
    EXPECT_EQ(sel.SelBlock(ids), 1);
    EXPECT_EQ(ToVector(ids), (Ids{bWall}));
    ids.removeAll();
    EXPECT_EQ(sel.SelText(ids, L"M*"), 1);
    ids.removeAll();
    EXPECT_EQ(sel.EntSelSelect(ids, CString()), 4);
    EXPECT_EQ(ToVector(ids), (Ids{bWall, lHash, texts[0], lWall}));

    EXPECT_TRUE(sel.IsOn(lWall));
    EXPECT_FALSE(sel.IsOn(lAxis));
    sel.AddObjectIds(AcArray<AcDbObjectId>({lAxis}));
    EXPECT_TRUE(sel.IsOn(lAxis));
    sel.EmptySelObjectIds();
    EXPECT_FALSE(sel.IsOn(lWall));
    ids.removeAll();
    EXPECT_EQ(sel.SelLine(ids), 0);
    EXPECT_EQ(sel.SelBlock(ids), 0);

    sel.SetSelType(Sel::kSelAll);
    EXPECT_TRUE(sel.IsOn(lAxis)); // every id is in range for the other kinds
}

TEST_F(SelectionDrawing, ScanningNeverReplacesThePickedObjects) {
    Sel sel;
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(sel.SelLine(ids), 5);
    EXPECT_TRUE(sel.GetSelIds().isEmpty());
    // Switching the range to the current selection without a pick selects nothing.
    sel.SetSelType(Sel::kSelObjects);
    ids.removeAll();
    EXPECT_EQ(sel.SelLine(ids), 0);

    // Objects stored before a whole-drawing run are still the selection after it.
    Sel range;
    range.SetSelIds(AcArray<AcDbObjectId>({lWall}));
    ids.removeAll();
    EXPECT_EQ(range.SelLine(ids), 5);
    EXPECT_EQ(ToVector(range.GetSelIds()), (Ids{lWall}));
    range.SetSelType(Sel::kSelObjects); // kind 3 keeps them
    ids.removeAll();
    EXPECT_EQ(range.SelLine(ids), 1);
    range.SetSelType(Sel::kSelAll); // any other kind drops them
    range.SetSelType(Sel::kSelObjects);
    EXPECT_TRUE(range.GetSelIds().isEmpty());
}

TEST_F(SelectionDrawing, WindowsSelectInsideOrCrossingAfterAZoom) {
    struct Case {
        Sel::SelType kind;
        AcGePoint3d a, b;
        bool blocks;
        Ids expected;
    };
    const Case cases[] = {
        {Sel::kSelWindow, {-1, -1, 0}, {60, 35, 0}, false, {lWall, lAxis, lHash, l21}},
        {Sel::kSelWindow, {25, -5, 0}, {100, 15, 0}, false, {}},
        {Sel::kSelCrossing, {100, 15, 0}, {25, -5, 0}, false, {lWall, lAxis}},
        {Sel::kSelWindow, {15, 135, 0}, {60, 150, 0}, true, {bWall, bHash, b11}},
        {Sel::kSelCrossing, {22, 135, 0}, {32, 150, 0}, true, {bWall, bHash}},
    };
    for (const Case& c : cases) {
        Sel sel;
        sel.SetSelType(c.kind);
        sel.SetPoints(c.a, c.b);
        const int zooms = kx::ed::CurrentView().zooms;
        AcArray<AcDbObjectId> ids;
        if (c.blocks)
            sel.SelBlock(ids);
        else
            sel.SelLine(ids);
        EXPECT_EQ(ToVector(ids), c.expected);
        EXPECT_GT(kx::ed::CurrentView().zooms, zooms);
    }
    // One corner is no window.
    for (Sel::SelType kind : {Sel::kSelWindow, Sel::kSelCrossing}) {
        Sel sel;
        sel.SetSelType(kind);
        sel.AddPoint(AcGePoint3d(-1, -1, 0));
        AcArray<AcDbObjectId> ids;
        EXPECT_EQ(sel.SelLine(ids), 0);
        EXPECT_EQ(sel.SelBlock(ids), 0);
        AcArray<AcGePoint3d> corners;
        corners.append(AcGePoint3d(-1, -1, 0));
        corners.append(AcGePoint3d(60, 35, 0));
        sel.SetPoints(corners);
        EXPECT_EQ(sel.SelLine(ids), 4);
    }
}

TEST_F(SelectionDrawing, SingleKindPicksForChainsAndUsesStoredObjectsByClass) {
    Sel sel;
    sel.SetSelType(Sel::kSelSingle);
    AcArray<AcDbObjectId> ids;
    kxtest::Script({kxtest::Handles({texts[1]})});
    EXPECT_EQ(sel.SelText(ids, L"M*"), 1);
    EXPECT_EQ(ToVector(ids), (Ids{texts[1]}));
    kxtest::Script({L"*cancel*"});
    EXPECT_EQ(sel.SelBlock(ids), 1); // nothing added

    // By class, nothing is asked: the stored objects are filtered.
    kx::ed::SetInputSource(nullptr);
    sel.SetSelIds(AcArray<AcDbObjectId>({texts[0], lWall}));
    ids.removeAll();
    EXPECT_EQ(sel.SelLine(ids), 1);
    EXPECT_EQ(ToVector(ids), (Ids{lWall}));
}

TEST_F(SelectionDrawing, UserPicksBecomeThePickedObjects) {
    Sel sel;
    const kxtest::EchoPrompts echo;
    kx::ed::CommandLineCapture cmd;
    kxtest::Script({kxtest::Handles({lWall, lOther}), L""});
    EXPECT_TRUE(sel.UserSelObjects());
    EXPECT_NE(cmd.Text().find(L"\n选择对象: "), std::wstring::npos);
    EXPECT_EQ(sel.GetSelType(), Sel::kSelObjects);
    EXPECT_EQ(ToVector(sel.GetSelIds()), (Ids{lWall, lOther}));

    // A filter applies to the pick; a prompt of the caller's is shown.
    CResbufList lines;
    lines.AddEntityType(L"LINE");
    cmd.Clear();
    kxtest::Script({kxtest::Handles({texts[0], lAxis}), L""});
    EXPECT_EQ(sel.UserSelObjectsEx(lines.GetList(), L"\n选择轴线: ", L""), RTNORM);
    EXPECT_NE(cmd.Text().find(L"\n选择轴线: "), std::wstring::npos);
    EXPECT_EQ(ToVector(sel.GetSelIds()), (Ids{lAxis}));

    // A cancelled pick empties the picked objects and keeps the kind.
    sel.SetSelType(Sel::kSelAll);
    kxtest::Script({L"*cancel*"});
    EXPECT_EQ(sel.UserSelObjectsEx(), RTCAN);
    EXPECT_EQ(sel.GetSelType(), Sel::kSelAll);
    sel.SetSelType(Sel::kSelObjects);
    sel.SetSelIds(AcArray<AcDbObjectId>({lWall}));
    kxtest::Script({L"*cancel*"});
    EXPECT_FALSE(sel.UserSelObjects());
    EXPECT_TRUE(sel.GetSelIds().isEmpty());
}

TEST_F(SelectionDrawing, WindowPickSetsTheCornersAndKeepsThePickedObjects) {
    Sel sel;
    sel.SetSelIds(AcArray<AcDbObjectId>({lWall}));
    kxtest::Script({L"0,0", L"*cancel*"});
    EXPECT_FALSE(sel.SelectWindows(L"\n拾取第一点:", L"\n拾取对角点:"));
    EXPECT_EQ(sel.GetSelType(), Sel::kSelAll);

    const kxtest::EchoPrompts echo;
    kx::ed::CommandLineCapture cmd;
    kxtest::Script({L"-1,-1", L"60,35"});
    EXPECT_EQ(sel.SelectWindowsEx(L"\n拾取第一点:", L"\n拾取第二点:"), RTNORM);
    EXPECT_NE(cmd.Text().find(L"拾取第二点:"), std::wstring::npos);
    EXPECT_EQ(sel.GetSelType(), Sel::kSelWindow);
    EXPECT_EQ(ToVector(sel.GetSelIds()), (Ids{lWall}));
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(sel.SelLine(ids), 4);
}

TEST_F(SelectionDrawing, SinglePicksTakeExactlyOneEntity) {
    const Sel sel;
    AcDbObjectId id;
    kxtest::Script({kxtest::Handles({lAxis})});
    EXPECT_TRUE(sel.SingleSelect(id, nullptr));
    EXPECT_EQ(id, lAxis);

    const kxtest::EchoPrompts echo;
    kx::ed::CommandLineCapture cmd;
    CResbufList arcs;
    arcs.AddEntityType(L"ARC");
    kxtest::Script({kxtest::Handles({lAxis})});
    EXPECT_FALSE(sel.SingleReSelect(id, arcs.GetList(), nullptr));
    EXPECT_NE(cmd.Text().find(L"\n选择一个对象: "), std::wstring::npos);
    kxtest::Script({kxtest::Handles({aWall})});
    EXPECT_TRUE(sel.SingleReSelect(id, arcs.GetList(), L""));
    EXPECT_EQ(id, aWall);
    kxtest::Script({L"*cancel*"});
    EXPECT_FALSE(sel.SingleReSelect(id, nullptr, L"\n选择柱: "));
    EXPECT_EQ(id, aWall);
}

TEST_F(SelectionDrawing, OneTextPickReadsThePickedEntity) {
    CString text = L"before";
    kxtest::Script({kxtest::Handles({mWall})});
    EXPECT_TRUE(CRecogniseSelSet::GetOneTextContent(text));
    EXPECT_EQ(text, L"M7");
    kxtest::Script({kxtest::Handles({texts[2]})});
    EXPECT_TRUE(CRecogniseSelSet::GetOneTextContent(text));
    EXPECT_EQ(text, L"M123");
    // A pick that finds several entities reads the first of them.
    kxtest::Script({kxtest::Handles({mWall, texts[2]})});
    EXPECT_TRUE(CRecogniseSelSet::GetOneTextContent(text));
    EXPECT_EQ(text, L"M7");
    kxtest::Script({kxtest::Handles({lWall, texts[2]})});
    EXPECT_FALSE(CRecogniseSelSet::GetOneTextContent(text)); // the line reads as nothing
    // A line reads as nothing; a cancelled pick keeps what was there.
    kxtest::Script({kxtest::Handles({lWall})});
    EXPECT_FALSE(CRecogniseSelSet::GetOneTextContent(text));
    EXPECT_TRUE(text.IsEmpty());
    text = L"kept";
    kxtest::Script({L"*cancel*"});
    EXPECT_FALSE(CRecogniseSelSet::GetOneTextContent(text));
    EXPECT_EQ(text, L"kept");
}

TEST_F(SelectionDrawing, LayerFilterKeepsOneOfEachName) {
    Sel sel;
    sel.AddSelLayers(L"WALL");
    sel.AddSelLayers(L"wall");
    const CStringArray more = Names({L"Axis", L"AXIS", L"墙#1"});
    sel.AddSelLayers(&more);
    ASSERT_EQ(sel.GetSelectLayer()->GetSize(), 3);
    EXPECT_EQ(sel.GetSelectLayer()->GetAt(1), L"Axis");
    const CStringArray one = Names({L"OTHER"});
    sel.SetSelLayers(&one);
    EXPECT_EQ(sel.GetSelectLayer()->GetSize(), 1);
    sel.SetBasePt(AcGePoint3d(1, 2, 3));
    sel.SetHaveBasePt(true);
    EXPECT_TRUE(sel.HaveBasePt());
    EXPECT_EQ(sel.GetBasePt(), AcGePoint3d(1, 2, 3));
}

class Explosion : public ::testing::Test {
protected:
    // Explodes a model-space entity into pieces of the class; the pieces are
    // deleted, their class names returned.
    std::vector<std::wstring> Explode(AcDbObjectId id, const AcRxClass* cls) {
        AcDbEntity* e = nullptr;
        EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        KxArray<AcDbEntity*> parts;
        const int n = Sel::ExplodeGetEntity(parts, e, cls);
        e->close();
        EXPECT_EQ(n, parts.length());
        std::vector<std::wstring> names;
        for (AcDbEntity* p : parts) {
            EXPECT_TRUE(p->objectId().isNull()); // in no database
            names.emplace_back(p->isA()->dxfName());
        }
        parts.DeleteAll();
        return names;
    }
    kxtest::ScopedDocument d;
};

TEST_F(Explosion, NestedBlocksOpenOneLevelDeep) {
    using Names = std::vector<std::wstring>;
    const AcDbObjectId inner = d.Block(L"INNER");
    d.Line(0, 0, 1, 0, L"0", inner);
    d.Arc(0, 0, 1, 0, 1, L"0", inner);
    const AcDbObjectId outer = d.Block(L"OUTER");
    d.Line(0, 0, 2, 0, L"0", outer);
    d.Line(0, 1, 2, 1, L"0", outer);
    d.Insert(inner, 5, 5, L"0", outer);
    const AcDbObjectId ref = d.Insert(outer, 100, 100, L"0");
    EXPECT_EQ(Explode(ref, AcDbLine::desc()), (Names{L"LINE", L"LINE", L"LINE"}));
    EXPECT_EQ(Explode(ref, AcDbArc::desc()), (Names{L"ARC"}));
    EXPECT_EQ(Explode(ref, AcDbCurve::desc()), (Names{L"LINE", L"LINE", L"LINE", L"ARC"}));

    // Three levels: what is not of the class two levels down is dropped.
    const AcDbObjectId top = d.Block(L"TOP");
    d.Insert(outer, 0, 0, L"0", top);
    EXPECT_EQ(Explode(d.Insert(top, 0, 0, L"0"), AcDbLine::desc()), (Names{L"LINE", L"LINE"}));

    const AcDbObjectId pline = d.Polyline({{0, 0, 0}, {10, 0, 1}, {10, 5, 0}, {0, 5, 0.5}}, L"0", true);
    EXPECT_EQ(Explode(pline, AcDbArc::desc()), (Names{L"ARC", L"ARC"}));
    EXPECT_EQ(Explode(pline, AcDbLine::desc()), (Names{L"LINE", L"LINE"}));
    EXPECT_TRUE(Explode(d.Line(0, 0, 1, 1, L"0"), AcDbLine::desc()).empty()); // a line does not explode

    AcDbHatch hatch;
    KxArray<AcDbEntity*> parts;
    EXPECT_EQ(Sel::ExplodeGetEntity(parts, &hatch, AcDbEntity::desc()), 0);
    EXPECT_TRUE(parts.isEmpty());
    EXPECT_EQ(Sel::ExplodeGetEntity(parts, nullptr, AcDbLine::desc()), 0);
}

} // namespace
