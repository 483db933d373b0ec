// The grid conversion dialog driven by dialog actions, as a user works it:
// which buttons the lists enable, Enter, the range, the floor choice, the
// layers kept in "PublicGJ.ini" and read back, the adjust flag, and the
// hidden window conversion.

#include "Axis/TransAxisDlg.h"
#include "app/ModuleResources.h"
#include "ed/CommandLine.h"
#include "services/Ini.h"

#include "tests/Axis/AxisTestSupport.h"

#include <regex>
#include <sstream>

namespace {

using kxtest::AxisTest;

bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The dialog with the handler a script cannot reach (209 is hidden), run as
// soon as the dialog is up.
class CWindowConversionDlg : public CTransAxisDlg {
protected:
    BOOL OnInitDialog() override {
        CTransAxisDlg::OnInitDialog();
        OnPartialConvert();
        return TRUE;
    }
};

class AxisDialog : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        drawing.Layer(L"AXIS");
        drawing.Layer(L"AXIS_TEXT");
        // Axes 1 and 2 and A, bubbles below and at the left, about the origin.
        for (auto [x, name] : {std::pair{0.0, L"1"}, {3600.0, L"2"}}) {
            lines.push_back(drawing.Line(x, -1500, x, 6000, L"AXIS"));
            bubbles.push_back(drawing.Circle(x, -1900, 400, L"AXIS_TEXT"));
            drawing.Text(x - 60, -2020, name, L"AXIS_TEXT");
        }
        lines.push_back(drawing.Line(-1500, 0, 5000, 0, L"AXIS"));
        bubbles.push_back(drawing.Circle(-1900, 0, 400, L"AXIS_TEXT"));
        drawing.Text(-1960, -120, L"A", L"AXIS_TEXT");
        ini = project.store().Folder() / "PublicGJ.ini";
    }

    // Shows the dialog with the module's resources, answering with the
    // script; what the command line showed goes to `out`.
    INT_PTR Show(CTransAxisDlg& dialog, std::vector<std::wstring> script) {
        kx::ed::CommandLineCapture capture;
        kxtest::Script(std::move(script));
        INT_PTR result = 0;
        {
            ModuleResourceScope resources;
            result = dialog.DoModal();
        }
        out = kx::ToUtf8(capture.Text());
        return result;
    }
    // The blocks the "show" actions printed, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> blocks;
        std::size_t at = 0;
        const std::string head = "对话框 TransAxisDlg (200)";
        while ((at = out.find(head, at)) != std::string::npos) {
            const std::size_t next = out.find(head, at + head.size());
            blocks.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next - at));
            at += head.size();
        }
        return blocks;
    }
    // How a control's line in a shown block starts.
    static std::string ControlKey(int id) {
        std::string key = "  ";
        key.append(std::to_string(id));
        key.push_back(' ');
        return key;
    }
    // The line of a control in a shown block.
    static std::string ControlLine(const std::string& block, int id) {
        std::istringstream in(block);
        std::string line;
        const std::string key = ControlKey(id);
        while (std::getline(in, line))
            if (line.rfind(key, 0) == 0)
                return line;
        return "";
    }
    static bool Disabled(const std::string& block, int id) {
        return ControlLine(block, id).find(" disabled") != std::string::npos;
    }
    // The items of a list or combo box in a shown block.
    static std::vector<std::string> Items(const std::string& block, int id) {
        std::vector<std::string> items;
        std::istringstream in(block);
        std::string line;
        bool inside = false;
        const std::regex item(R"re(^      \d+ (\*| ) "(.*)"$)re");
        const std::string key = ControlKey(id);
        while (std::getline(in, line)) {
            if (line.rfind(key, 0) == 0) {
                inside = true;
                continue;
            }
            std::smatch m;
            if (inside && std::regex_match(line, m, item)) {
                std::string text = m[1] == "*" ? std::string("*") : std::string();
                text.append(m[2].str());
                items.push_back(text);
            } else if (inside)
                break;
        }
        return items;
    }
    std::string Saved(const wchar_t* section) const {
        if (!std::filesystem::exists(ini))
            return "(no file)";
        return kx::ToUtf8(
            CIni(ini.wstring().c_str()).GetString(section, L"TcxxString", L"(none)").GetString());
    }

    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    std::vector<AcDbObjectId> lines, bubbles;
    std::filesystem::path ini;
    std::string out;
};

using Texts = std::vector<std::string>;

TEST_F(AxisDialog, ConvertNeedsALayerInBothListsAndDeleteASelectedOne) {
    CTransAxisDlg dialog;
    const INT_PTR result =
        Show(dialog, {L"show", L"click 201", kxtest::Handles({bubbles[0]}), L"", L"show", L"click 204",
                      kxtest::Handles({lines[0]}), L"", L"show", L"select 200 0", L"show", L"click 202",
                      L"show", L"click 206", L"cancel"});
    EXPECT_EQ(result, IDCANCEL);
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 5u) << out;
    // Nothing picked; bubbles only; both.
    EXPECT_TRUE(Disabled(shown[0], 206) && Disabled(shown[0], 209) && Disabled(shown[0], 202));
    EXPECT_EQ(Items(shown[1], 200), Texts{"AXIS_TEXT"});
    EXPECT_TRUE(Disabled(shown[1], 206));
    EXPECT_EQ(Items(shown[2], 203), Texts{"AXIS"});
    EXPECT_FALSE(Disabled(shown[2], 206));
    EXPECT_FALSE(Disabled(shown[2], 209)); // enabled with it, though hidden
    EXPECT_TRUE(Disabled(shown[2], 202));
    // A selected layer can be deleted; the last one gone, "转化" is off again.
    EXPECT_FALSE(Disabled(shown[3], 202));
    EXPECT_EQ(Items(shown[4], 200), Texts{});
    EXPECT_TRUE(Disabled(shown[4], 206));
    EXPECT_TRUE(Disabled(shown[4], 202));
    EXPECT_TRUE(Has(out, "控件 206 已禁用。")) << out;
    EXPECT_EQ(Saved(L"ZHZW_0"), "(none)"); // a cancelled dialog writes nothing
    EXPECT_TRUE(kxtest::GridObjects(drawing.db()).empty());
}

TEST_F(AxisDialog, EnterDoesNotCloseIt) {
    CTransAxisDlg dialog;
    EXPECT_EQ(Show(dialog, {L"ok", L"show", L"cancel"}), IDCANCEL);
    EXPECT_EQ(Shown().size(), 1u) << out;
}

// A picked range holds while the dialog is up; every showing starts again
// with the whole drawing.
TEST_F(AxisDialog, TheRangeStartsAsTheWholeDrawingAtEveryShowing) {
    CTransAxisDlg dialog;
    Show(dialog, {L"click 211", kxtest::Handles({lines[0], bubbles[0]}), L"", L"show", L"select 210 0",
                  L"show", L"select 210 1", L"cancel"});
    std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 2u) << out;
    EXPECT_EQ(Items(shown[0], 210), (Texts{"整个图形", "*当前选择"}));
    EXPECT_EQ(Items(shown[1], 210), (Texts{"*整个图形", "当前选择"}));
    EXPECT_EQ(dialog.GetSelSet().GetSelType(), CRecogniseSelSet::kSelObjects);
    Show(dialog, {L"show", L"cancel"});
    shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << out;
    EXPECT_EQ(Items(shown[0], 210), Texts{"*整个图形"});
    EXPECT_EQ(dialog.GetSelSet().GetSelType(), CRecogniseSelSet::kSelAll);
}

// The floor dialog opens with the current floor ticked; its OK gives the
// ticked floors, its Cancel keeps the earlier choice.
TEST_F(AxisDialog, TheFloorChoiceTakesTheTickedFloorsOnOkOnly) {
    const std::vector<int> floors = kxtest::RegisterFloors({L"1", L"2", L"3"});
    ASSERT_EQ(floors.size(), 3u);
    const auto ids = [](const CTransAxisDlg& d) {
        std::vector<int> v;
        for (INT_PTR i = 0; i < d.GetFloorIds().GetSize(); ++i)
            v.push_back(static_cast<int>(d.GetFloorIds()[i]));
        return v;
    };
    CTransAxisDlg dialog;
    Show(dialog, {L"click 208", L"ok", L"cancel"});
    EXPECT_EQ(ids(dialog), std::vector<int>{floors[0]});
    Show(dialog, {L"click 208", L"check 351 \"3\" on", L"ok", L"cancel"});
    EXPECT_EQ(ids(dialog), (std::vector<int>{floors[0], floors[2]}));
    Show(dialog, {L"click 208", L"check 351 \"2\" on", L"cancel", L"cancel"});
    EXPECT_EQ(ids(dialog), (std::vector<int>{floors[0], floors[2]}));
    Show(dialog, {L"click 208", L"click 389", L"check 351 \"2\" on", L"ok", L"cancel"});
    EXPECT_EQ(ids(dialog), std::vector<int>{floors[1]});
    Show(dialog, {L"click 208", L"click 388", L"ok", L"cancel"});
    EXPECT_EQ(ids(dialog), floors);
}

// A list empty at a showing is read back from "ZHZW": each layer once, a
// "|" inside a name kept; a list the pickers fill is not read again.
TEST_F(AxisDialog, AnEmptyListIsReadBackOnceFromTheSavedLayers) {
    {
        CIni file(ini.wstring().c_str());
        file.WriteString(L"ZHZW_0", L"TcxxType", L"Text");
        file.WriteString(L"ZHZW_0", L"TcxxString", L"AXIS_TEXT|PUB_DIM|AXIS_TEXT");
        file.WriteString(L"ZHZW_1", L"TcxxType", L"Line");
        file.WriteString(L"ZHZW_1", L"TcxxString", L"AXIS|XREF\\|AXIS");
        file.WriteString(L"ZHZW_2", L"TcxxType", L"Other");
        file.WriteString(L"ZHZW_2", L"TcxxString", L"IGNORED");
    }
    CTransAxisDlg dialog;
    Show(dialog, {L"show", L"cancel"});
    ASSERT_EQ(Shown().size(), 1u) << out;
    EXPECT_EQ(Items(Shown()[0], 200), (Texts{"AXIS_TEXT", "PUB_DIM"}));
    EXPECT_EQ(Items(Shown()[0], 203), (Texts{"AXIS", "XREF|AXIS"}));
    EXPECT_FALSE(Disabled(Shown()[0], 206));
    EXPECT_EQ(dialog.GetSymbolPicker().GetLayers().GetSize(), 2);

    CIni(ini.wstring().c_str()).WriteString(L"ZHZW_0", L"TcxxString", L"ELSEWHERE");
    Show(dialog, {L"show", L"cancel"});
    EXPECT_EQ(Items(Shown()[0], 200), (Texts{"AXIS_TEXT", "PUB_DIM"}));
}

// "转化" converts, keeps each picked layer once (however many entities were
// picked on it) and clears the adjust flag for good: the hidden check box
// shows it off from then on. A restart reads the layers back as they were.
TEST_F(AxisDialog, AConversionKeepsTheLayersOnceAndClearsTheAdjustFlag) {
    CTransAxisDlg dialog;
    dialog.GetLinePicker().AddToDifferentLayer(L"XREF|AXIS");
    dialog.GetLinePicker().AddToLayer(L"XREF|AXIS");
    const INT_PTR result = Show(dialog, {L"show", L"click 201", kxtest::Handles({bubbles[0], bubbles[1]}),
                                         kxtest::Handles({bubbles[2]}), L"", L"click 204",
                                         kxtest::Handles({lines[0]}), L"", L"click 206"});
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(Shown().size(), 1u) << out;
    EXPECT_TRUE(Has(ControlLine(Shown()[0], 359), " on")) << Shown()[0];
    EXPECT_FALSE(CAxisSet::Instance()->GetIsAdjust());
    EXPECT_EQ(kxtest::AxisCount(kxtest::GridObjects(drawing.db())), 3);
    EXPECT_EQ(Saved(L"ZHZW_0"), "AXIS_TEXT");
    EXPECT_EQ(Saved(L"ZHZW_1"), "XREF\\|AXIS|AXIS");

    Show(dialog, {L"show", L"cancel"});
    EXPECT_FALSE(Has(ControlLine(Shown()[0], 359), " on")) << Shown()[0];

    CTransAxisDlg restarted;
    Show(restarted, {L"show", L"cancel"});
    EXPECT_EQ(Items(Shown()[0], 200), Texts{"AXIS_TEXT"});
    EXPECT_EQ(Items(Shown()[0], 203), (Texts{"XREF|AXIS", "AXIS"}));
}

TEST_F(AxisDialog, SavedLayerTexts) {
    struct Case {
        std::vector<std::wstring> layers;
        std::wstring value;
    };
    const Case cases[] = {
        {{L"AXIS", L"AXIS_TEXT"}, L"AXIS|AXIS_TEXT|"},
        {{L"XREF|AXIS", L"B"}, L"XREF\\|AXIS|B|"},
        {{L"C\\D"}, L"C\\\\D|"},
        {{L"轴线"}, L"轴线|"},
        {{}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.value));
        CStringArray layers;
        for (const std::wstring& l : c.layers)
            layers.Add(l.c_str());
        EXPECT_EQ(CTransAxisDlg::JoinLayers(layers).str(), c.value);
        // Read back, with or without the closing "|" that saving drops.
        for (const std::wstring& value :
             {c.value, c.value.empty() ? c.value : c.value.substr(0, c.value.size() - 1)}) {
            const CStringArray back = CTransAxisDlg::SplitLayers(value.c_str());
            ASSERT_EQ(back.GetSize(), static_cast<INT_PTR>(c.layers.size()));
            for (INT_PTR i = 0; i < back.GetSize(); ++i)
                EXPECT_EQ(back[i].str(), c.layers[static_cast<std::size_t>(i)]);
        }
    }
    // Values saved before names were escaped read as they did.
    const CStringArray old = CTransAxisDlg::SplitLayers(L"A\\B||C");
    ASSERT_EQ(old.GetSize(), 2);
    EXPECT_EQ(old[0].str(), L"A\\B");
    EXPECT_EQ(old[1].str(), L"C");
}

// "局部转化" is hidden: a user cannot click it. Its handler converts what
// lies inside two corners, and nothing else: no layers are kept, no floor
// gets the grid; a cancelled corner converts nothing.
TEST_F(AxisDialog, TheHiddenWindowConversionTakesTheWindowOnly) {
    CTransAxisDlg plain;
    Show(plain, {L"click 209", L"cancel"});
    EXPECT_TRUE(Has(out, "控件 209 已隐藏。")) << out;

    const std::vector<int> floors = kxtest::RegisterFloors({L"1", L"2"});
    CWindowConversionDlg dialog;
    dialog.GetSymbolPicker().AddToDifferentLayer(L"AXIS_TEXT");
    dialog.GetLinePicker().AddToDifferentLayer(L"AXIS");
    CUIntArray chosen;
    chosen.Add(static_cast<UINT>(floors[1]));
    dialog.SetFloorIds(chosen);
    Show(dialog, {L"*cancel*", L"cancel"});
    EXPECT_TRUE(kxtest::GridObjects(drawing.db()).empty());

    // The window holds axis 1 with its bubble, not 2 or A.
    EXPECT_EQ(Show(dialog, {L"-500,-2500", L"500,6500"}), IDOK);
    const std::vector<kxtest::GridObject> grid = kxtest::GridObjects(drawing.db());
    ASSERT_EQ(kxtest::AxisCount(grid), 1);
    EXPECT_EQ(grid[0].name, L"1");
    EXPECT_EQ(Saved(L"ZHZW_0"), "(none)");
    EXPECT_FALSE(
        std::filesystem::exists(project.store().Folder() / ("floor_" + std::to_string(floors[1]) + ".dxf")));
}

} // namespace
