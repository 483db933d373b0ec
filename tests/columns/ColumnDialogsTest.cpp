// The column settings dialog (230) and the identifier table (229), driven
// by the actions a user's script gives: which choices enable "转化", what
// the settings file holds and gives back, the perimeter's range, the grid's
// buttons and the texts the saved table cannot hold.
#include "columns/PillarManage.h"
#include "columns/dialogs/PillarSblSetDlg.h"
#include "columns/dialogs/TransPillarSetDlg.h"
#include "ed/CommandLine.h"
#include "ed/InputStream.h"
#include "suite/GridCtrlLib/GridCtrl.h"
#include "tests/columns/ColumnTest.h"

namespace kxtest::columns {
namespace {

// Runs the settings dialog and the identifier table on one set of arguments. Both dialogs take
// their data by reference, so the members below are what a test sets before a run and what it
// checks after it, and they keep their values from one run to the next within a test. The settings
// file is the second path: Store writes a record before a dialog opens, and Saved reads one after
// it has closed. A script must be queued before its dialog, since the call comes back only when
// the dialog is closed.
class ColumnDialogs : public ColumnDrawing {
protected:
    void SetUp() override {
        ColumnDrawing::SetUp();
        ASSERT_TRUE(CVGridCtrl::RegisterWindowClass());
        for (const auto& row : CPillarManage::kBuiltIn) {
            table.append(Row(row.code, row.name, row.identifier));
            // The length is taken after the append, so the first seven built-in rows go to both
            // lists and the eighth, a second identifier of code 201, to the table only. Each list
            // gets a row object of its own.
            if (table.length() < 8)
                types.append(Row(row.code, row.name, row.identifier));
        }
    }
    void TearDown() override {
        // One test forces a waiting key press; without this reset it would still be in force when
        // the next test runs.
        kx::ed::ForceInputPending(std::nullopt);
        ColumnDrawing::TearDown();
    }
    static SymbolTypeParam* Row(int code, const wchar_t* name, const wchar_t* identifier) {
        auto* row = new SymbolTypeParam();
        row->nType = code;
        row->strName = name;
        row->strSymbol = identifier;
        return row;
    }
    // Dialog 230 over this test's settings, answered by the script.
    bool Show230(std::vector<std::wstring> script) {
        Script(std::move(script));
        return CSymbolTypeSet::ShowPillarParamSetDlg(table, types, labels, edges, selection, defType, noLabel,
                                                     perimeter, perimeterOn, toothed);
    }
    bool Show229(std::vector<std::wstring> script, const wchar_t* caption = L"柱识别符设置") {
        Script(std::move(script));
        // The dialog needs a variable for the option, but no test reads it back from here.
        bool option = true;
        return CSymbolTypeSet::ShowSymbolSet(table, types, nullptr, option, caption, L"柱类型识别符设置：",
                                             L"序号", L"构件类型", L"构件识别符");
    }
    // The saved value of a record, as the file holds it.
    static std::wstring Saved(const wchar_t* name, const wchar_t* type) {
        TcxxDataArray records;
        CPickUpManage::Read(records, name);
        // Tells a record that is absent from one saved with an empty value.
        std::wstring value = L"<none>";
        for (INT_PTR i = 0; i < records.GetSize(); ++i) {
            // The first record of the type counts. The loop still runs to the end, because the
            // records read belong to the caller and each has to be deleted.
            if (records[i]->strType == type && value == L"<none>")
                value = records[i]->strValue.GetString();
            delete records[i];
        }
        return value;
    }
    static void Store(const wchar_t* name, std::vector<std::pair<const wchar_t*, const wchar_t*>> values) {
        std::vector<TcxxData> data;
        for (const auto& [type, value] : values)
            data.push_back({type, value});
        // The array holds pointers into the vector, so it is filled only once the vector is
        // complete: a push_back in between could move the elements and leave the pointers
        // dangling.
        TcxxDataArray records;
        for (TcxxData& d : data)
            records.Add(&d);
        ASSERT_TRUE(CPickUpManage::Save(records, name));
    }
    std::vector<std::wstring> Identifiers() const {
        std::vector<std::wstring> out;
        for (const SymbolTypeParam* row : table)
            out.push_back(std::to_wstring(row->nType) + L"," + row->strName.GetString() + L"," +
                          row->strSymbol.GetString());
        return out;
    }

    Owned<SymbolTypeParam> table, types;
    CPickUpManage labels, edges;
    CRecogniseSelSet selection;
    // Points at a row of the type list, not at a copy, so tests compare it by address with
    // types[i].
    SymbolTypeParam* defType = nullptr;
    // With noLabel at 1 unlabelled columns are converted, with 0 they are not.
    int noLabel = 1, perimeter = 4000, perimeterOn = 0, toothed = 0;
};

// An edge layer is needed in each case, a label layer only when unlabelled columns are not
// converted. "ok" on the disabled button leaves the dialog open, which is why the refused cases
// need a "cancel" to end.
TEST_F(ColumnDialogs, ConvertIsEnabledOnlyWithTheDataItNeeds) {
    struct Case {
        const char* name;
        bool edgeLayer, labelLayer;
        std::vector<std::wstring> script;
        bool ok;
    };
    const Case cases[] = {
        {"no edge layer", false, true, {L"ok", L"cancel"}, false},
        {"edges, unlabelled converted", true, false, {L"ok"}, true},
        {"edges, unlabelled not converted, no label layer",
         true,
         false,
         {L"click 258", L"ok", L"cancel"},
         false},
        {"edges and labels, unlabelled not converted", true, true, {L"click 258", L"ok"}, true},
        {"back to converted", true, false, {L"click 258", L"click 309", L"ok"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture, so the layers and the choice an earlier case left are put
        // back first.
        edges.DeleteLayer(kEdges);
        labels.DeleteLayer(kLabels);
        if (c.edgeLayer)
            PickLayers(edges, kEdges);
        if (c.labelLayer)
            PickLayers(labels, kLabels);
        noLabel = 1;
        kx::ed::CommandLineCapture out;
        EXPECT_EQ(Show230(c.script), c.ok);
        // The message about the disabled default button must appear exactly in the refused cases,
        // so a dialog that closed for another reason does not pass.
        EXPECT_EQ(out.Text().find(L"默认按钮 1 已禁用") != std::wstring::npos, !c.ok)
            << kx::ToUtf8(out.Text());
    }
}

// The record reads as switch, bar, perimeter: "1|0" turns the filter on, and the 0 gives way to
// 4000, not to the 700 the caller held. The dialog is cancelled, yet both values arrive, so they
// are passed on when the stored settings are read and do not wait for OK.
TEST_F(ColumnDialogs, AStoredFilterWithoutPerimeterOpensOnWith4000) {
    Store(CTransPillarSetDlg::kLayersName, {{L"ZCGL", L"1|0"}});
    perimeter = 700;
    kx::ed::CommandLineCapture out;
    EXPECT_FALSE(Show230({L"show", L"cancel"}));
    EXPECT_EQ(perimeterOn, 1);
    EXPECT_EQ(perimeter, 4000);
    EXPECT_NE(out.Text().find(L"322 check \"是否使用周长过滤\" on"), std::wstring::npos)
        << kx::ToUtf8(out.Text());
    EXPECT_NE(out.Text().find(L"321 edit \"4000\"\n"), std::wstring::npos);
}

// Without a record the caller's 700 and its filter switch are both overwritten, again in spite of
// the cancel.
TEST_F(ColumnDialogs, NoStoredSettingsGivePerimeter4000AndNoFilter) {
    perimeter = 700;
    perimeterOn = 1;
    EXPECT_FALSE(Show230({L"cancel"}));
    EXPECT_EQ(perimeter, 4000);
    EXPECT_EQ(perimeterOn, 0);
}

// A stored default is index, code, name and identifier. The list has seven types, so 9 and 100 lie
// outside it; 6 lies inside, but its other three parts are missing. These and the index that is no
// number fall back to the first type.
TEST_F(ColumnDialogs, TheStoredDefaultTypeIsTakenWhenItExists) {
    PickLayers(edges, kEdges);
    struct Case {
        const wchar_t* stored;
        int index;
    };
    const Case cases[] = {
        {L"2|203|暗柱|AZ", 2},   {L"9|201|砼柱|KZ", 0}, {L"6", 0},
        {L"100|201|砼柱|KZ", 0}, {L"x|201|砼柱|KZ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.stored));
        Store(CTransPillarSetDlg::kDefTypeName, {{L"DefType", c.stored}});
        // Neither expected index is 4, so a dialog that left the pointer alone would fail.
        defType = types[4];
        EXPECT_TRUE(Show230({L"ok"}));
        EXPECT_EQ(defType, types[c.index]);
    }
}

// With the filter switched on, the first "ok" is refused for 499 and the second only answers the
// message box. 500, the lower bound itself, is then accepted by the third.
TEST_F(ColumnDialogs, APerimeterBelow500IsRefused) {
    PickLayers(edges, kEdges);
    kx::ed::CommandLineCapture out;
    // The message box of the refused value takes its own answer.
    EXPECT_TRUE(Show230({L"click 322", L"text 321 \"499\"", L"ok", L"ok", L"text 321 \"500\"", L"ok"}));
    EXPECT_EQ(perimeter, 500);
    EXPECT_EQ(perimeterOn, 1);
    EXPECT_NE(out.Text().find(L"请输入一个介于 500 和 1000000000 之间的整数。"), std::wstring::npos)
        << kx::ToUtf8(out.Text());
}

// What the dialog is left with comes back the next time, from the file.
TEST_F(ColumnDialogs, SettingsGoToTheFileAndComeBack) {
    PickLayers(edges, kEdges);
    PickLayers(edges, L"墙");
    PickLayers(labels, kLabels);
    table.append(Row(201, L"", L"XZ")); // kept and saved, not listed
    // Picks the third type, turns conversion of unlabelled columns off, turns the filter on and
    // sets its perimeter.
    EXPECT_TRUE(Show230({L"select 313 2", L"click 258", L"click 322", L"text 321 \"6000\"", L"ok"}));
    EXPECT_EQ(noLabel, 0);
    EXPECT_EQ(perimeter, 6000);
    EXPECT_EQ(perimeterOn, 1);
    EXPECT_EQ(defType, types[2]);
    EXPECT_EQ(Saved(L"VNZHZZGJ", L"Text"), L"柱标注");
    EXPECT_EQ(Saved(L"VNZHZZGJ", L"Line"), L"柱|墙");
    // The saved flag is the reverse of the variable: noLabel is 0 here and the file holds 1.
    EXPECT_EQ(Saved(L"VNZHZZGJ", L"TransNoSbl"), L"1");
    EXPECT_EQ(Saved(L"VNZHZZGJ", L"ZCGL"), L"1|6000");
    EXPECT_EQ(Saved(L"VNZHZZGJ_DefType", L"DefType"), L"2|203|暗柱|AZ");
    // Fields are joined by commas and rows by bars, in table order. The row without a type name is
    // saved with an empty field.
    EXPECT_EQ(Saved(L"VNZhuSBSZ", L"ZHUALL"),
              L"201,砼柱,KZ|202,构造柱,GZ|203,暗柱,AZ|504,承台,CT|503,独立基础,JC|"
              L"512,柱墩,ZD|204,砖柱,ZZ|201,砼柱,Z|201,,XZ");
    EXPECT_EQ(Saved(L"VNZhuSBSZ", L"GZZMYC"), L"0");

    // A new session: the pick lists, the table and the choices as read back.
    CPickUpManage freshLabels, freshEdges;
    Owned<SymbolTypeParam> freshTable;
    freshTable.append(Row(201, L"砼柱", L"KZ"));
    SymbolTypeParam* freshDef = nullptr;
    // Starting values that differ from the expected ones, so that each result below must have come
    // from the file.
    int freshNoLabel = 1, freshPerimeter = 0, freshOn = 0, freshToothed = 1;
    kx::ed::CommandLineCapture out;
    Script({L"show", L"ok"});
    EXPECT_TRUE(CSymbolTypeSet::ShowPillarParamSetDlg(freshTable, types, freshLabels, freshEdges, selection,
                                                      freshDef, freshNoLabel, freshPerimeter, freshOn,
                                                      freshToothed));
    EXPECT_EQ(freshNoLabel, 0);
    EXPECT_EQ(freshPerimeter, 6000);
    EXPECT_EQ(freshOn, 1);
    EXPECT_EQ(freshDef, types[2]);
    EXPECT_EQ(freshToothed, 0);
    // The eight built-in rows and the XZ row take the place of the single row the table started
    // with.
    EXPECT_EQ(freshTable.length(), 9);
    EXPECT_EQ(freshLabels.GetPickLayers().GetSize(), 1);
    EXPECT_EQ(freshEdges.GetPickLayers().GetSize(), 2);
    const std::wstring shown = out.Text();
    EXPECT_NE(shown.find(L"\"砼柱: Z\""), std::wstring::npos) << kx::ToUtf8(shown);
    // The XZ row is back in the table, but having no type name it is not in the list shown.
    EXPECT_EQ(shown.find(L": XZ\""), std::wstring::npos);
    EXPECT_NE(shown.find(L"258 radio \"不转化\" on"), std::wstring::npos);
    // The default type is for unlabelled columns, so its combo is disabled while they are not
    // converted, though its choice is kept.
    EXPECT_NE(shown.find(L"313 combo \"暗柱\" disabled"), std::wstring::npos);
}

TEST_F(ColumnDialogs, CancelSavesNothing) {
    PickLayers(edges, kEdges);
    EXPECT_FALSE(Show230({L"click 258", L"cancel"}));
    EXPECT_EQ(Saved(L"VNZHZZGJ", L"TransNoSbl"), L"<none>");
    EXPECT_EQ(noLabel, 1);
}

// The same pick is run twice. With a key press waiting, the second dialog returns as cancelled
// right after the pick and its "ok" has no effect.
TEST_F(ColumnDialogs, ARangePickWithAKeyPressWaitingCancelsTheDialog) {
    PickLayers(edges, kEdges);
    const AcDbObjectId a = Rect(0, 0, 400, 400);
    // Without a key press the pick gives the range "当前选择".
    EXPECT_TRUE(Show230({L"click 211", Handles({a}), L"", L"show", L"ok"}));
    EXPECT_EQ(selection.GetSelType(), CRecogniseSelSet::kSelObjects);
    EXPECT_EQ(selection.GetSelIds().length(), 1);
    kx::ed::ForceInputPending(true);
    EXPECT_FALSE(Show230({L"click 211", Handles({a}), L"", L"ok"}));
}

TEST_F(ColumnDialogs, TheIdentifierTableOpensFromTheSettingsAndIsSavedAtOnce) {
    PickLayers(edges, kEdges);
    kx::ed::CommandLineCapture out;
    // The new row gets index 8, after the eight built-in ones; column 1 takes the type and column
    // 2 the identifier. The "ok" closes the table, the "cancel" the settings dialog, and the
    // table's changes must outlive that cancel.
    EXPECT_FALSE(Show230({L"click 208", L"click 339", L"cell 205 8 1 \"构造柱\"", L"cell 205 8 2 \"TZ\"",
                          L"click 369", L"ok", L"show", L"cancel"}));
    EXPECT_EQ(table.length(), 9);
    EXPECT_EQ(Identifiers().back(), L"202,构造柱,TZ");
    EXPECT_NE(out.Text().find(L"\"构造柱: TZ\""), std::wstring::npos) << kx::ToUtf8(out.Text());
    EXPECT_EQ(Saved(L"VNZhuSBSZ", L"GZZMYC"), L"1");
    EXPECT_NE(Saved(L"VNZhuSBSZ", L"ZHUALL").find(L"|202,构造柱,TZ"), std::wstring::npos);
}

TEST_F(ColumnDialogs, TheGridsButtonsEditTheRowsAndOKKeepsTheValidOnes) {
    table.DeleteAll();
    table.append(Row(201, L"砼柱", L"KZ"));
    table.append(Row(202, L"构造柱", L"")); // no identifier: not shown, dropped on OK
    table.append(Row(203, L"暗柱", L"AZ"));
    table.append(Row(204, L"砖柱", L"ZZ"));
    // GZ is not shown, so the grid starts as KZ, AZ, ZZ. The one move that works gives KZ, ZZ, AZ,
    // and the deletion ZZ, AZ. The two new rows are then 2 and 3, and only row 3 is filled.
    EXPECT_TRUE(Show229({
        L"select 205 0",
        L"click 341", // Up on the first row: nothing
        L"select 205 2",
        L"click 342", // Down on the last row: nothing
        L"select 205 2",
        L"click 341", // ZZ above AZ
        L"select 205 0",
        L"click 266", // KZ deleted
        L"click 339", // a new row, left empty: dropped
        L"click 339",
        L"cell 205 3 1 \"砼柱\"",
        L"cell 205 3 2 \"@KZ\"",
        L"cell 205 0 1 \"没有的类型\"", // not a type of the list: refused
        L"ok",
    }));
    EXPECT_EQ(Identifiers(), (std::vector<std::wstring>{L"204,砖柱,ZZ", L"203,暗柱,AZ", L"201,砼柱,@KZ"}));
}

// Comma and bar separate the fields and rows of the saved table, so an identifier with either
// would be read back as something else. A refused cell keeps its old text, and the dialog can
// still be closed with OK.
TEST_F(ColumnDialogs, IdentifiersTheSavedTableCannotHoldAreRefused) {
    kx::ed::CommandLineCapture out;
    EXPECT_TRUE(Show229({L"cell 205 0 2 \"K,Z\"", L"cell 205 1 2 \"G|Z\"", L"cell 205 2 2 \"AZ-1\"", L"ok"}));
    EXPECT_EQ(Identifiers()[0], L"201,砼柱,KZ");
    EXPECT_EQ(Identifiers()[1], L"202,构造柱,GZ");
    EXPECT_EQ(Identifiers()[2], L"203,暗柱,AZ-1");
    EXPECT_NE(out.Text().find(L"识别符不能含有“,”或“|”：K,Z"), std::wstring::npos) << kx::ToUtf8(out.Text());
    EXPECT_NE(out.Text().find(L"识别符不能含有“,”或“|”：G|Z"), std::wstring::npos);
    // A table stored before reads as it did.
    Owned<SymbolTypeParam> read;
    // Five parts give four rows, as the empty one is skipped. Missing fields stay empty and a code
    // that is no number becomes 0.
    CTransPillarSetDlg::ParseRules(L"201,砼柱,KZ|202,构造柱|x,y,z||504", read);
    ASSERT_EQ(read.length(), 4);
    EXPECT_EQ(read[1]->strSymbol, CString());
    EXPECT_EQ(read[2]->nType, 0);
    EXPECT_EQ(read[3]->nType, 504);
    // Writing gives each row all three fields, so the text is not the one that was read: "x" has
    // become 0 and 504 has gained two commas.
    EXPECT_EQ(CTransPillarSetDlg::FormatRules(read), CString(L"201,砼柱,KZ|202,构造柱,|0,y,z|504,,|"));
}

TEST_F(ColumnDialogs, CancelLeavesTheTableAndTheBeamVariantShowsTheAngle) {
    const std::vector<std::wstring> before = Identifiers();
    kx::ed::CommandLineCapture out;
    // The deletion works on the dialog's own rows and is lost with the cancel. The beam caption is
    // what brings up the angle field and hides the check for toothed columns.
    EXPECT_FALSE(Show229({L"click 266", L"show", L"cancel"}, L"梁识别设置"));
    EXPECT_EQ(Identifiers(), before);
    EXPECT_NE(out.Text().find(L"254 edit \"0.5"), std::wstring::npos) << kx::ToUtf8(out.Text());
    EXPECT_NE(out.Text().find(L"369 check \"带马牙槎构造柱\" on hidden"), std::wstring::npos);
    EXPECT_NE(out.Text().find(L"339 button \"New\""), std::wstring::npos);
}

} // namespace
} // namespace kxtest::columns
