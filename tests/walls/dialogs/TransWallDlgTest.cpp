// The walls-only dialog (215) as the command singleton holds it: its first
// opening, the closing distance's range, and "转化" running the older wall
// pipeline on what the user picked.
#include "app/RecogniseCommand.h"
#include "tests/walls/WallTestSupport.h"

#include <cstdio>

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

class WallsOnlyDialog : public WallDocument {
protected:
    void SetUp() override {
        WallDocument::SetUp();
        drawing.Layer(L"墙");
        drawing.Layer(L"门窗");
    }
    void TearDown() override {
        CRecogniseCommand::Release();
        WallDocument::TearDown();
    }
    CTransWallDlg& Dialog() { return CRecogniseCommand::Instance()->GetWallDialog(); }
    std::string Show(std::vector<std::wstring> script) {
        kx::ed::CommandLineCapture capture;
        Script(std::move(script));
        kx::app::RunModal(Dialog());
        return kx::ToUtf8(capture.Text());
    }
};

TEST_F(WallsOnlyDialog, TheFirstOpeningHas1000And800AndNoWalls) {
    const std::string out = Show({L"show", L"ok", L"cancel"});
    EXPECT_NE(out.find("  253 edit \"1000\""), std::string::npos) << out;
    EXPECT_NE(out.find("  254 edit \"800\" hidden"), std::string::npos) << out;
    EXPECT_NE(out.find("  1 button \"转化\" disabled"), std::string::npos) << out;
    EXPECT_NE(out.find("默认按钮 1 已禁用"), std::string::npos) << out;
    EXPECT_EQ(Dialog().GetMergeDistance(), 1000);
    EXPECT_EQ(Dialog().GetClosingDistance(), 800);
}

TEST_F(WallsOnlyDialog, AClosingDistancePast900000IsRefusedAndNothingConverted) {
    drawing.Line(0, -120, 6000, -120, L"墙");
    drawing.Line(0, 120, 6000, 120, L"墙");
    Dialog().GetWallParams().append(Param(L"砼外墙", {L"墙"}, {L"240"}));
    Dialog().SetClosingDistance(900001);
    Show({L"ok", L"cancel"});
    EXPECT_TRUE(Walls().empty());
    Dialog().SetClosingDistance(900000);
    Show({L"ok"});
    EXPECT_EQ(Walls(), Texts{"TWQ240 240 (0,0)-(6000,0)"});
}

TEST_F(WallsOnlyDialog, ConvertRunsTheOlderPipelineOnTheWallsTheUserAdded) {
    // Two crossing 240 walls, one of them in two pieces 200 apart.
    const AcDbObjectId edge = drawing.Line(0, -120, 2000, -120, L"墙");
    drawing.Line(0, 120, 2000, 120, L"墙");
    drawing.Line(2200, -120, 6000, -120, L"墙");
    drawing.Line(2200, 120, 6000, 120, L"墙");
    drawing.Line(4880, -3000, 4880, 3000, L"墙");
    drawing.Line(5120, -3000, 5120, 3000, L"墙");
    const AcDbObjectId opening = drawing.Line(9000, 0, 9900, 0, L"门窗");
    Show({L"click 265", L"select 266 \"砼外墙\"", L"click 268", Handles({edge}), L"", L"text 248 \"240\"",
          L"click 249", L"ok", L"click 269", Handles({opening}), L"", L"ok"});
    EXPECT_EQ(Walls(), (Texts{"TWQ240 240 (0,0)-(5000,0)", "TWQ240 240 (5000,-3000)-(5000,0)",
                              "TWQ240 240 (5000,0)-(5000,3000)", "TWQ240 240 (5000,0)-(6000,0)"}));
    EXPECT_EQ(Dialog().GetOpeningPicker().GetLayers().GetSize(), 1);
}

// The floor of the main road's fixtures (junctions, windows, a door, a lift
// shaft) through dialog 215: the older rules join the walls across the
// window pairs and the door and split them at their junctions.
TEST_F(WallsOnlyDialog, TheFloorFixturesWallsAreJoinedAcrossTheirOpenings) {
    ScopedDocument floor(FixtureDir() / "walls" / "floor.dxf");
    Dialog().GetWallParams().append(Param(L"砼外墙", {L"墙"}, {L"200"}));
    Dialog().GetWallParams().append(Param(L"砖内墙", {L"墙"}, {L"120"}));
    const std::string out = Show({L"click 269", L"layer 门窗", L"", L"ok"});
    const Texts walls = WallsOf(floor.db(), 502000.0, 3310000.0);
    // Along one line, the covered stretch from the lowest to the highest end
    // when the pieces leave no gap.
    auto covered = [&](const std::string& name, bool alongX, double at) {
        std::vector<std::pair<double, double>> spans;
        for (const std::string& w : walls) {
            if (w.rfind(name + " ", 0) != 0)
                continue;
            double x0, y0, x1, y1;
            if (std::sscanf(w.c_str() + w.find('('), "(%lf,%lf)-(%lf,%lf)", &x0, &y0, &x1, &y1) != 4)
                continue;
            const double c0 = alongX ? y0 : x0, c1 = alongX ? y1 : x1;
            if (std::fabs(c0 - at) < 1 && std::fabs(c1 - at) < 1)
                spans.push_back(alongX ? std::minmax(x0, x1) : std::minmax(y0, y1));
        }
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<double, double>> merged;
        for (const auto& span : spans)
            if (!merged.empty() && span.first <= merged.back().second + 1)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        Texts text;
        for (const auto& [from, to] : merged)
            text.push_back(Num(from) + ".." + Num(to));
        return text;
    };
    EXPECT_EQ(covered("TWQ200", true, 100), Texts{"100..11900"}) << out << ::testing::PrintToString(walls);
    EXPECT_EQ(covered("TWQ200", false, 100), Texts{"100..7900"}) << ::testing::PrintToString(walls);
    EXPECT_EQ(covered("ZNQ120", false, 6000), Texts{"200..7800"}) << ::testing::PrintToString(walls);
}

} // namespace
} // namespace kxtest::walls
