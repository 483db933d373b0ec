// The beam manager and its dialog 232 in process: the identifier table the
// recognition is handed on floors above and below the base floor, the rules
// built from its rows, and the settings the dialog reads and writes in the
// project's "PublicGJ.ini".
#include "beams/GirderRecManage.h"
#include "beams/GirderRecognise.h"
#include "beams/GirderSymbolManage.h"
#include "beams/GirderTransDlg.h"

#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "tests/fixtures/beams/BeamPlan.h"
#include "mfc/Resource.h"
#include "services/TcxxRecords.h"
#include "suite/GridCtrlLib/GridCtrl.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "suite/RegexLib/KxRegex.h"
#include "tests/support/Drawing.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kx::services::TcxxRecords;

// Keeps the order of the table and the identifiers as written, with an @ in front if there is one,
// since the tests check both.
std::vector<std::wstring> Identifiers(const KxArray<SymbolTypeParam*>& table) {
    std::vector<std::wstring> out;
    for (const SymbolTypeParam* row : table)
        out.push_back(row->strSymbol.str());
    return out;
}

TEST(BeamRules, RowsBecomeRulesTrimmedWithTheirMarkAndEmptyOnesSkipped) {
    struct Case {
        const wchar_t* identifier;
        const wchar_t* pattern; // null: no rule
    };
    // Spaces are trimmed before the mark is looked for, so an @ after a blank still counts, and
    // any further @ is dropped with the first. What remains empty gives no rule. In the pattern,
    // group 1 is the name, and it ends before a parenthesis, a bar or a space.
    const Case cases[] = {
        {L"KL", L"(.*?KL.*?)[(| ].*"},
        {L"  KL ", L"(.*?KL.*?)[(| ].*"},
        {L"@KL", L"(KL.*?)[(| ].*"},
        {L"@@KL", L"(KL.*?)[(| ].*"},
        {L" @KL", L"(KL.*?)[(| ].*"},
        {L"", nullptr},
        {L"   ", nullptr},
        {L"@", nullptr},
        {L"@@", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.identifier));
        // The row lives on the stack and the table merely points to it, so the table must not
        // delete its entries here.
        SymbolTypeParam row;
        row.nType = 101;
        row.strName = L"楼层框架梁";
        row.strSymbol = c.identifier;
        KxArray<SymbolTypeParam*> table;
        table.append(&row);
        KxArray<GJSymbolTypeParam> rules;
        CGirderRecognise::ToPatternTable(table, rules);
        if (!c.pattern) {
            EXPECT_EQ(rules.length(), 0);
            continue;
        }
        ASSERT_EQ(rules.length(), 1);
        EXPECT_EQ(rules[0].strRegex, CString(c.pattern));
        EXPECT_EQ(rules[0].nType, 101);
        EXPECT_EQ(rules[0].strName, CString(L"楼层框架梁"));
    }
}

TEST(BeamRules, AnOpeningIdentifierTakesOnlyLabelsThatBeginWithIt) {
    SymbolTypeParam anywhere, opening;
    anywhere.nType = opening.nType = 101;
    anywhere.strSymbol = L"KL";
    opening.strSymbol = L"@KL";
    KxArray<SymbolTypeParam*> table;
    table.append(&anywhere);
    // The order of the rows becomes the order of the rules, and the loop below counts on it: rule
    // 0 finds the identifier anywhere, rule 1 only at the start.
    table.append(&opening);
    KxArray<GJSymbolTypeParam> rules;
    CGirderRecognise::ToPatternTable(table, rules);
    ASSERT_EQ(rules.length(), 2);
    struct Case {
        const wchar_t* label;
        const wchar_t* anywhere; // group 1, or null
        const wchar_t* opening;
    };
    const Case cases[] = {
        {L"KL1(2) 300x600", L"KL1", L"KL1"},
        {L"WKL1 300x600", L"WKL1", nullptr},
        {L"  KL2（1） 300x600", L"KL2", L"KL2"},
        {L"L3 250x500", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.label));
        // The patterns know only the plain parenthesis and start at the first character. The third
        // label has leading blanks and a full-width parenthesis, so its name comes out as KL2 only
        // because the text is normalised first.
        const CString text = CGirderSymbolManage::NormaliseForRules(c.label);
        for (int i = 0; i < 2; ++i) {
            const wchar_t* want = i == 0 ? c.anywhere : c.opening;
            CKxWhat what;
            // The whole text must match, not a part of it. That is what keeps the opening rule off
            // WKL1, whose KL starts at the second character.
            const bool matched = CKxRegex::matchWhole(rules[i].strRegex, text, what) != 0;
            EXPECT_EQ(matched, want != nullptr) << i;
            // The groups are read only after a match; a match that was not wanted has already
            // failed the expectation above.
            if (matched && want) {
                EXPECT_EQ(what.str(1), CString(want)) << i;
            }
        }
    }
}

TEST(BeamTypeTable, TheBuiltInRowsAndTheFoundationCodes) {
    CGirderRecManage& manager = *CGirderRecManage::Instance();
    const KxArray<SymbolTypeParam*>& all = manager.GetAllTypes();
    // An assertion, since rows are accessed by index below. The order of the rows matters as well,
    // because rules are tried in table order: WKL stands before KL, and the bare L, which many
    // labels contain, comes last.
    ASSERT_EQ(all.length(), 10);
    EXPECT_EQ(Identifiers(all), (std::vector<std::wstring>{L"DKL", L"JZL", L"JLL", L"WKL", L"KL", L"XL",
                                                           L"KBL", L"LLK", L"LL", L"L"}));
    // KL and XL are both floor frame beams.
    for (int i : {4, 5}) {
        EXPECT_EQ(all[i]->nType, 101);
        EXPECT_EQ(all[i]->strName, CString(L"楼层框架梁"));
        EXPECT_EQ(all[i]->strSubType, CString(L"111"));
    }
    EXPECT_EQ(all[0]->strSubType, CString(L"134"));
    // The ten rows less the three foundation ones, whose type codes are checked below.
    EXPECT_EQ(manager.GetOrdinaryTypes().length(), 7);
    for (const SymbolTypeParam* row : manager.GetOrdinaryTypes())
        EXPECT_FALSE(CGirderRecManage::IsJcGirder(row->nType)) << kx::ToUtf8(row->strSymbol.str());
    for (int code : {104, 107, 113})
        EXPECT_TRUE(CGirderRecManage::IsJcGirder(code));
    for (int code : {101, 102, 111, 0})
        EXPECT_FALSE(CGirderRecManage::IsJcGirder(code));
    EXPECT_EQ(manager.GetMode(), 1);
}

class BeamManager : public ::testing::Test {
protected:
    // The folder is registered before any test body runs, so that the dialogs can find their
    // resources.
    void SetUp() override { kx::mfc::RegisterResourceFolder(KX_PRODUCT_RESOURCES); }
    // Removes the input source the test's scripts have set, so that steps left over cannot answer
    // a dialog of the next test.
    void TearDown() override { kx::ed::SetInputSource(nullptr); }

    // A basement floor "-1" below the project's first floor; its id.
    static int AddBasement() {
        // The first call fills up and down with the ids of the new floors, and the calls after it
        // use them. The chain of conditions stops at the first failure, so no id is read unless
        // the first call succeeded. Any failure gives 0, which the tests refuse with a check for
        // an id above 0.
        CUIntArray up, down;
        CStringArray namesUp, namesDown;
        namesUp.Add(L"1");
        namesDown.Add(L"-1");
        CProject_FloorRegister reg;
        if (!reg.Reg_FloorLcmc(namesUp, namesDown, up, down) ||
            !reg.Reg_FloorInfo(static_cast<int>(up[0]), 0, 3000, L"") ||
            !reg.Reg_FloorInfo(static_cast<int>(down[0]), -3000, 3000, L"") || !reg.FinishRegFloorInfo())
            return 0;
        return static_cast<int>(down[0]);
    }

    // Members are built in this order and destroyed in reverse, so the project is there before the
    // drawing and outlives it.
    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
};

// One case, since the manager lives as long as the module: the rows move
// with the floor, and a cancelled dialog leaves what its reading set.
TEST_F(BeamManager, FoundationRowsLeaveAboveTheBaseFloorAndComeBackInFrontBelowIt) {
    CGirderRecManage& manager = *CGirderRecManage::Instance();
    const int basement = AddBasement();
    ASSERT_GT(basement, 0);
    // The first half of the test needs a floor above the base floor to start from; without it the
    // foundation rows would not leave.
    ASSERT_FALSE(
        CProjectAccess_FloorTable::IsUnderBaseFloor(CVNComponentManager::Instance()->GetCurFloorID()));

    // The script answers the next dialog. Cancel makes GetRecParams return false, but the rows
    // have been sorted for the floor by then, as the checks that follow show.
    kxtest::Script({L"cancel"});
    EXPECT_FALSE(manager.GetRecParams());
    const std::vector<std::wstring> seven = {L"WKL", L"KL", L"XL", L"KBL", L"LLK", L"LL", L"L"};
    EXPECT_EQ(Identifiers(manager.GetSymbolParams()), seven);
    EXPECT_EQ(Identifiers(manager.GetParkedRows()), (std::vector<std::wstring>{L"DKL", L"JZL", L"JLL"}));
    // No settings yet: unlabelled beams are converted from now on, even
    // though the dialog was cancelled; the numbers stay.
    EXPECT_EQ(manager.GetKeepUnlabelled(), 1);
    EXPECT_EQ(manager.GetDefaultHeight(), 650);
    EXPECT_EQ(manager.GetMergeDist(), 1000);
    EXPECT_DOUBLE_EQ(manager.GetJPAngle(), 0.5);

    // Preparing again on the same floor parks nothing twice.
    kxtest::Script({L"cancel"});
    EXPECT_FALSE(manager.GetRecParams());
    EXPECT_EQ(Identifiers(manager.GetSymbolParams()), seven);
    EXPECT_EQ(manager.GetParkedRows().length(), 3);

    // Stored settings: the reading sets the creator's height and clears its
    // flag; the stored numbers reach it only on "转化".
    ASSERT_TRUE(TcxxRecords::Save(CGirderTransDlg::kSettingsName, {{L"Text", L"BEAM-TXT|"},
                                                                   {L"Line", L"BEAM|"},
                                                                   {L"LenWin", L"600|150|900|"},
                                                                   {L"TransNoSbl", L"1|800|"}}));
    // Changing the floor moves no rows by itself. They return when the parameters are next asked
    // for, and they return in front, so that DKL is tried before KL, which would match the same
    // label.
    ASSERT_TRUE(CVNComponentManager::Instance()->SetCurFloorID(basement));
    kxtest::Script({L"cancel"});
    EXPECT_FALSE(manager.GetRecParams());
    EXPECT_EQ(Identifiers(manager.GetSymbolParams()),
              (std::vector<std::wstring>{L"DKL", L"JZL", L"JLL", L"WKL", L"KL", L"XL", L"KBL", L"LLK", L"LL",
                                         L"L"}));
    EXPECT_EQ(manager.GetParkedRows().length(), 0);
    // The stored record says 1 and 800. After a cancel the flag is 0 and the height 800, while the
    // merge distance and least width still have their old values, not the stored 600 and 150.
    EXPECT_EQ(manager.GetKeepUnlabelled(), 0);
    EXPECT_EQ(manager.GetDefaultHeight(), 800);
    EXPECT_EQ(manager.GetMergeDist(), 1000);
    EXPECT_EQ(manager.GetMinWidth(), 100);

    // Confirmed, the dialog's values are the manager's.
    kxtest::Script({L"ok"});
    // LenWin holds merge distance, least width and greatest width in that order, so 600, 150 and
    // 900 now arrive, together with the stored flag.
    EXPECT_TRUE(manager.GetRecParams());
    EXPECT_EQ(manager.GetKeepUnlabelled(), 1);
    EXPECT_EQ(manager.GetMergeDist(), 600);
    EXPECT_EQ(manager.GetMinWidth(), 150);
    EXPECT_EQ(manager.GetMaxWidth(), 900);
    EXPECT_EQ(manager.GetDefaultHeight(), 800);
    EXPECT_EQ(Identifiers(manager.GetSymbolParams()).size(), 10u);

    // Back on the first floor they leave again, and stay aside until unload,
    // which deletes them with the tables.
    ASSERT_TRUE(CVNComponentManager::Instance()->SetCurFloorID(1));
    kxtest::Script({L"cancel"});
    EXPECT_FALSE(manager.GetRecParams());
    EXPECT_EQ(Identifiers(manager.GetSymbolParams()), seven);
    EXPECT_EQ(Identifiers(manager.GetParkedRows()), (std::vector<std::wstring>{L"DKL", L"JZL", L"JLL"}));
}

// What recognition is handed: a foundation label is a foundation beam below
// the base floor only; above it the next rule that matches takes it.
TEST_F(BeamManager, TheConversionTypesFoundationLabelsOnlyBelowTheBaseFloor) {
    using kxtest::beams::kOriginX, kxtest::beams::kOriginY;
    kxtest::beams::AddPlanLayers(drawing);
    // Two edges 300 apart and 6000 long make one beam, as wide as its label says. The label stands
    // 400 above the axis.
    for (double y : {150.0, -150.0})
        drawing.Line(kOriginX, kOriginY + y, kOriginX + 6000, kOriginY + y, kxtest::beams::kEdgeLayer);
    drawing.Text(kOriginX + 2000, kOriginY + 400, L"DKL1 300x600", kxtest::beams::kLabelLayer);
    ASSERT_TRUE(TcxxRecords::Save(CGirderTransDlg::kSettingsName, {{L"Text", L"BEAM-TXT|"},
                                                                   {L"Line", L"BEAM|"},
                                                                   {L"LenWin", L"1000|100|1200|"},
                                                                   {L"TransNoSbl", L"0|650|"}}));
    const int basement = AddBasement();
    ASSERT_GT(basement, 0);
    // Lists the name and type of each beam in the model space. Other entities do not open as a
    // beam and are skipped, and sorting makes the result independent of the order in which the
    // beams were created.
    auto beams = [&] {
        std::vector<std::string> out;
        for (const AcDbObjectId& id : drawing.ModelSpaceIds()) {
            kxtest::ReadOpen<CKxAcLiang> beam(id);
            if (beam)
                out.push_back(kx::ToUtf8(beam->GetComName().GetString()) + " " +
                              std::to_string(beam->GetComType()));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // Button 1 is IDOK, so the dialog is accepted with the stored settings. The layers it needs
    // were saved above.
    kxtest::Script({L"click 1"});
    CGirderRecManage::Instance()->DoTrans();
    // Above the base floor the DKL row is set aside. WKL does not match, and the rule for KL,
    // which may stand anywhere, takes DKL1 as type 101.
    EXPECT_EQ(beams(), (std::vector<std::string>{"DKL1 101"}));
    ASSERT_TRUE(CVNComponentManager::Instance()->SetCurFloorID(basement));
    kxtest::Script({L"click 1"});
    CGirderRecManage::Instance()->DoTrans();
    // Below the base floor the DKL row is back in front and gives 113. The beam of the first
    // conversion is still in the drawing, so both are listed.
    EXPECT_EQ(beams(), (std::vector<std::string>{"DKL1 101", "DKL1 113"}));
    CDataAccess::Release();
}

// The dialog over slots of its own, on the records a case stores first.
class BeamSettings : public ::testing::Test {
protected:
    void SetUp() override {
        kx::mfc::RegisterResourceFolder(KX_PRODUCT_RESOURCES);
        // The identifier dialog contains a grid, whose window class has to exist before the dialog
        // is created. If this assertion fails, GoogleTest does not run the test body.
        ASSERT_TRUE(CVGridCtrl::RegisterWindowClass());
    }
    void TearDown() override {
        kx::ed::SetInputSource(nullptr);
        table.DeleteAll();
    }
    // Runs the dialog once over the fixture's members and returns how it was closed. The dialog
    // gets their addresses, so what it reads or confirms is found in them afterwards and is also
    // what the next run in the same test starts from. The script must be set before DoModal, which
    // returns only when the dialog is closed.
    int Run(std::vector<std::wstring> script, bool withAngle = true) {
        CGirderTransDlg dialog;
        dialog.SetSymbolParams(&table);
        dialog.SetTypeList(&CGirderRecManage::Instance()->GetOrdinaryTypes());
        dialog.SetData(&labels, &edges, &selection, &convert, &merge, &maxWidth, &minWidth, &height);
        if (withAngle)
            dialog.SetJPAngle(&angle);
        kxtest::Script(std::move(script));
        return dialog.DoModal();
    }
    void Row(int code, const wchar_t* name, const wchar_t* identifier) {
        // Allocated here and owned by the table; TearDown, or a test that replaces the rows,
        // deletes it.
        auto* row = new SymbolTypeParam();
        row->nType = code;
        row->strName = name;
        row->strSymbol = identifier;
        table.append(row);
    }
    static void Store(const wchar_t* name, const std::vector<std::pair<const wchar_t*, CString>>& values) {
        // Filled completely before the second loop takes addresses of its elements. Adding to it
        // afterwards could move them and leave the records pointing at freed memory.
        std::vector<TcxxData> data;
        for (const auto& [type, value] : values)
            data.push_back({type, value});
        TcxxDataArray records;
        for (TcxxData& d : data)
            records.Add(&d);
        // With no values nothing is written, so that a case can stand for a project that never had
        // the record.
        if (!data.empty()) {
            EXPECT_TRUE(CPickUpManage::Save(records, name));
        }
    }
    // Gives each record as type=value in stored order. The closing bar of a value is not part of
    // what is read back: "BEAM-TXT|" returns as "BEAM-TXT".
    static std::vector<std::wstring> Stored(const wchar_t* name) {
        const TcxxRecords records(name);
        std::vector<std::wstring> out;
        for (int i = 0; i < records.Count(); ++i)
            out.push_back(records.At(i).strType.str() + L"=" + records.At(i).strValue.str());
        return out;
    }

    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    KxArray<SymbolTypeParam*> table;
    CPickUpManage labels{CString()}, edges{CString()};
    CRecogniseSelSet selection;
    // The height of 999 is none of the values the dialog falls back to or the cases store, so a
    // height that was never set can be told from one that was.
    int convert = 0, merge = 1000, maxWidth = 1200, minWidth = 100, height = 999;
    double angle = 0.5;
};

TEST_F(BeamSettings, StoredRecordsAreReadAsEarlierFilesHoldThem) {
    struct Case {
        const char* name;
        std::vector<std::pair<const wchar_t*, CString>> settings; // "VNZHL"
        std::vector<std::pair<const wchar_t*, CString>> symbols;  // "VNLiangSBSZ"
        int convert, height;
        std::vector<std::wstring> identifiers;
        double angle;
    };
    // The position of a symbol record decides whether it is read: LIANGALL counts when another
    // record follows it, LJPANGLE when one stands before it. LIANGALL holds rows of code, name and
    // identifier, divided by bars. In the fourth case its two rows replace KL with L and @WKL, and
    // the angle becomes 1.5.
    const Case cases[] = {
        {"no record: unlabelled beams are converted", {}, {}, 1, 999, {L"KL"}, 0.5},
        {"TransNoSbl without fields: off and 650", {{L"TransNoSbl", L""}}, {}, 0, 650, {L"KL"}, 0.5},
        {"TransNoSbl with fields: the creator's flag cleared, its height set",
         {{L"TransNoSbl", L"1|700|"}},
         {},
         0,
         700,
         {L"KL"},
         0.5},
        {"LIANGALL as the last record is not read",
         {},
         {{L"LIANGALL", L"102,次梁,L|"}},
         1,
         999,
         {L"KL"},
         0.5},
        {"LIANGALL before LJPANGLE replaces the table; the angle is read",
         {},
         {{L"LIANGALL", L"102,次梁,L|101,屋面框架梁,@WKL|"}, {L"LJPANGLE", L"1.5"}},
         1,
         999,
         {L"L", L"@WKL"},
         1.5},
        {"LJPANGLE first is not read, nor LIANGALL last",
         {},
         {{L"LJPANGLE", L"2"}, {L"LIANGALL", L"102,次梁,L|"}},
         1,
         999,
         {L"KL"},
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slots are set back for each case, as reading changes them even when the dialog is
        // cancelled.
        table.DeleteAll();
        Row(101, L"楼层框架梁", L"KL");
        convert = 0;
        height = 999;
        angle = 0.5;
        // Emptied by hand, because Store writes nothing for a case without records and those of
        // the case before would otherwise be read.
        kxtest::WriteFile(kxtest::ScratchDir() / "project" / "PublicGJ.ini", "");
        Store(CGirderTransDlg::kSettingsName, c.settings);
        Store(CGirderTransDlg::kSymbolsName, c.symbols);
        // Cancelled, so that whatever has changed below was set by the reading and not by a
        // confirmation.
        EXPECT_EQ(Run({L"cancel"}), IDCANCEL);
        EXPECT_EQ(convert, c.convert);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(Identifiers(table), c.identifiers);
        EXPECT_DOUBLE_EQ(angle, c.angle);
    }
}

TEST_F(BeamSettings, ConvertSavesTheChoicesInOrderAndTheNextDialogReadsThemBack) {
    Row(101, L"楼层框架梁", L"KL");
    Row(0, L"", L"XX"); // not valid: kept, not listed
    ASSERT_TRUE(
        TcxxRecords::Save(CGirderTransDlg::kSettingsName, {{L"Text", L"BEAM-TXT|"}, {L"Line", L"BEAM|"}}));
    {
        // The inner block ends this capture before the second one begins, so each holds only the
        // output of its own dialog.
        kx::ed::CommandLineCapture first;
        EXPECT_EQ(Run({L"show", L"text 241 \"600\"", L"text 253 \"150\"", L"text 252 \"900\"", L"click 317",
                       L"text 318 \"700\"", L"ok"}),
                  IDOK);
        // Control 241 takes the merge distance, 253 the least and 252 the greatest width, and 318
        // the height. The saved LenWin lists them as merge, least, greatest, so 600, 150 and 900.
        const std::string shown = kx::ToUtf8(first.Text());
        EXPECT_NE(shown.find("\"楼层框架梁: KL\""), std::string::npos) << shown;
        EXPECT_EQ(shown.find("XX"), std::string::npos) << shown;
    }
    EXPECT_EQ(Stored(CGirderTransDlg::kSettingsName),
              (std::vector<std::wstring>{L"Text=BEAM-TXT", L"Line=BEAM", L"LenWin=600|150|900",
                                         L"TransNoSbl=1|700"}));
    EXPECT_EQ(merge, 600);
    EXPECT_EQ(minWidth, 150);
    EXPECT_EQ(maxWidth, 900);
    EXPECT_EQ(height, 700);
    EXPECT_EQ(convert, 1);

    // The identifier table from dialog 229, with the angle, saved on its OK.
    EXPECT_EQ(Run({L"click 314", L"cell 205 0 2 \"@KL\"", L"text 254 \"1.5\"", L"ok", L"cancel"}), IDCANCEL);
    EXPECT_EQ(Stored(CGirderTransDlg::kSymbolsName),
              (std::vector<std::wstring>{L"LIANGALL=101,楼层框架梁,@KL", L"LJPANGLE=1.5"}));
    // The creator takes the angle on "转化" only.
    EXPECT_DOUBLE_EQ(angle, 0.5);

    // Read back by a dialog that starts from other values.
    table.DeleteAll();
    Row(102, L"次梁", L"L");
    // The row, the merge distance and the angle are set to values that differ from the stored
    // ones, so finding 600, 1.5 and @KL afterwards proves that they came from the records.
    merge = 1;
    angle = 0.5;
    kx::ed::CommandLineCapture out;
    EXPECT_EQ(Run({L"show", L"ok"}), IDOK);
    EXPECT_EQ(Identifiers(table), (std::vector<std::wstring>{L"@KL"}));
    EXPECT_EQ(merge, 600);
    EXPECT_DOUBLE_EQ(angle, 1.5);
    const std::string shown = kx::ToUtf8(out.Text());
    EXPECT_NE(shown.find("\"楼层框架梁: @KL\""), std::string::npos) << shown;
}

TEST_F(BeamSettings, WithoutAnAngleSlotTheDialogKeepsItsOwnAndWidthsMustBeARange) {
    Row(101, L"楼层框架梁", L"KL");
    ASSERT_TRUE(
        TcxxRecords::Save(CGirderTransDlg::kSettingsName, {{L"Text", L"BEAM-TXT|"}, {L"Line", L"BEAM|"}}));
    kx::ed::CommandLineCapture out;
    // The first cancel closes only the identifier dialog. With a least width of 500 and a greatest
    // of 300 the ok is refused with a message and the main dialog stays open, so a further cancel
    // is needed to end it.
    EXPECT_EQ(
        Run({L"click 314", L"show", L"cancel", L"text 253 \"500\"", L"text 252 \"300\"", L"ok", L"cancel"},
            false),
        IDCANCEL);
    const std::string shown = kx::ToUtf8(out.Text());
    // No slot was handed over for the angle, so the 0.5 shown is the dialog's own starting value.
    EXPECT_NE(shown.find("\"0.5\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("最大梁宽不能小于最小梁宽。"), std::string::npos) << shown;
    // The refused width of 300 must not reach the slot, which keeps its starting value.
    EXPECT_EQ(maxWidth, 1200);
}

} // namespace
