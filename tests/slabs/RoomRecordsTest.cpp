// The steps of the room run on records made in code: the name filter, the
// records of a run, and the assignment of areas to the texts.
#include "slabs/TransRoomManage.h"
#include "slabs/TransRoomDlg.h"

#include "base/Utf.h"
#include "services/TextData.h"
#include "suite/CadBaseLib/GeLoopArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A room-name text as the gatherer makes it: its box one height high and as
// long as its characters.
CTextAndLinkLine* Label(const wchar_t* s, double x, double y, double h = 300) {
    auto* t = new CTextAndLinkLine();
    t->strText = s;
    t->dHeight = h;
    t->ptPosition = AcGePoint3d(x, y, 0);
    t->extents =
        AcDbExtents(AcGePoint3d(x, y, 0), AcGePoint3d(x + h * static_cast<double>(wcslen(s)), y + h, 0));
    t->bValid = true;
    return t;
}

// The same with a leader from beside the text to the point.
CTextAndLinkLine* LabelWithLeader(const wchar_t* s, double x, double y, const AcGePoint3d& to) {
    CTextAndLinkLine* t = Label(s, x, y);
    t->pLinkLine = new LinkLine();
    t->pLinkLine->ptStart = AcGePoint3d(x - 50, y, 0);
    t->pLinkLine->ptEnd = to;
    t->arrLinkPoints.append(t->pLinkLine->ptStart);
    t->arrLinkPoints.append(to);
    return t;
}

CGeLoopArea Rect(double x0, double y0, double x1, double y1) {
    CGeLoopArea a;
    a.AddVertex(AcGePoint3d(x0, y0, 0));
    a.AddVertex(AcGePoint3d(x1, y0, 0));
    a.AddVertex(AcGePoint3d(x1, y1, 0));
    a.AddVertex(AcGePoint3d(x0, y1, 0));
    return a;
}

std::vector<std::wstring> Strings(const KxArray<CTextAndLinkLine*>& texts) {
    std::vector<std::wstring> out;
    for (const CTextAndLinkLine* t : texts)
        out.push_back(t->strText.str());
    return out;
}

// Each record as "name(id):text count/area count".
std::vector<std::wstring> Describe(const RoomRecordList& records) {
    std::vector<std::wstring> out;
    for (const RoomRecord* r : records)
        out.push_back(r->strName.str() + L"(" + std::to_wstring(r->nComId) + L"):" +
                      std::to_wstring(r->arrTexts.length()) + L"/" + std::to_wstring(r->arrAreas.length()));
    return out;
}

TEST(RoomNameFilter, StarsAndSemicolonsAreTheOnlyRulesAndTheWholeNameMustMatch) {
    struct Case {
        const wchar_t* filter;
        const wchar_t* name;
        bool matches;
    };
    const Case cases[] = {
        {CTransRoomDlg::kDefaultMatch, L"主卧室", true},
        {CTransRoomDlg::kDefaultMatch, L"客厅", true},
        {CTransRoomDlg::kDefaultMatch, L"阳台", false},
        {CTransRoomDlg::kDefaultMatch, L"卧室1", false}, // a whole match
        {L"客厅(1)", L"客厅(1)", true},                  // brackets stand for themselves
        {L"客厅(1)", L"客厅1", false},
        {L"[厨房", L"[厨房", true}, // no broken pattern
        {L"[厨房", L"厨房", false},
        {L"A.1", L"A.1", true},
        {L"A.1", L"AB1", false},
        {L"卫生间+", L"卫生间+", true},
        {L"*室;;", L"卧室", true}, // trailing separators go
        {L"*室;;", L"", false},    // and leave no empty alternative
        {L"*室;*厅", L"室厅", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(std::wstring(c.filter) + L" / " + c.name));
        KxArray<CTextAndLinkLine*> texts;
        texts.append(Label(c.name, 0, 0));
        CTransRoomManage::FilterTexts(texts, c.filter, L"");
        EXPECT_EQ(texts.length() == 1, c.matches);
        texts.DeleteAll();
    }
    EXPECT_EQ(CTransRoomManage::MakeFilterPattern(L"*室;*厅;"), CString(L".*室|.*厅"));
}

TEST(RoomNameFilter, MatchKeepsThenExcludeRemovesInTheOrderOfTheTexts) {
    KxArray<CTextAndLinkLine*> texts;
    for (const wchar_t* s : {L"主卧室", L"阳台", L"客厅", L"设备间", L"次卧室"})
        texts.append(Label(s, 0, 0));
    CTransRoomManage::FilterTexts(texts, L"*室;*厅;*间", L"设备*;次*");
    EXPECT_EQ(Strings(texts), (std::vector<std::wstring>{L"主卧室", L"客厅"}));
    // Empty texts filter nothing.
    CTransRoomManage::FilterTexts(texts, L"", L"");
    EXPECT_EQ(texts.length(), 2);
    texts.DeleteAll();
}

TEST(RoomRecords, FloorTypesComeFirstInTheProjectsOrderThenNewNamesAsTheyFirstOccur) {
    CUIntArray ids;
    CStringArray names;
    ids.Add(7);
    names.Add(L"厨房");
    ids.Add(9);
    names.Add(L"Hall");
    ids.Add(12);
    names.Add(L"储藏室"); // no text: no record

    struct Case {
        const char* what;
        bool onlyDefined;
        bool withTypes;
        std::vector<std::wstring> records;
        int textsLeft;
    };
    const Case cases[] = {
        {"new names too",
         false,
         true,
         {L"厨房(7):2/0", L"Hall(9):1/0", L"卧室(0):2/0", L"hall(0):1/0", L"书房(0):1/0"},
         7},
        {"only defined rooms", true, true, {L"厨房(7):2/0", L"Hall(9):1/0"}, 3},
        {"only defined rooms, none on the floor", true, false, {}, 0},
        {"no room types",
         false,
         false,
         {L"卧室(0):2/0", L"厨房(0):2/0", L"hall(0):1/0", L"Hall(0):1/0", L"书房(0):1/0"},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxArray<CTextAndLinkLine*> texts;
        for (const wchar_t* s : {L"卧室", L"厨房", L"hall", L"Hall", L"卧室", L"书房", L"厨房"})
            texts.append(Label(s, 0, 0));
        RoomRecordList records;
        CTransRoomManage::MakeRecords(records, texts, c.onlyDefined, c.withTypes ? ids : CUIntArray(),
                                      c.withTypes ? names : CStringArray());
        EXPECT_EQ(Describe(records), c.records);
        EXPECT_EQ(texts.length(), c.textsLeft);
        for (const RoomRecord* r : records)
            for (const CTextAndLinkLine* t : r->arrTexts)
                EXPECT_EQ(t->strText, r->strName); // exact, letter case counting
        texts.DeleteAll();
    }
}

TEST(RoomAreas, ThePositionDecidesAndTheFirstTextProcessedTakesAnArea) {
    // Three rooms side by side, and a fourth inside the first (a shaft).
    CGeLoopArea areas[] = {Rect(0, 0, 4000, 4000), Rect(4000, 0, 8000, 4000), Rect(8000, 0, 12000, 4000),
                           Rect(1000, 1000, 2000, 2000)};
    KxArray<CGeLoopArea*> areaList;
    for (CGeLoopArea& a : areas)
        areaList.append(&a);

    RoomTextList texts;
    // Records are processed from the last to the first: 客厅 before 卧室.
    texts.append(Label(L"卧室", 1500, 1500)); // in room 0 and in the shaft
    texts.append(Label(L"卧室", 5000, 2000)); // in room 1, but 客厅 comes first there
    texts.append(Label(L"客厅", 6000, 2000)); // room 1
    texts.append(
        LabelWithLeader(L"卫生间", 9000, 5000, AcGePoint3d(10000, 2000, 0))); // above, leader in room 2
    texts.append(Label(L"客厅", 20000, 2000));                                // outside every room
    RoomRecordList records;
    CTransRoomManage::MakeRecords(records, texts, false, CUIntArray(), CStringArray());
    ASSERT_EQ(Describe(records),
              (std::vector<std::wstring>{L"卧室(0):2/0", L"客厅(0):2/0", L"卫生间(0):1/0"}));

    CTransRoomManage::AssignAreas(records, areaList);
    // 卧室 keeps the text that took room 0 and the shaft; 客厅 the one in room 1;
    // 卫生间's leader widened its box but its position lies in no room.
    EXPECT_EQ(Describe(records), (std::vector<std::wstring>{L"卧室(0):1/2", L"客厅(0):1/1"}));
    EXPECT_EQ(records[0]->arrAreas[0], &areas[0]);
    EXPECT_EQ(records[0]->arrAreas[1], &areas[3]);
    EXPECT_EQ(records[1]->arrAreas[0], &areas[1]);
    EXPECT_EQ(records[1]->arrTexts[0]->ptPosition.x, 6000);
}

TEST(RoomAreas, ALeaderWidensTheBoxTestedFirstButTheAreaMustHoldThePosition) {
    // A long room whose box reaches the text's box only through the leader:
    // without the leader the box test alone rules it out.
    CGeLoopArea room = Rect(0, 0, 4000, 4000);
    KxArray<CGeLoopArea*> areas;
    areas.append(&room);
    struct Case {
        const char* what;
        CTextAndLinkLine* text;
        int areasTaken;
    };
    const Case cases[] = {
        {"inside", Label(L"客厅", 2000, 2000), 1},
        {"on the outline", Label(L"客厅", 4000, 2000), 1},
        {"just outside", Label(L"客厅", 4000.5, 2000), 0},
        {"outside with a leader in", LabelWithLeader(L"客厅", 6000, 2000, AcGePoint3d(2000, 2000, 0)), 0},
        {"no valid box",
         [] {
             CTextAndLinkLine* t = Label(L"客厅", 2000, 2000);
             t->bValid = false;
             return t;
         }(),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomTextList texts;
        texts.append(c.text);
        RoomRecordList records;
        CTransRoomManage::MakeRecords(records, texts, false, CUIntArray(), CStringArray());
        CTransRoomManage::AssignAreas(records, areas);
        EXPECT_EQ(records.length(), c.areasTaken);
        if (c.areasTaken) {
            EXPECT_EQ(records[0]->arrAreas.length(), c.areasTaken);
        }
    }
}

} // namespace
