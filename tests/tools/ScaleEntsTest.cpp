// Scaling a drawing to true size as a user answers the prompts: the ratio
// from a dimension, a number text or two distances; what is refused (texts
// that are no numbers, ratios that are no positive number, dimensions that
// measure nothing); the coordinates and dimension variables after scaling,
// and the objects that could not be scaled.

#include "tools/ScaleEnts.h"

#include "base/Utf.h"
#include "base/WideFormat.h"
#include "db/AcDbDimension.h"
#include "ed/CommandLine.h"
#include "tests/fixtures/tools/ToolDrawings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tools = kxtest::tools;

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The accepted texts are made of digits and points alone, with at least one character. A sign,
// comma, space, unit or full-width digit refuses the whole text. Of "1.2.3" the part before the
// second point counts, giving 1.2, and a lone point passes with the value 0.
TEST(ScaleNumberTexts, OnlyDigitsAndPointsAreNumbers) {
    struct Case {
        const wchar_t* text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {L"3000", true, 3000}, {L"12.5", true, 12.5}, {L"1.2.3", true, 1.2}, {L".", true, 0},
        {L"0", true, 0},       {L"", false, 0},       {L"1,000", false, 0},  {L"-5", false, 0},
        {L" 30", false, 0},    {L"30mm", false, 0},   {L"３０", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.text));
        // Starting from -1 tells a zero that was written from a value left alone: "0" and "." must
        // turn it into 0.
        double value = -1;
        EXPECT_EQ(CScaleEnts::IsNumberText(CString(c.text), value), c.number);
        // For a refused text the value is not checked, so callers should go by the returned flag.
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

AcDbRotatedDimension* Dimension(double length, const wchar_t* text, double dimlfac) {
    auto* d =
        new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0), AcGePoint3d(0, -5, 0));
    d->setDimensionText(text);
    d->setDimlfac(dimlfac);
    return d;
}

TEST(ScaleRatioFromEntity, DimensionsGiveRatiosAndNumberTextsTrueDistances) {
    kxtest::ScopedDrawing drawing;
    struct Case {
        const char* name;
        AcDbObjectId id;
        int source;
        // The source tells how to read this number: as the finished ratio from a dimension, or as
        // a true distance that still needs the drawn length.
        double value;
    };
    // Without an override the dimension's own length factor is the ratio, here 100. With a numeric
    // override the ratio is the text over the measured length, 3000 / 30 = 100. The multiline text
    // has to lose its format codes before 4500 can pass as a number.
    const Case cases[] = {
        {"factor without text", drawing.Add(Dimension(30, L"", 100)), CScaleEnts::kDimensionRatio, 100},
        {"3000 over 30", drawing.Add(Dimension(30, L"3000", 1)), CScaleEnts::kDimensionRatio, 100},
        // What it would show is 60: the text still means 100 times what is drawn.
        {"3000 over 30 at factor 2", drawing.Add(Dimension(30, L"3000", 2)), CScaleEnts::kDimensionRatio,
         100},
        {"a text that is no number", drawing.Add(Dimension(30, L"<> mm", 1)), CScaleEnts::kNoRatio, 0},
        {"a text", drawing.Text(0, 0, L"3000"), CScaleEnts::kTrueDistance, 3000},
        {"a formatted multiline text", drawing.MText(0, 0, L"{\\fSimSun|b0;4500}"), CScaleEnts::kTrueDistance,
         4500},
        {"a text with a comma", drawing.Text(0, 0, L"3,000"), CScaleEnts::kNoRatio, 0},
        {"a line", drawing.Line(0, 0, 30, 0), CScaleEnts::kNoRatio, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbObjectIdArray ids;
        ids.append(c.id);
        double value = 0;
        EXPECT_EQ(CScaleEnts::RatioFromEntity(ids, value), c.source);
        if (c.source != CScaleEnts::kNoRatio) {
            EXPECT_NEAR(value, c.value, 1e-9);
        }
    }
    // An empty selection is valid input and gives no ratio.
    double value = 0;
    EXPECT_EQ(CScaleEnts::RatioFromEntity(AcDbObjectIdArray(), value), CScaleEnts::kNoRatio);
}

// The 1:100 room, open as the current document.
class ScaleRoom : public ::testing::Test {
protected:
    // The room is drawn before a test adds anything, which keeps its bottom wall the first entity
    // of model space, as BottomEnd needs.
    void SetUp() override {
        plan = tools::DrawScalePlan(drawing);
        ASSERT_TRUE(drawing.ok());
    }
    // The capture, the prompt echo and the answers must all be in place before the command starts,
    // and the text is read while the capture still exists. The answers are given in the order of
    // the prompts, so a test that changes that order has to change its list.
    std::string Run(std::vector<std::wstring> answers) {
        kx::ed::CommandLineCapture out;
        kxtest::EchoPrompts prompts;
        kxtest::Script(std::move(answers));
        CScaleEnts::ScaleDrawing();
        return kx::ToUtf8(out.Text());
    }
    // %g writes six significant digits, so the two constants must fit into that for the typed
    // point to equal the point the tests compare with.
    static std::wstring Base() { return kx::Format(L"%g,%g", tools::kScaleX, tools::kScaleY); }
    // The far corner of the room's bottom wall.
    AcGePoint3d BottomEnd() const {
        // The wall is found by its position in model space, not by an id kept in the plan.
        kxtest::ReadOpen<AcDbLine> line(drawing.ModelSpaceIds()[0]);
        return line->endPoint();
    }

    kxtest::ScopedDocument drawing;
    tools::ScalePlan plan;
};

TEST_F(ScaleRoom, TheDimensionsTextGivesTheRatioAndDimensionsKeepTheirText) {
    // The text is copied before the run, because the same dimension is scaled with the room.
    const std::wstring leftBefore = kxtest::ReadOpen<AcDbDimension>(plan.leftDim)->formattedText();
    const std::string out =
        Run({kxtest::Handles({plan.bottomDim}), kx::Format(L"layer %s", tools::kRoomLayer), L"", Base()});
    EXPECT_TRUE(Has(out, "\n选择图形已按比例 100.000000 缩放!")) << out;
    EXPECT_TRUE(BottomEnd().isEqualTo(AcGePoint3d(tools::kScaleX + 3000, tools::kScaleY, 0)));
    {
        // The measured length grows from 30 to 3000 while the factor falls to 0.01. The text still
        // reads "3000" because it is an override.
        kxtest::ReadOpen<AcDbDimension> bottom(plan.bottomDim);
        double measured = 0;
        ASSERT_EQ(bottom->measurement(measured), Acad::eOk);
        EXPECT_NEAR(measured, 3000, 1e-9);
        EXPECT_NEAR(bottom->dimlfac(), 0.01, 1e-12);
        EXPECT_NEAR(bottom->dimscale(), 100, 1e-9);
        EXPECT_EQ(bottom->formattedText(), L"3000");
    }
    kxtest::ReadOpen<AcDbDimension> left(plan.leftDim);
    EXPECT_EQ(left->formattedText(), leftBefore);
    // The text height is scaled like a length: 300 is 100 times a height of 3.
    EXPECT_NEAR(kxtest::ReadOpen<AcDbText>(plan.note)->height(), 300, 1e-9);
}

// The note "3000" over the 30 the user measures.
TEST_F(ScaleRoom, ANumberTextAndTheDrawnLengthGiveTheRatio) {
    // The picked text gives the true distance and the second answer the drawn one, so the ratio is
    // 3000 / 30 = 100. A dimension needs no such second answer.
    const std::string out =
        Run({kxtest::Handles({plan.note}), L"30", kx::Format(L"layer %s", tools::kRoomLayer), L"", Base()});
    EXPECT_TRUE(Has(out, "\n输入图面距离")) << out;
    EXPECT_TRUE(Has(out, "\n选择图形已按比例 100.000000 缩放!")) << out;
    EXPECT_TRUE(BottomEnd().isEqualTo(AcGePoint3d(tools::kScaleX + 3000, tools::kScaleY, 0)));
}

// Nothing picked: two distances; a distance of 0 is asked again.
TEST_F(ScaleRoom, WithNothingPickedTwoDistancesAreAskedAndZeroAgain) {
    // The empty answer picks nothing, 3000 is the true distance, 0 is turned down as the drawn
    // distance, and 30 is then taken in its place.
    const std::string out =
        Run({L"", L"3000", L"0", L"30", kx::Format(L"layer %s", tools::kRoomLayer), L"", Base()});
    EXPECT_TRUE(Has(out, "\n输入实际距离:")) << out;
    EXPECT_TRUE(Has(out, "\n输入距离太小,请重新输入!")) << out;
    EXPECT_TRUE(Has(out, "\n选择图形已按比例 100.000000 缩放!")) << out;
}

// Objects on a locked layer stay as they are, and the command line says how many.
TEST_F(ScaleRoom, ObjectsThatCannotBeScaledAreCounted) {
    // Choosing everything brings the object on the locked layer into the selection. The report of
    // what failed takes the place of the success message, though the other objects are scaled.
    const std::string out = Run({kxtest::Handles({plan.bottomDim}), L"all", L"", Base()});
    EXPECT_TRUE(Has(out, "\n有 1 个选择的对象未能缩放")) << out;
    EXPECT_FALSE(Has(out, "\n选择图形已按比例")) << out;
    EXPECT_TRUE(BottomEnd().isEqualTo(AcGePoint3d(tools::kScaleX + 3000, tools::kScaleY, 0)));
    kxtest::ReadOpen<AcDbPolyline> frame(plan.frame);
    AcGePoint3d corner;
    frame->getPointAt(0, corner);
    // The corner keeps its offset of 20 from the base point. Scaled by 100 it would lie 2000 away.
    EXPECT_TRUE(corner.isEqualTo(AcGePoint3d(tools::kScaleX - 20, tools::kScaleY - 20, 0)));
}

// Ratios that are no positive number are refused before anything is
// selected; so is a dimension that measures nothing.
TEST_F(ScaleRoom, RatiosThatAreNoPositiveNumberScaleNothing) {
    // Both texts pass as numbers of value 0, so it is the ratio 0 / 30 = 0 that is refused, not
    // the text.
    const AcDbObjectId zero = drawing.Text(0, 0, L"0");
    const AcDbObjectId point = drawing.Text(0, 0, L".");
    // Both measured points coincide, so the length is 0 and 3000 cannot be divided by it.
    auto* flat =
        new AcDbRotatedDimension(0, AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 0), AcGePoint3d(5, 0, 0));
    flat->setDimensionText(L"3000");
    const AcDbObjectId nothing = drawing.Add(flat);
    struct Case {
        const char* name;
        // The lists end where the ratio is known, since no selection may be asked for after that.
        std::vector<std::wstring> answers;
        const char* message;
    };
    // Unlike 0, a negative distance is not asked again: -5 is taken, 30 follows, and the ratio of
    // about -0.17 is refused.
    const Case cases[] = {
        {"text 0", {kxtest::Handles({zero}), L"30"}, "\n缩放比例必须大于0,不缩放!"},
        {"text .", {kxtest::Handles({point}), L"30"}, "\n缩放比例必须大于0,不缩放!"},
        {"a negative distance", {L"", L"-5", L"30"}, "\n缩放比例必须大于0,不缩放!"},
        {"a dimension of length 0", {kxtest::Handles({nothing})}, "\n标注的测量值为0,不能计算比例!"},
    };
    // The cases share one drawing, so each run must leave the wall at its drawn length of 30 for
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = Run(c.answers);
        EXPECT_TRUE(Has(out, c.message)) << out;
        EXPECT_FALSE(Has(out, "选择需要缩放的对象:")) << out;
        EXPECT_TRUE(BottomEnd().isEqualTo(AcGePoint3d(tools::kScaleX + 30, tools::kScaleY, 0)));
    }
}

TEST_F(ScaleRoom, AFactorOfOneScalesNothingAndACancelEndsQuietly) {
    // With no override the factor 1 is itself the ratio, and the command ends before the
    // selection.
    auto* one = Dimension(30, L"", 1);
    const AcDbObjectId id = drawing.Add(one);
    std::string out = Run({kxtest::Handles({id})});
    EXPECT_TRUE(Has(out, "\n当前比例为1，不用缩放!")) << out;
    EXPECT_FALSE(Has(out, "选择需要缩放的对象:")) << out;
    out = Run({L"*cancel*"});
    // The word looked for is part of the command's result messages, so its absence rules out both
    // a success and a refusal.
    EXPECT_FALSE(Has(out, "缩放")) << out;
    // One check at the end covers both runs, since neither may move the wall.
    EXPECT_TRUE(BottomEnd().isEqualTo(AcGePoint3d(tools::kScaleX + 30, tools::kScaleY, 0)));
}

} // namespace
