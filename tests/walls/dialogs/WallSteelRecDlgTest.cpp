// The shear-wall dialog (234) as the command singleton shows it: its first
// opening, the wall types "添加" and "修改" offer, and "转化" naming the walls
// from their "Q" labels, or by type and width without label layers.
#include "app/RecogniseCommand.h"
#include "ed/InputStream.h"
#include "tests/walls/WallTestSupport.h"

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

// Fixture whose tests all work on one dialog, the one held by the command singleton: a test may
// fill its wall parameters through Dialog(), show it with a scripted Run(), then read the printed
// text or the parameters left behind. What a dialog holds carries over from one Run() to the next
// within a test.
class ShearWallDialog : public WallDocument {
protected:
    void SetUp() override {
        WallDocument::SetUp();
        drawing.Layer(L"墙");
        drawing.Layer(L"墙标注");
    }
    void TearDown() override {
        // The singleton outlives a single test, so it is released before the base fixture goes;
        // the first-opening test counts on a dialog without walls from an earlier test.
        CRecogniseCommand::Release();
        WallDocument::TearDown();
    }
    CWallSteelRecDlg& Dialog() { return CRecogniseCommand::Instance()->GetShearWallDialog(); }
    std::string Run(std::vector<std::wstring> script) {
        kx::ed::CommandLineCapture capture;
        Script(std::move(script));
        CRecogniseCommand::Instance()->RunShearWallDialog();
        return kx::ToUtf8(capture.Text());
    }
    // The shown blocks of one dialog, in order.
    static std::vector<std::string> Blocks(const std::string& out, const std::string& head) {
        std::vector<std::string> blocks;
        for (std::size_t at = out.find(head); at != std::string::npos;) {
            // A block ends where the next dialog of any name is shown. The search skips the head
            // because the head itself begins with the same word.
            const std::size_t next = out.find("对话框 ", at + head.size());
            blocks.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next - at));
            at = next == std::string::npos ? next : out.find(head, next);
        }
        return blocks;
    }
    // A 240 wall of two edge lines along y from x 0 to 6000.
    AcDbObjectId Wall(double y) {
        // The axis lies midway between the two lines, so Wall(3000) is expected at y 3120. The id
        // returned is the lower edge's, enough to pick the layer.
        drawing.Line(0, y + 240, 6000, y + 240, L"墙");
        return drawing.Line(0, y, 6000, y, L"墙");
    }
    AcDbObjectId Label(double x, double y, const wchar_t* text) {
        return drawing.Add(new AcDbText(AcGePoint3d(x, y, 0), text, AcDbObjectId(), 150.0), L"墙标注");
    }
};

TEST_F(ShearWallDialog, TheFirstOpeningHasNoWallsQAnd10AndConvertDisabled) {
    // "ok" meets a disabled default button and leaves the dialog open, so "cancel" is needed to
    // end it.
    const std::string out = Run({L"show", L"ok", L"cancel"});
    const std::vector<std::string> shown = Blocks(out, "对话框 WallSteelRecDlg (234)");
    ASSERT_EQ(shown.size(), 1u) << out;
    EXPECT_NE(shown[0].find("  319 edit \"Q\""), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("  253 edit \"10\""), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("  1 button \"转化\" disabled"), std::string::npos) << shown[0];
    EXPECT_NE(out.find("默认按钮 1 已禁用"), std::string::npos) << out;
    EXPECT_EQ(Dialog().GetWallParams().length(), 0);
}

TEST_F(ShearWallDialog, AddOffersTheThreeConcreteTypesAndModifyTheCatalogues) {
    const AcDbObjectId edge = Wall(0);
    // Button 265 opens the wall set dialog, and the first "ok" closes only that one. Button 267
    // opens it again for the listed wall; of the last two "cancel"s the first ends the inner
    // dialog, the second the outer.
    const std::string out = Run({L"click 265", L"show", L"select 266 \"砼内墙\"", L"click 268",
                                 Handles({edge}), L"", L"text 248 \"240\"", L"click 249", L"ok",
                                 L"select 264 0", L"click 267", L"show", L"cancel", L"show", L"cancel"});
    const std::vector<std::string> sets = Blocks(out, "对话框 WallSetDlg");
    ASSERT_EQ(sets.size(), 2u) << out;
    for (const char* type : {"\"砼外墙\"", "\"砼内墙\"", "\"电梯井墙\""}) {
        EXPECT_NE(sets[0].find(type), std::string::npos) << type;
        EXPECT_NE(sets[1].find(type), std::string::npos) << type;
    }
    for (const char* type : {"\"砖内墙\"", "\"0墙\"", "\"幕墙\""}) {
        EXPECT_EQ(sets[0].find(type), std::string::npos) << type << "\n" << sets[0];
        EXPECT_NE(sets[1].find(type), std::string::npos) << type << "\n" << sets[1];
    }
    EXPECT_NE(sets[1].find("* \"砼内墙\""), std::string::npos) << sets[1];
    const std::vector<std::string> shown = Blocks(out, "对话框 WallSteelRecDlg (234)");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].find("  1 button \"转化\" disabled"), std::string::npos) << shown[0];
    // The modification was cancelled, so the single wall from the adding must be there with its
    // type unchanged.
    ASSERT_EQ(Dialog().GetWallParams().length(), 1);
    EXPECT_EQ(Dialog().GetWallParams()[0]->m_strTypeName, L"砼内墙");
}

TEST_F(ShearWallDialog, ConvertNamesTheWallsFromTheirQLabelsAndByWidthWithoutLabelLayers) {
    Wall(0);
    Wall(3000);
    const AcDbObjectId label = Label(2000, 60, L"Q1");
    Label(2000, 3060, L"KL2"); // not a wall name
    // Filling the parameters directly spares the script the wall set dialog.
    Dialog().GetWallParams().append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    Run({L"click 269", Handles({label}), L"", L"ok"});
    EXPECT_EQ(Walls(), Texts({"Q1 240 (0,120)-(6000,120)", "TWQ240 240 (0,3120)-(6000,3120)"}));

    // The identifier set but no label layers: the plain run.
    ScopedDocument plain;
    plain.Layer(L"墙");
    plain.Layer(L"墙标注");
    plain.Line(0, 0, 6000, 0, L"墙");
    plain.Line(0, 240, 6000, 240, L"墙");
    plain.Add(new AcDbText(AcGePoint3d(2000, 60, 0), L"Q1", AcDbObjectId(), 150.0), L"墙标注");
    // The wall parameter is still there from the first run; only the label layer is deleted. Q1
    // therefore no longer names the wall although "Q" stays set.
    Run({L"select 320 0", L"click 270", L"text 319 \"Q\"", L"ok"});
    EXPECT_EQ(WallsOf(plain.db()), Texts({"TWQ240 240 (0,120)-(6000,120)"}));
}

} // namespace
} // namespace kxtest::walls
