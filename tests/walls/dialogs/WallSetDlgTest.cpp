// The wall parameter dialog driven by dialog actions: the type list of each
// mode, the widths, when "确定" may close it and what it writes.
#include "walls/dialogs/WallSetDlg.h"

#include "mfc/Resource.h"
#include "suite/ComponentServiceLib/ComponentService.h"
#include "tests/walls/WallTestSupport.h"

#include <memory>

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

// The dialog with what it showed when it was closed.
class ProbedWallSetDlg : public CWallSetDlg {
public:
    // What the lists held at the last "确定" or cancel that reached the dialog; Record replaces the
    // earlier contents.
    Texts types, layers, widths, colours;
    std::string type;
    bool okEnabled = false;

    // A control that is not there gives an empty list, because the null check is part of the
    // loop's condition.
    static Texts Items(const CListBox* list) {
        Texts out;
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            out.push_back(kx::ToUtf8(text.GetString()));
        }
        return out;
    }
    void Record() {
        const auto* combo = static_cast<const CComboBox*>(GetDlgItem(266));
        types.clear();
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            types.push_back(kx::ToUtf8(text.GetString()));
        }
        // Has to follow the loop, as the selection is an index into the names just read. With
        // nothing selected GetCurSel is negative and the type is empty, as happens with an empty
        // catalogue.
        type = combo->GetCurSel() >= 0 ? types[combo->GetCurSel()] : "";
        layers = Items(static_cast<const CListBox*>(GetDlgItem(267)));
        widths = Items(static_cast<const CListBox*>(GetDlgItem(246)));
        colours = Items(static_cast<const CListBox*>(GetDlgItem(203)));
        okEnabled = GetDlgItem(IDOK)->IsWindowEnabled() != 0;
    }
    void OnOK() override {
        // Before the base class, which may close the dialog and write the record.
        Record();
        CWallSetDlg::OnOK();
    }
    void OnCancel() override {
        Record();
        CWallSetDlg::OnCancel();
    }
};

class WallSetDialog : public WallDocument {
protected:
    void SetUp() override {
        WallDocument::SetUp();
        kx::mfc::RegisterResourceFolder(SourceDir() / "resources");
        drawing.Layer(L"墙");
        drawing.Layer(L"砖墙");
        // Two lines on different layers: picking both gives the dialog two layers at once.
        edge = drawing.Line(0, 0, 6000, 0, L"墙");
        other = drawing.Line(0, 240, 6000, 240, L"砖墙");
    }
    void TearDown() override {
        // The run mode is a static setting that the dialog objects share; left at 1 it would
        // change the default type in the tests that follow.
        CKXUI_Context::SetSoftRunMode(0);
        WallDocument::TearDown();
    }
    INT_PTR Show(std::vector<std::wstring> actions, int mode = CWallSetDlg::kModeCatalogue) {
        Script(std::move(actions));
        // The record and the mode are set before DoModal, since the opening dialog fills its type
        // list and its selection from them.
        dialog.SetWallParam(&param);
        dialog.SetType(mode);
        return dialog.DoModal();
    }
    void Catalogue(std::vector<std::wstring> names) {
        kx::suite::Category walls{L"墙", {}};
        // Codes follow the position in the list: three names get 302, 303 and 304.
        for (size_t i = 0; i < names.size(); ++i)
            walls.entries.push_back({names[i], 302 + static_cast<int>(i)});
        ASSERT_TRUE(project.store().SetCategories({walls}));
        // Released after the write, so that the next dialog does not work with a catalogue read
        // before it.
        CDataAccess::Release();
    }

    AcDbObjectId edge, other;
    // Declared before the dialog that holds its address, so it is destroyed after it.
    WallParam param;
    ProbedWallSetDlg dialog;
};

TEST_F(WallSetDialog, TheTypeListOfEachModeAndItsDefault) {
    struct Case {
        const char* name;
        std::vector<std::wstring> catalogue; // empty: the one before
        int mode, softRunMode;
        const wchar_t* recordType;
        Texts types;
        const char* selected;
    };
    const Texts mixed = {"砌体外墙", "砼外墙"};
    const Texts steel = {"砼外墙", "砼内墙", "电梯井墙"};
    // The project's own catalogue first, then others.
    const Case cases[] = {
        {"no name qualifies: the first",
         {},
         0,
         0,
         L"",
         {"0墙", "砼外墙", "砼内墙", "砖外墙", "砖内墙", "间壁墙", "电梯井墙", "幕墙"},
         "0墙"},
        {"the record's type wins",
         {},
         0,
         0,
         L"砖内墙",
         {"0墙", "砼外墙", "砼内墙", "砖外墙", "砖内墙", "间壁墙", "电梯井墙", "幕墙"},
         "砖内墙"},
        {"catalogue without 填充墙, masonry first",
         {L"填充墙", L"砌体外墙", L"砼外墙"},
         0,
         0,
         L"",
         mixed,
         "砌体外墙"},
        {"a soft run mode prefers concrete", {L"填充墙", L"砌体外墙", L"砼外墙"}, 0, 1, L"", mixed, "砼外墙"},
        {"the last name that begins so",
         {L"砼外墙", L"砼外墙2", L"砌体外墙"},
         0,
         1,
         L"",
         {"砼外墙", "砼外墙2", "砌体外墙"},
         "砼外墙2"},
        {"a type the list lacks leaves the default",
         {L"砌体外墙"},
         0,
         0,
         L"砼外墙 ",
         {"砌体外墙"},
         "砌体外墙"},
        {"the shear-wall mode ignores the catalogue", {L"填充墙", L"砌体外墙"}, 1, 1, L"", steel, "砼外墙"},
        {"and takes the record's type", {}, 1, 0, L"电梯井墙", steel, "电梯井墙"},
        {"an empty catalogue leaves the list empty", {L"填充墙"}, 0, 0, L"", {}, ""},
    };
    // The cases share one project and run in order: one with an empty catalogue sees what an
    // earlier case stored, so moving or inserting a case can change its result. The record's type
    // comes first if the list has it. Otherwise 砌体外墙 is preferred in run mode 0 and 砼外墙 in run
    // mode 1, the last match winning, and failing that the first entry: the project's own list
    // gives 0墙 although it contains 砼外墙.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.catalogue.empty())
            Catalogue(c.catalogue);
        CKXUI_Context::SetSoftRunMode(c.softRunMode);
        param.m_strTypeName = c.recordType;
        // A new dialog for each case, so that no list or selection is carried over from the one
        // before.
        ProbedWallSetDlg fresh;
        Script({L"cancel"});
        fresh.SetWallParam(&param);
        fresh.SetType(c.mode);
        EXPECT_EQ(fresh.DoModal(), IDCANCEL);
        EXPECT_EQ(fresh.types, c.types);
        EXPECT_EQ(fresh.type, c.selected);
        EXPECT_EQ(param.m_strTypeName, CString(c.recordType)); // cancelled: untouched
    }
}

TEST_F(WallSetDialog, OkClosesOnlyWithALayerAndAWidthAndWritesTheRecord) {
    // The first "ok" finds neither layer nor width, the second a width without a layer; both leave
    // the dialog open. After the pick both are there and the last "ok" closes it.
    EXPECT_EQ(Show({L"ok",        // refused: disabled
                    L"click 249", // the entry's 240
                    L"ok",        // still no layer
                    L"click 268", Handles({edge, other}), L"", L"select 266 \"砖内墙\"", L"ok"}),
              IDOK);
    EXPECT_EQ(dialog.layers, Texts({"墙", "砖墙"}));
    EXPECT_EQ(param.m_strTypeName, L"砖内墙");
    EXPECT_EQ(Of(kx::walls::DistinctLayers(param.m_pickUp)), Texts({"墙", "砖墙"}));
    EXPECT_EQ(Of(param.m_arrWidth), Texts({"240"}));
    EXPECT_TRUE(param.m_arrColor.IsEmpty());
}

TEST_F(WallSetDialog, WidthsAreKeptOnceSortedAsTextAndOnlyAsPositiveWholeNumbers) {
    // Accepted are 240 (once, though added twice), 60 and " 0100 ", which is trimmed and loses its
    // zero to become 100; 200 and 370 come from the list. As text they sort 100, 200, 240, 370,
    // 60, because "6" is greater than "3", so entry 0, the one removed, is 100.
    EXPECT_EQ(Show({L"click 249",
                    L"click 249", // 240 twice
                    L"text 248 \"60\"",
                    L"click 249",
                    L"text 248 \" 0100 \"",
                    L"click 249",
                    L"text 248 \"0\"",
                    L"click 249",
                    L"ok", // each refusal says so
                    L"text 248 \"-5\"",
                    L"click 249",
                    L"ok",
                    L"text 248 \"abc\"",
                    L"click 249",
                    L"ok",
                    L"text 248 \"2.5\"",
                    L"click 249",
                    L"ok",
                    L"text 248 \"\"",
                    L"click 249",
                    L"ok",
                    L"select 243 4,9",
                    L"click 244", // 200 and 370
                    L"select 246 0",
                    L"click 245", // the first chosen: 100
                    L"cancel"}),
              IDCANCEL);
    EXPECT_EQ(dialog.widths, Texts({"200", "240", "370", "60"}));
    size_t refusals = 0;
    for (size_t at = 0; (at = commandLine.Text().find(L"墙厚须为正整数。", at)) != std::wstring::npos; ++at)
        ++refusals;
    // One for each of 0, -5, abc, 2.5 and the empty entry. The "ok" after each closes its message
    // and does not reach the dialog's own button.
    EXPECT_EQ(refusals, 5u);
    EXPECT_TRUE(param.m_arrWidth.IsEmpty());
}

TEST_F(WallSetDialog, AllWidthsInAndOutAndTheArrowsOnlyWithASelection) {
    // 244 is refused because nothing is selected in the list of widths. "click 1" comes with
    // widths but no layer, and the first "ok" with a layer but no widths, as 251 has just taken
    // them out; only after the second 250 are both present.
    EXPECT_EQ(Show({L"click 244", L"click 250", L"click 1", L"click 268", Handles({edge}), L"", L"click 251",
                    L"ok", L"click 250", L"ok"}),
              IDOK);
    EXPECT_NE(commandLine.Text().find(L"控件 244 已禁用"), std::wstring::npos)
        << kx::ToUtf8(commandLine.Text());
    // In text order again, which puts 60 last, after 400.
    EXPECT_EQ(Of(param.m_arrWidth),
              Texts({"100", "120", "150", "200", "240", "250", "300", "350", "370", "400", "60"}));
}

TEST_F(WallSetDialog, AnEditedRecordIsShownAndACancelLeavesItAsItWas) {
    param.m_strTypeName = L"砼内墙";
    param.m_pickUp.AddEntity(other);
    param.m_arrWidth.Add(L"200");
    param.m_arrColor.Add(L"3");
    // Layer, widths and type are all changed before the cancel. The dialog shows the new type
    // while the record keeps its old values, so the changes are held in the dialog until "确定".
    EXPECT_EQ(Show({L"click 268", Handles({edge}), L"", L"click 251", L"select 266 0", L"cancel"}), IDCANCEL);
    EXPECT_EQ(dialog.type, "0墙");
    EXPECT_EQ(param.m_strTypeName, L"砼内墙");
    EXPECT_EQ(Of(kx::walls::DistinctLayers(param.m_pickUp)), Texts({"砖墙"}));
    EXPECT_EQ(Of(param.m_arrWidth), Texts({"200"}));

    // Opened again, "确定" keeps the colours the record came with; the panel's own buttons are refused.
    ProbedWallSetDlg again;
    // No action touches the layers or widths: those of the record are enough for "确定" to be
    // enabled at once. Button 204 belongs to the colours and is hidden, so the click on it does
    // nothing but print a message.
    Script({L"click 204", L"ok"});
    again.SetWallParam(&param);
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(again.colours, Texts({"3"}));
    EXPECT_EQ(again.type, "砼内墙");
    EXPECT_EQ(Of(param.m_arrColor), Texts({"3"}));
    EXPECT_NE(commandLine.Text().find(L"控件 204 已隐藏"), std::wstring::npos)
        << kx::ToUtf8(commandLine.Text());
}

TEST_F(WallSetDialog, AWidthMeasuredInTheDrawingGoesToTheEntryOnly) {
    // The two points lie 199.6 apart, which is rounded to 200; cutting off the decimals would give
    // 199. The measured width enters the list only through the click on 249.
    EXPECT_EQ(Show({L"click 247", L"0,0", L"0,199.6", L"click 249", L"cancel"}), IDCANCEL);
    EXPECT_EQ(dialog.widths, Texts({"200"}));
}

} // namespace
} // namespace kxtest::walls
