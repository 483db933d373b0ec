// The text-merge window of "HBWZ" driven by dialog actions between
// commands, as a user works it: search, merge one, merge all, drop a row,
// the colour and its flag, the spaces, the layer list, a double click; the
// window the command singleton keeps; results of a drawing that is closed.

#include "tools/UniteTextDlg.h"

#include "app/RecogniseCommand.h"
#include "base/Utf.h"
#include "base/WideFormat.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/View.h"
#include "mfc/ModelessDialogs.h"
#include "tests/fixtures/tools/ToolDrawings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tools = kxtest::tools;

namespace {

class MergeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        labels = tools::DrawBrokenLabels(*drawing);
        ASSERT_TRUE(drawing->ok());
        CRecogniseCommand::Instance()->ShowTextMergeDialog();
        window = CRecogniseCommand::Instance()->GetTextMergeDialog();
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        CRecogniseCommand::Release();
        CUniteTextDlg::LayerPickList().Release();
    }
    // Dialog actions as the input gives them at the command prompt, with
    // the answers of prompts they raise; the command line.
    std::string Act(std::initializer_list<const wchar_t*> actions, std::vector<std::wstring> answers = {}) {
        kx::ed::CommandLineCapture out;
        kxtest::Script(std::move(answers));
        for (const wchar_t* action : actions)
            EXPECT_TRUE(kx::mfc::DispatchModelessAction(std::wstring(L"dialog 237 ") + action));
        return kx::ToUtf8(out.Text());
    }
    std::string Shown() { return kx::ToUtf8(kx::mfc::DescribeDialog(*window)); }
    static std::wstring TextOf(AcDbObjectId id) {
        kxtest::ReadOpen<AcDbText> text(id);
        return text ? std::wstring(text->textStringConst()) : std::wstring();
    }
    static int ColourOf(AcDbObjectId id) { return kxtest::ReadOpen<AcDbText>(id)->colorIndex(); }
    // Only the label layer: the text on the other layer is no piece.
    void PickLabelLayer() { Act({L"click 268"}, {kxtest::Handles({labels.kl}), L"", L""}); }

    std::unique_ptr<kxtest::ScopedDocument> drawing = std::make_unique<kxtest::ScopedDocument>();
    tools::BrokenLabels labels;
    CUniteTextDlg* window = nullptr;
};

TEST_F(MergeWindow, SearchListsTheLabelsAndMergeAllMergesThemInColourSix) {
    PickLabelLayer();
    Act({L"click 331"});
    const std::string shown = Shown();
    EXPECT_NE(shown.find("KL+1+(2)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("KL1(2)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("二层+平面图"), std::string::npos) << shown;
    ASSERT_EQ(window->GetResults().length(), 2);
    const std::string out = Act({L"click 333"});
    EXPECT_NE(out.find("\n共合并了2个字符串!\n"), std::string::npos) << out;
    EXPECT_EQ(TextOf(labels.kl), L"KL1(2)");
    EXPECT_EQ(ColourOf(labels.kl), 6);
    EXPECT_TRUE(labels.one.isErased());
    EXPECT_TRUE(labels.two.isErased());
    EXPECT_EQ(TextOf(labels.floorA), L"二层平面图");
    EXPECT_EQ(TextOf(labels.decoy), L"X");
    EXPECT_EQ(TextOf(labels.small), L"@");
    EXPECT_EQ(window->GetResults().length(), 0);
    // Nothing left to merge: nothing is said.
    EXPECT_EQ(Act({L"click 333"}), "");
}

// Without layers picked, the texts of every layer are pieces.
TEST_F(MergeWindow, AnEmptyLayerListMeansEveryLayer) {
    Act({L"click 331"});
    ASSERT_EQ(window->GetResults().length(), 2);
    bool withDecoy = false;
    for (const UniteTextResult* r : window->GetResults())
        withDecoy = withDecoy || r->merged == L"KL1(2)X";
    EXPECT_TRUE(withDecoy);
}

TEST_F(MergeWindow, MergeOneAndDeleteTakeTheSelectedRow) {
    PickLabelLayer();
    Act({L"click 331"});
    ASSERT_EQ(window->GetResults().length(), 2);
    const UniteTextResult& first = *window->GetResults()[0];
    const AcDbObjectId dropped = first.ids[0];
    const std::wstring droppedText = TextOf(dropped);
    const CString second = window->GetResults()[1]->merged;
    Act({L"select 220 0", L"click 266"});
    ASSERT_EQ(window->GetResults().length(), 1);
    EXPECT_EQ(window->GetResults()[0]->merged, second);
    const std::string out = Act({L"select 220 0", L"click 332"});
    EXPECT_NE(out.find(kx::ToUtf8(L" 个文本为一个文本: " + second.str() + L" !")), std::string::npos) << out;
    EXPECT_EQ(window->GetResults().length(), 0);
    EXPECT_EQ(TextOf(dropped), droppedText); // its row was dropped
}

TEST_F(MergeWindow, TheColourFlagAndTheSpaces) {
    PickLabelLayer();
    // Unticked, the colour cannot be chosen and texts keep theirs.
    const std::string refused = Act({L"click 335", L"click 337"}, {L"3"});
    EXPECT_NE(refused.find("控件 337 已禁用。"), std::string::npos) << refused;
    EXPECT_EQ(window->GetColourIndex(), CUniteTextDlg::kDefaultColour);
    const int before = ColourOf(labels.kl);
    Act({L"check 338 on", L"click 331", L"click 333"});
    EXPECT_EQ(TextOf(labels.kl), L"KL 1 (2)");
    EXPECT_EQ(ColourOf(labels.kl), before);
}

TEST_F(MergeWindow, TheChosenColourIsTheMergedTextsColour) {
    PickLabelLayer();
    Act({L"click 337"}, {L"3"});
    EXPECT_EQ(window->GetColourIndex(), 3);
    Act({L"click 337"}, {L"*cancel*"}); // a cancel keeps it
    EXPECT_EQ(window->GetColourIndex(), 3);
    Act({L"click 331", L"click 333"});
    EXPECT_EQ(ColourOf(labels.kl), 3);
}

// A double click selects the row's texts and shows them.
TEST_F(MergeWindow, ADoubleClickSelectsAndShowsTheRow) {
    PickLabelLayer();
    Act({L"click 331"});
    int row = 0;
    while (row < window->GetResults().length() && window->GetResults()[row]->merged != L"KL1(2)")
        ++row;
    ASSERT_LT(row, window->GetResults().length());
    const int zooms = kx::ed::CurrentView().zooms;
    Act({kx::Format(L"dblclick 220 %d", row).c_str()});
    const std::vector<AcDbObjectId> picked = kx::ed::PickFirst();
    EXPECT_EQ(picked, (std::vector<AcDbObjectId>{labels.kl, labels.one, labels.two}));
    EXPECT_EQ(kx::ed::CurrentView().zooms, zooms + 1);
}

// Closing the window hides it; the next "HBWZ" shows the same one with its
// results. Closing the drawing drops them: their texts are gone.
TEST_F(MergeWindow, TheWindowStaysAndItsResultsGoWithTheirDrawing) {
    PickLabelLayer();
    Act({L"click 331"});
    EXPECT_TRUE(kx::mfc::RunDialogAction(*window, L"cancel"));
    EXPECT_FALSE(window->IsWindowVisible());
    CRecogniseCommand::Instance()->ShowTextMergeDialog();
    EXPECT_EQ(CRecogniseCommand::Instance()->GetTextMergeDialog(), window);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(window->GetResults().length(), 2);
    drawing.reset();
    EXPECT_EQ(window->GetResults().length(), 0);
    kxtest::ScopedDocument other;
    EXPECT_EQ(Act({L"click 333"}), "");
}

} // namespace
