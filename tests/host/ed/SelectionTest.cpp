#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

#include "base/Utf.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/AcDbSymbolTable.h"
#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "ed/Documents.h"
#include "ed/InputStream.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SpatialIndex.h"
#include "ed/SysVars.h"
#include "ed/TextBox.h"
#include "ed/View.h"

using namespace kx::ed;

namespace {

// A drawing open as the current document, with layers in every state.
class Drawing {
public:
    Drawing() {
        mDoc = AddDocument(std::make_unique<AcDbDatabase>(true), "selection.dxf");
        Layer(L"WALL");
        Layer(L"OFF", true);
        Layer(L"FROZEN", false, true);
        Layer(L"LOCKED", false, false, true);
    }
    ~Drawing() {
        SetInputSource(nullptr);
        CloseDocument(mDoc);
    }
    AcDbDatabase* Db() const { return mDoc->database(); }

    void Layer(const wchar_t* name, bool off = false, bool frozen = false, bool locked = false) {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        rec->setIsOff(off);
        rec->setIsFrozen(frozen);
        rec->setIsLocked(locked);
        ASSERT_EQ(table->add(rec), Acad::eOk);
        rec->close();
        table->close();
    }

    AcDbObjectId Add(AcDbEntity* e, const wchar_t* layer, bool visible = true, bool paper = false) {
        e->setDatabaseDefaults(Db());
        EXPECT_EQ(e->setLayer(layer), Acad::eOk);
        if (!visible)
            e->setVisibility(AcDb::kInvisible);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, paper ? Db()->paperSpaceId() : Db()->modelSpaceId(), AcDb::kForWrite),
                  Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, e), Acad::eOk);
        e->close();
        space->close();
        return id;
    }
    AcDbObjectId Line(double x0, double y0, double x1, double y1, const wchar_t* layer, bool visible = true) {
        return Add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)), layer, visible);
    }

private:
    AcApDocument* mDoc = nullptr;
};

std::set<AcDbObjectId> Select(const ACHAR* mode, const void* p1 = nullptr, const void* p2 = nullptr,
                              const resbuf* filter = nullptr, int* rcOut = nullptr) {
    ads_name ss;
    const int rc = acedSSGet(mode, p1, p2, filter, ss);
    if (rcOut)
        *rcOut = rc;
    std::set<AcDbObjectId> ids;
    if (rc == RTNORM) {
        for (AcDbObjectId id : SelectionSetIds(ss))
            ids.insert(id);
        EXPECT_EQ(acedSSFree(ss), RTNORM);
    }
    return ids;
}

std::set<AcDbObjectId> Scripted(const ACHAR* mode, std::vector<std::wstring> items, int* rc = nullptr,
                                const void* prompts = nullptr, const resbuf* filter = nullptr) {
    SetInputSource(MakeScriptSource(std::move(items)));
    return Select(mode, prompts, nullptr, filter, rc);
}

} // namespace

class SelectionModes : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSysVars();
        wall = d.Line(0, 0, 10, 0, L"WALL");
        off = d.Line(0, 10, 10, 10, L"OFF");
        frozen = d.Line(0, 20, 10, 20, L"FROZEN");
        locked = d.Line(0, 30, 10, 30, L"LOCKED");
        hidden = d.Line(0, 40, 10, 40, L"WALL", false);
        paper = d.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)), L"WALL", true, true);
        ZoomWindow(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 800, 0)); // a view 800 high: pick box 3 units
    }
    Drawing d;
    AcDbObjectId wall, off, frozen, locked, hidden, paper;
};

TEST_F(SelectionModes, EachModeTakesWhatItShould) {
    const ads_point lo{-1, -1, 0}, hi{11, 41, 0}, c0{4, -5, 0}, c1{6, 45, 0};
    using Ids = std::set<AcDbObjectId>;
    EXPECT_EQ(Select(L"_A"), (Ids{wall, off, locked, hidden}));
    EXPECT_EQ(Select(L"A"), Select(L"_A"));
    EXPECT_EQ(Select(L"_X"), (Ids{wall, off, frozen, locked, hidden, paper}));
    EXPECT_EQ(Select(L"_W", lo, hi), (Ids{wall, locked}));
    EXPECT_EQ(Select(L"_C", c0, c1), (Ids{wall, locked}));
    EXPECT_EQ(Select(L"_W", c0, c1), Ids{}); // nothing lies wholly inside the thin window
    EXPECT_EQ(Select(L"_L"), Ids{hidden});
    int rc = 0;
    Select(L"_Q", nullptr, nullptr, nullptr, &rc);
    EXPECT_EQ(rc, RTERROR);
    Select(L"_W", lo, nullptr, nullptr, &rc);
    EXPECT_EQ(rc, RTERROR);
    Select(L"_W", c0, c1, nullptr, &rc);
    EXPECT_EQ(rc, RTERROR); // an empty selection is an error, with no set made
    EXPECT_EQ(OpenSelectionSetCount(), 0u);

    // The previous selection is the last one made.
    Select(L"_W", lo, hi);
    EXPECT_EQ(Select(L"_P"), (Ids{wall, locked}));
}

TEST_F(SelectionModes, FiltersApplyToEveryMode) {
    using Ids = std::set<AcDbObjectId>;
    kx::RbPtr byLayer(acutBuildList(8, L"wall,Locked", RTNONE));
    EXPECT_EQ(Select(L"_A", nullptr, nullptr, byLayer.get()), (Ids{wall, locked, hidden}));
    EXPECT_EQ(Select(L"_X", nullptr, nullptr, byLayer.get()), (Ids{wall, locked, hidden, paper}));
    kx::RbPtr notWall(acutBuildList(-4, L"<NOT", 8, L"WALL", -4, L"NOT>", RTNONE));
    EXPECT_EQ(Select(L"_A", nullptr, nullptr, notWall.get()), (Ids{off, locked}));
    kx::RbPtr bad(acutBuildList(-4, L"<OR", 8, L"WALL", RTNONE));
    int rc = 0;
    CommandLineCapture cap;
    Select(L"_A", nullptr, nullptr, bad.get(), &rc);
    EXPECT_EQ(rc, RTERROR);
    EXPECT_FALSE(cap.Text().empty());
}

TEST_F(SelectionModes, ScriptedUserSelection) {
    using Ids = std::set<AcDbObjectId>;
    CommandLineCapture cap;
    int rc = 0;
    const std::wstring hWall = kx::PeekObject(wall)->handle().text();
    const std::wstring hOff = kx::PeekObject(off)->handle().text();
    const std::wstring hLocked = kx::PeekObject(locked)->handle().text();

    // Layers by name (case ignored), a refused handle, removal, the end.
    EXPECT_EQ(
        Scripted(nullptr, {L"layer wall,LOCKED", L"handle " + hOff, L"remove", L"handle " + hWall, L""}, &rc),
        Ids{locked});
    EXPECT_EQ(rc, RTNORM);
    EXPECT_NE(cap.Text().find(L"\n找到 2 个"), std::wstring::npos);
    EXPECT_NE(cap.Text().find(L"不能选择"), std::wstring::npos);
    EXPECT_NE(cap.Text().find(L"删除 1 个，总计 1 个"), std::wstring::npos);

    // Windows, crossings, points; invalid answers are reported and the next item read.
    cap.Clear();
    EXPECT_EQ(Scripted(L"", {L"window 1,2", L"crossing 5,-5 5.5,45", L"5,29", L"all", L""}, &rc),
              (Ids{wall, off, locked, hidden}));
    EXPECT_NE(cap.Text().find(L"*无效选择*"), std::wstring::npos);
    EXPECT_NE(cap.Text().find(L"（1 个重复）"), std::wstring::npos);

    // A pick on a layer that is off or on a hidden entity takes nothing.
    EXPECT_EQ(Scripted(L":S", {L"5,10.5"}, &rc), Ids{});
    EXPECT_EQ(rc, RTERROR);
    EXPECT_EQ(Scripted(L":S", {L"5,40"}, &rc), Ids{});
    // ":S" reads one answer; the nearest entity within the pick box wins.
    EXPECT_EQ(Scripted(L"_:S", {L"5,28", L"never read"}, &rc), Ids{locked});
    EXPECT_EQ(NextItem(L""), L"never read");
    EXPECT_EQ(Scripted(L":S", {L"5,3.5"}, &rc), Ids{}); // outside the 3-unit box
    EXPECT_EQ(Scripted(L":S", {L"5,2.5"}, &rc), Ids{wall});

    // Cancel and the end of input.
    EXPECT_EQ(Scripted(nullptr, {L"all", L"*cancel*"}, &rc), Ids{});
    EXPECT_EQ(rc, RTCAN);
    EXPECT_EQ(Scripted(nullptr, {L"all"}, &rc), Ids{});
    EXPECT_EQ(rc, RTCAN);
    EXPECT_EQ(OpenSelectionSetCount(), 0u);
}

TEST_F(SelectionModes, PromptModifierShowsTheCallersPrompts) {
    CommandLineCapture cap;
    SetEchoScript(true);
    const ACHAR* prompts[2] = {L"\n提取墙线:", L"\n去掉墙线:"};
    int rc = 0;
    EXPECT_EQ(Scripted(L"_:$", {L"5,0", L"5,30", L"r", L"5,0", L""}, &rc, prompts),
              std::set<AcDbObjectId>{locked});
    SetEchoScript(false);
    EXPECT_EQ(rc, RTNORM);
    EXPECT_NE(cap.Text().find(L"\n提取墙线:5,0"), std::wstring::npos);
    EXPECT_NE(cap.Text().find(L"\n提取墙线:5,30"), std::wstring::npos);
    EXPECT_NE(cap.Text().find(L"\n去掉墙线:5,0"), std::wstring::npos);
    cap.Clear();
    SetEchoScript(true);
    Scripted(L":$:S", {L"5,0"}, &rc, nullptr); // no prompts given: the host's own
    SetEchoScript(false);
    EXPECT_NE(cap.Text().find(L"\n选择对象: 5,0"), std::wstring::npos);
}

namespace {
std::set<AcDbObjectId> gSeen;
void SeesPickFirst() {
    gSeen = Select(L"_I");
}
} // namespace

TEST_F(SelectionModes, PickFirstOnlyForCommandsThatAskForIt) {
    acedRegCmds->addCommand(L"PF_TEST", L"USESPF", L"USESPF", ACRX_CMD_USEPICKSET, SeesPickFirst);
    acedRegCmds->addCommand(L"PF_TEST", L"NOPF", L"NOPF", ACRX_CMD_MODAL, SeesPickFirst);
    ads_name ss;
    ASSERT_EQ(acedSSGet(L"_A", nullptr, nullptr, nullptr, ss), RTNORM);
    ASSERT_EQ(acedSSSetFirst(ss, nullptr), RTNORM);
    acedSSFree(ss);
    EXPECT_EQ(RunCommand(L"USESPF"), CommandOutcome::Ran);
    EXPECT_EQ(gSeen, (std::set<AcDbObjectId>{wall, off, locked, hidden}));
    EXPECT_EQ(RunCommand(L"NOPF"), CommandOutcome::Ran);
    EXPECT_TRUE(gSeen.empty());
    EXPECT_TRUE(PickFirst().empty()); // the second command cleared it
    acedRegCmds->removeGroup(L"PF_TEST");
}

TEST_F(SelectionModes, SetsNamesAndEntityData) {
    ads_name ss, e0, e1, bogus{12345, 0}, empty;
    ASSERT_EQ(acedSSGet(L"_W", std::array<double, 3>{-1, -1, 0}.data(),
                        std::array<double, 3>{11, 41, 0}.data(), nullptr, ss),
              RTNORM);
    Adesk::Int32 n = 0;
    ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(acedSSName(ss, 0, e0), RTNORM);
    ASSERT_EQ(acedSSName(ss, 1, e1), RTNORM);
    EXPECT_EQ(acedSSName(ss, 2, e1), RTERROR);
    EXPECT_EQ(acedSSName(ss, -1, e1), RTERROR);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, e0), Acad::eOk);
    EXPECT_EQ(id, wall);
    EXPECT_EQ(acdbGetObjectId(id, bogus), Acad::eInvalidAdsName); // never a stray pointer
    EXPECT_EQ(acdbGetObjectId(id, ss), Acad::eInvalidAdsName);

    EXPECT_EQ(acedSSMemb(e1, ss), RTNORM);
    EXPECT_EQ(acedSSDel(e1, ss), RTNORM);
    EXPECT_EQ(acedSSDel(e1, ss), RTERROR);
    EXPECT_EQ(acedSSMemb(e1, ss), RTERROR);
    // Taken away and added again: once, at the end.
    ASSERT_EQ(acedSSAdd(e1, ss, ss), RTNORM);
    EXPECT_EQ(acedSSDel(e0, ss), RTNORM);
    ASSERT_EQ(acedSSAdd(e0, ss, ss), RTNORM);
    ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(SelectionSetIds(ss), (std::vector<AcDbObjectId>{locked, wall}));
    EXPECT_EQ(acedSSDel(e1, ss), RTNORM);
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, empty), RTNORM);
    ASSERT_EQ(acedSSAdd(e1, empty, empty), RTNORM);
    ASSERT_EQ(acedSSLength(empty, &n), RTNORM);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(acedSSFree(empty), RTNORM);
    EXPECT_EQ(acedSSFree(empty), RTERROR);
    EXPECT_EQ(acedSSLength(empty, &n), RTERROR);

    kx::RbPtr data(acdbEntGet(e0));
    ASSERT_TRUE(data);
    std::wstring type, layer;
    double x1 = 0;
    for (const resbuf* rb = data.get(); rb; rb = rb->rbnext) {
        if (rb->restype == -1) {
            EXPECT_TRUE(acdbNameEqual(rb->resval.rlname, e0));
        }
        if (rb->restype == 0)
            type = rb->resval.rstring;
        if (rb->restype == 8)
            layer = rb->resval.rstring;
        if (rb->restype == 11)
            x1 = rb->resval.rpoint[0];
    }
    EXPECT_EQ(type, L"LINE");
    EXPECT_EQ(layer, L"WALL");
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(acdbEntGet(bogus), nullptr);

    // Walking model space.
    ads_name cur, next;
    int count = 0;
    ASSERT_EQ(acdbEntNext(nullptr, cur), RTNORM);
    for (++count; acdbEntNext(cur, next) == RTNORM; ++count)
        acdbNameSet(next, cur);
    EXPECT_EQ(count, 5);
    acedSSFree(ss);
}

TEST_F(SelectionModes, EntSelPicksAsAUserWould) {
    CommandLineCapture cap;
    ads_name e;
    ads_point p;
    SetInputSource(MakeScriptSource({L"5,1", L"5,10", L"handle " + kx::PeekObject(locked)->handle().text(),
                                     L"nonsense", L"", L"*cancel*", L"k"}));
    ASSERT_EQ(acedEntSel(nullptr, e, p), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, e);
    EXPECT_EQ(id, wall);
    EXPECT_EQ(p[1], 1);
    EXPECT_EQ(acedEntSel(L"\n选择轴线:", e, p), RTERROR); // on a layer that is off
    ASSERT_EQ(acedEntSel(nullptr, e, p), RTNORM);
    acdbGetObjectId(id, e);
    EXPECT_EQ(id, locked);
    EXPECT_EQ(acedEntSel(nullptr, e, p), RTERROR); // "nonsense" is reported, "" ends it
    EXPECT_NE(cap.Text().find(L"*无效选择*"), std::wstring::npos);
    EXPECT_EQ(acedEntSel(nullptr, e, p), RTCAN);
    acedInitGet(0, L"Keep");
    EXPECT_EQ(acedEntSel(nullptr, e, p), RTKWORD);
}

TEST(SelectionGeometry, CrossingUsesRealGeometry) {
    Drawing d;
    const AcDbObjectId circle =
        d.Add(new AcDbCircle(AcGePoint3d(100, 100, 0), AcGeVector3d::kZAxis, 10), L"WALL");
    const AcDbObjectId line = d.Line(0, 100, 200, 100, L"WALL");
    const AcDbObjectId arc = d.Add(new AcDbArc(AcGePoint3d(300, 0, 0), 10, 0, 3.14159265358979), L"WALL");
    struct Case {
        ads_point a, b;
        std::set<AcDbObjectId> crossing, window;
    } cases[] = {
        {{108, 108, 0}, {112, 112, 0}, {}, {}},       // in the circle's box, off the circle
        {{105, 105, 0}, {112, 112, 0}, {circle}, {}}, // across the circle
        {{50, 90, 0}, {60, 110, 0}, {line}, {}},      // across the line, ends outside
        {{85, 85, 0}, {115, 115, 0}, {circle, line}, {circle}},
        {{295, -5, 0}, {305, -1, 0}, {}, {}},   // below the arc
        {{309, -1, 0}, {311, 1, 0}, {arc}, {}}, // on its end
        {{294, 4, 0}, {306, 6, 0}, {}, {}},     // inside the arc's box, under its curve
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Select(L"_C", c.a, c.b), c.crossing) << (&c - cases);
        EXPECT_EQ(Select(L"_W", c.b, c.a), c.window) << (&c - cases);
    }
}

TEST(SelectionGeometry, IndexGivesTheSameAnswersAsAScan) {
    Drawing d;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(0, 10000), len(-200, 200);
    for (int i = 0; i < 4000; ++i) {
        const double x = pos(rng), y = pos(rng);
        if (i % 3)
            d.Line(x, y, x + len(rng), y + len(rng), i % 7 ? L"WALL" : L"OFF");
        else
            d.Add(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 1 + std::fabs(len(rng)) / 4),
                  L"LOCKED");
    }
    const ads_point windows[][2] = {{{1000, 1000, 0}, {3000, 2500, 0}},
                                    {{5000, 0, 0}, {5100, 10000, 0}},
                                    {{-50, -50, 0}, {20000, 20000, 0}}};
    for (const auto& w : windows) {
        d.Line(30000, 30000, 30001, 30001, L"WALL");  // a change, outside every window
        const auto first = Select(L"_C", w[0], w[1]); // the drawing just changed: a scan
        EXPECT_FALSE(LastQueryUsedIndex());
        const auto second = Select(L"_C", w[0], w[1]); // stable now: the index is built
        EXPECT_TRUE(LastQueryUsedIndex());
        EXPECT_EQ(first, second);
        EXPECT_EQ(Select(L"_W", w[0], w[1]).size() <= first.size(), true);
    }
    // A new entity is found at once (by a scan), then by the rebuilt index.
    const AcDbObjectId added = d.Line(1500, 1500, 1600, 1600, L"WALL");
    EXPECT_TRUE(Select(L"_C", windows[0][0], windows[0][1]).count(added));
    EXPECT_FALSE(LastQueryUsedIndex());
    EXPECT_TRUE(Select(L"_C", windows[0][0], windows[0][1]).count(added));
    EXPECT_TRUE(LastQueryUsedIndex());
}

namespace {
AcDbObjectId Block(AcDbDatabase* db, const wchar_t* name, std::vector<AcDbEntity*> contents) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbBlockTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    for (AcDbEntity* e : contents) {
        EXPECT_EQ(rec->appendAcDbEntity(e), Acad::eOk);
        e->close();
    }
    rec->close();
    table->close();
    return id;
}
} // namespace

TEST(SelectionContent, TextsAndBlocksByFilter) {
    Drawing d;
    auto text = [&](const wchar_t* s, double x) {
        return d.Add(new AcDbText(AcGePoint3d(x, 0, 0), s, AcDbObjectId(), 10), L"WALL");
    };
    const AcDbObjectId kz1 = text(L"KZ1", 0), kz12 = text(L"KZ12", 100), lower = text(L"kz1", 200),
                       long4 = text(L"KZ1234", 300);
    auto* mtext = new AcDbMText;
    mtext->setLocation(AcGePoint3d(0, 100, 0));
    mtext->setTextHeight(10);
    mtext->setContents(L"KZ9");
    const AcDbObjectId mt = d.Add(mtext, L"WALL");
    const AcDbObjectId pillar = Block(d.Db(), L"Pillar-A",
                                      {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)),
                                       new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0))});
    const AcDbObjectId ref = d.Add(new AcDbBlockReference(AcGePoint3d(1000, 1000, 0), pillar), L"LOCKED");
    using Ids = std::set<AcDbObjectId>;

    kx::RbPtr numbered(acutBuildList(RTDXF0, L"TEXT", 1, L"KZ#,KZ##,KZ###", 8, L"wall", RTNONE));
    EXPECT_EQ(Select(L"_A", nullptr, nullptr, numbered.get()), (Ids{kz1, kz12}));
    kx::RbPtr anyText(acutBuildList(1, L"KZ*", RTNONE)); // group 1 only on texts
    EXPECT_EQ(Select(L"_A", nullptr, nullptr, anyText.get()), (Ids{kz1, kz12, long4, mt}));
    kx::RbPtr byBlock(acutBuildList(RTDXF0, L"INSERT", 2, L"pillar-*", RTNONE));
    EXPECT_EQ(Select(L"_A", nullptr, nullptr, byBlock.get()), Ids{ref});
    kx::RbPtr otherBlock(acutBuildList(2, L"Door", RTNONE));
    int rc = 0;
    Select(L"_A", nullptr, nullptr, otherBlock.get(), &rc);
    EXPECT_EQ(rc, RTERROR);

    // A block reference crosses by its contents, not its box.
    ZoomWindow(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 800, 0));
    const ads_point in0{1004, 999, 0}, in1{1005, 1001, 0}, off0{1007, 1007, 0}, off1{1008, 1008, 0};
    EXPECT_EQ(Select(L"_C", in0, in1), Ids{ref});
    EXPECT_EQ(Select(L"_C", off0, off1), Ids{});
    // A pick inside a text's box takes the text.
    EXPECT_EQ(Scripted(L":S", {L"205,5"}), Ids{lower});

    // The data list of a text, and its box.
    ads_name e;
    ASSERT_EQ(acdbGetAdsName(e, kz12), Acad::eOk);
    kx::RbPtr data(acdbEntGet(e));
    ads_point p1, p2;
    ASSERT_EQ(acedTextBox(data.get(), p1, p2), RTNORM);
    EXPECT_DOUBLE_EQ(p1[0], 0);
    EXPECT_DOUBLE_EQ(p2[0], 4 * 10 * 0.6);
    EXPECT_DOUBLE_EQ(p2[1], 10);
}

TEST(TextBox, FollowsTheMetricModel) {
    struct Case {
        resbuf* args;
        double x0, y0, x1, y1;
    } cases[] = {
        {acutBuildList(1, L"AB", 40, 10.0, RTNONE), 0, 0, 12, 10},
        {acutBuildList(1, L"墙体", 40, 10.0, RTNONE), 0, 0, 20, 10},
        {acutBuildList(1, L"墙A", 40, 10.0, 41, 2.0, RTNONE), 0, 0, 32, 10},
        {acutBuildList(1, L"%%c20", 40, 5.0, RTNONE), 0, 0, 9, 5}, // the diameter sign is one character
        // centred on the alignment point, still measured from the insertion point
        {acutBuildList(1, L"AB", 40, 10.0, 72, 1, 10, std::array<double, 3>{0, 0, 0}.data(), 11,
                       std::array<double, 3>{6, 0, 0}.data(), RTNONE),
         0, 0, 12, 10},
    };
    for (Case& c : cases) {
        kx::RbPtr owned(c.args);
        ads_point p1, p2;
        ASSERT_EQ(acedTextBox(owned.get(), p1, p2), RTNORM) << (&c - cases);
        EXPECT_NEAR(p1[0], c.x0, 1e-9) << (&c - cases);
        EXPECT_NEAR(p1[1], c.y0, 1e-9) << (&c - cases);
        EXPECT_NEAR(p2[0], c.x1, 1e-9) << (&c - cases);
        EXPECT_NEAR(p2[1], c.y1, 1e-9) << (&c - cases);
    }
    kx::RbPtr noText(acutBuildList(40, 1.0, RTNONE));
    ads_point p1, p2;
    EXPECT_EQ(acedTextBox(noText.get(), p1, p2), RTERROR);
}

// A multiline text's list: 41 is its reference width and 71 its attachment,
// not a width factor and mirroring flags.
TEST(TextBox, MultilineTextsTakeTheirFrameAndAttachment) {
    const double pitch = 10 * 5.0 / 3.0; // between the baselines of 10 high lines
    struct Case {
        const char* name;
        resbuf* args;
        double x0, y0, x1, y1;
    } cases[] = {
        {"top left", acutBuildList(RTDXF0, L"MTEXT", 1, L"AB", 40, 10.0, 41, 0.0, 71, 1, RTNONE), 0, -10, 12,
         0},
        {"bottom left", acutBuildList(RTDXF0, L"MTEXT", 1, L"AB", 40, 10.0, 41, 0.0, 71, 7, RTNONE), 0, 0, 12,
         10},
        {"middle centre", acutBuildList(RTDXF0, L"MTEXT", 1, L"AB", 40, 10.0, 71, 5, RTNONE), -6, -5, 6, 5},
        {"top right of a frame 100 wide",
         acutBuildList(RTDXF0, L"MTEXT", 1, L"AB", 40, 10.0, 41, 100.0, 71, 3, RTNONE), -12, -10, 0, 0},
        {"two paragraphs", acutBuildList(RTDXF0, L"MTEXT", 1, L"AB\\PCDE", 40, 10.0, 71, 1, RTNONE), 0,
         -10 - pitch, 18, 0},
        {"contents in chunks",
         acutBuildList(100, L"AcDbMText", 3, L"A", 3, L"B", 1, L"C", 40, 10.0, 71, 1, RTNONE), 0, -10, 18, 0},
        {"shows nothing: the top left of its empty frame, 10 high",
         acutBuildList(RTDXF0, L"MTEXT", 1, L"", 40, 10.0, 71, 9, RTNONE), 0, 10, 0, 10},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        kx::RbPtr owned(c.args);
        ads_point p1, p2;
        ASSERT_EQ(acedTextBox(owned.get(), p1, p2), RTNORM);
        EXPECT_NEAR(p1[0], c.x0, 1e-9);
        EXPECT_NEAR(p1[1], c.y0, 1e-9);
        EXPECT_NEAR(p2[0], c.x1, 1e-9);
        EXPECT_NEAR(p2[1], c.y1, 1e-9);
    }
    kx::RbPtr noContents(acutBuildList(RTDXF0, L"MTEXT", 40, 10.0, RTNONE));
    ads_point p1, p2;
    EXPECT_EQ(acedTextBox(noContents.get(), p1, p2), RTERROR);
}
