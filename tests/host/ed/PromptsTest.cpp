#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "ed/InputStream.h"
#include "ed/Prompts.h"
#include "ed/SysVars.h"
#include "ed/View.h"

using namespace kx::ed;

namespace {

struct Scripted {
    explicit Scripted(std::vector<std::wstring> lines) {
        ResetSysVars();
        SetInputSource(MakeScriptSource(std::move(lines)));
    }
    ~Scripted() { SetInputSource(nullptr); }
    CommandLineCapture line;
};

std::string Show(const std::vector<std::wstring>& items) {
    std::string s;
    for (const auto& i : items)
        s.append(1, '[').append(kx::ToUtf8(i)).append(1, ']');
    return s;
}

} // namespace

TEST(Prompts, GetPointTable) {
    struct Case {
        std::vector<std::wstring> items;
        int initFlags;
        const wchar_t* keywords;
        bool withBase; // base point (5,5,0)
        int rc;
        double x, y, z;
        const wchar_t* message; // expected on the command line, or empty
    } cases[] = {
        {{L"100,200"}, 0, nullptr, false, RTNORM, 100, 200, 0, L""},
        {{L" 1.5 , -2 , 3 "}, 0, nullptr, false, RTNORM, 1.5, -2, 3, L""},
        {{L"abc", L"1,2"}, 0, nullptr, false, RTNORM, 1, 2, 0, L"\n无效的点。"},
        {{L"1,2,3,4", L"1"}, 0, nullptr, false, RTCAN, 0, 0, 0, L"\n无效的点。\n无效的点。*取消*"},
        {{L""}, 0, nullptr, false, RTNONE, 0, 0, 0, L""},
        {{L"", L"3,4"}, RSG_NONULL, nullptr, false, RTNORM, 3, 4, 0, L"\n需要点。"},
        {{L"*cancel*"}, 0, nullptr, false, RTCAN, 0, 0, 0, L"*取消*"},
        {{L"*CANCEL*", L"1,1"}, 0, nullptr, false, RTCAN, 0, 0, 0, L"*取消*"},
        {{}, 0, nullptr, false, RTCAN, 0, 0, 0, L"*取消*"},
        {{L"@10,0"}, 0, nullptr, true, RTNORM, 15, 5, 0, L""},
        {{L"@"}, 0, nullptr, true, RTNORM, 5, 5, 0, L""},
        {{L"10<90"}, 0, nullptr, false, RTNORM, 0, 10, 0, L""},
        {{L"@2<180"}, 0, nullptr, true, RTNORM, 3, 5, 0, L""},
        {{L"e"}, RSG_2D, L"Excel", false, RTKWORD, 0, 0, 0, L""},
        {{L"nonsense"}, RSG_OTHER, nullptr, false, RTKWORD, 0, 0, 0, L""},
    };
    for (const Case& c : cases) {
        Scripted s(c.items);
        acedInitGet(c.initFlags, c.keywords);
        ads_point base{5, 5, 0}, p{-1, -1, -1};
        const int rc = acedGetPoint(c.withBase ? base : nullptr, L"\n点: ", p);
        EXPECT_EQ(rc, c.rc) << Show(c.items);
        if (rc == RTNORM) {
            EXPECT_NEAR(p[0], c.x, 1e-9) << Show(c.items);
            EXPECT_NEAR(p[1], c.y, 1e-9) << Show(c.items);
            EXPECT_NEAR(p[2], c.z, 1e-9) << Show(c.items);
        }
        EXPECT_EQ(s.line.Text(), c.message) << Show(c.items);
    }
}

TEST(Prompts, KeywordsAndGetInput) {
    struct Case {
        const wchar_t* keywords;
        std::vector<std::wstring> items;
        int rc;
        const wchar_t* result;
    } cases[] = {
        {L"Yes No", {L"y"}, RTNORM, L"Yes"},
        {L"Yes No", {L"NO"}, RTNORM, L"No"},
        {L"Yes No", {L"maybe", L"n"}, RTNORM, L"No"},
        {L"Yes No", {L"Yess", L"ye"}, RTNORM, L"Yes"},
        {L"LType Layer", {L"l"}, RTNORM, L"Layer"}, // "l" is too short for LType
        {L"LType Layer", {L"lt"}, RTNORM, L"LType"},
        {L"LType Layer", {L"LAY"}, RTNORM, L"Layer"},
        {L"eXit", {L"x"}, RTNORM, L"eXit"},
        {L"eXit", {L"ex", L"exit"}, RTNORM, L"eXit"},
        {L"EXCEL", {L"E", L"excel"}, RTNORM, L"EXCEL"},
        {L"LTYPE,LT", {L"lty"}, RTNORM, L"LTYPE"},
        {L"是 否 _ Yes No", {L"否"}, RTNORM, L"No"},
        {L"是 否 _ Yes No", {L"_yes"}, RTNORM, L"Yes"},
        {L"Yes No", {L""}, RTNONE, L""},
        {L"Yes No", {L"*cancel*"}, RTCAN, L""},
    };
    for (const Case& c : cases) {
        Scripted s(c.items);
        acedInitGet(0, c.keywords);
        ACHAR out[133] = L"unchanged";
        EXPECT_EQ(acedGetKword(L"\n选项: ", out), c.rc) << kx::ToUtf8(c.keywords) << Show(c.items);
        if (c.rc == RTNORM || c.rc == RTNONE) {
            EXPECT_STREQ(out, c.result) << kx::ToUtf8(c.keywords) << Show(c.items);
        }
    }

    // A keyword at a point prompt, read back with acedGetInput; acedInitGet lasts one prompt.
    Scripted s({L"e", L"e", L"2,2"});
    acedInitGet(64, L"Excel");
    ads_point p;
    ASSERT_EQ(acedGetPoint(nullptr, L"\n点或 [Excel]: ", p), RTKWORD);
    ACHAR kw[133];
    EXPECT_EQ(acedGetInput(kw), RTNORM);
    EXPECT_STREQ(kw, L"Excel");
    EXPECT_EQ(acedGetPoint(nullptr, L"\n点: ", p), RTNORM);
    EXPECT_EQ(s.line.Text(), L"\n无效的点。");
}

TEST(Prompts, NumbersAndDistances) {
    {
        Scripted s({L"12", L"1.5", L"40000", L"x", L"-7"});
        int v = 0;
        EXPECT_EQ(acedGetInt(L"\n整数: ", &v), RTNORM);
        EXPECT_EQ(v, 12);
        EXPECT_EQ(acedGetInt(L"\n整数: ", &v), RTNORM);
        EXPECT_EQ(v, -7);
        const std::wstring bad = L"\n需要介于 -32768 和 32767 之间的整数。";
        EXPECT_EQ(s.line.Text(), bad + bad + bad);
    }
    {
        Scripted s({L"0", L"-1", L"2.5e2"});
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        double d = 0;
        EXPECT_EQ(acedGetReal(L"\n数值: ", &d), RTNORM);
        EXPECT_DOUBLE_EQ(d, 250);
        EXPECT_EQ(s.line.Text(), L"\n值必须非零。\n值必须为正。");
    }
    {
        // A number, a point from the base, or two points without one.
        Scripted s({L"350", L"3,4", L"1,1", L"4,5", L"0,0,0", L"0,0,9", L"nan", L"inf", L"7"});
        double d = 0;
        EXPECT_EQ(acedGetDist(nullptr, L"\n厚度: ", &d), RTNORM);
        EXPECT_DOUBLE_EQ(d, 350);
        ads_point origin{0, 0, 0};
        EXPECT_EQ(acedGetDist(origin, L"\n厚度: ", &d), RTNORM);
        EXPECT_DOUBLE_EQ(d, 5);
        EXPECT_EQ(acedGetDist(nullptr, L"\n厚度: ", &d), RTNORM);
        EXPECT_DOUBLE_EQ(d, 5);
        acedInitGet(96, nullptr); // 2D: the Z difference does not count
        EXPECT_EQ(acedGetDist(nullptr, L"\n厚度: ", &d), RTNORM);
        EXPECT_DOUBLE_EQ(d, 0);
        EXPECT_EQ(acedGetDist(nullptr, L"\n厚度: ", &d), RTNORM);
        EXPECT_DOUBLE_EQ(d, 7);
        EXPECT_EQ(s.line.Text(), L"\n需要数值距离或两点。\n需要数值距离或两点。");
    }
    {
        // Cancelling the second point cancels the distance.
        Scripted s({L"1,1", L"*cancel*"});
        double d = -1;
        EXPECT_EQ(acedGetDist(nullptr, L"\n距离: ", &d), RTCAN);
        EXPECT_EQ(d, -1);
    }
}

// A prompt with a base point, and the second point of a distance, drag a
// rubber band from it: dashed only under RSG_DASH.
TEST(Prompts, RubberBandsFromTheBasePoint) {
    Scripted s({L"350", L"1,1", L"4,5", L"1,1", L"4,5", L"3,3"});
    const int before = CurrentView().rubberBands;
    double d = 0;
    EXPECT_EQ(acedGetDist(nullptr, L"\n厚度: ", &d), RTNORM); // a number: no band
    EXPECT_EQ(CurrentView().rubberBands, before);
    EXPECT_EQ(acedGetDist(nullptr, L"\n厚度: ", &d), RTNORM);
    EXPECT_EQ(CurrentView().rubberBands, before + 1);
    EXPECT_FALSE(CurrentView().lastBandDashed);
    acedInitGet(RSG_DASH, nullptr);
    EXPECT_EQ(acedGetDist(nullptr, L"\n厚度: ", &d), RTNORM);
    EXPECT_EQ(CurrentView().rubberBands, before + 2);
    EXPECT_TRUE(CurrentView().lastBandDashed);
    const ads_point base{0, 0, 0};
    ads_point p;
    EXPECT_EQ(acedGetPoint(base, L"\n下一点: ", p), RTNORM);
    EXPECT_EQ(CurrentView().rubberBands, before + 3);
    EXPECT_FALSE(CurrentView().lastBandDashed);
}

TEST(Prompts, StringsCornersAndLastPoint) {
    Scripted s({std::wstring(200, L'墙'), L"", L"two words", L"\"KL1;KL2 \" ; a comment", L"10,10", L"@5,5"});
    ACHAR out[133];
    EXPECT_EQ(acedGetString(0, L"\n名称: ", out), RTNORM);
    EXPECT_EQ(std::wstring(out), std::wstring(132, L'墙')); // the host's buffer, never past it
    EXPECT_EQ(acedGetString(1, L"\n名称: ", out), RTNORM);
    EXPECT_STREQ(out, L"");
    ACHAR small[4];
    EXPECT_EQ(acedGetString(1, L"\n名称: ", small, 4), RTNORM);
    EXPECT_STREQ(small, L"two");
    EXPECT_EQ(acedGetString(1, L"\n名称: ", out), RTNORM);
    EXPECT_STREQ(out, L"KL1;KL2 ");

    ads_point first, corner;
    EXPECT_EQ(acedGetCorner(nullptr, L"\n对角点: ", corner), RTERROR);
    ASSERT_EQ(acedGetPoint(nullptr, L"\n拾取第一点:", first), RTNORM);
    ASSERT_EQ(acedGetCorner(first, L"\n拾取对角点:", corner), RTNORM);
    EXPECT_DOUBLE_EQ(corner[0], 15);
    EXPECT_DOUBLE_EQ(corner[1], 15);
    auto last = GetSysVar(L"lastpoint");
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(std::get<SysPoint>(*last)[0], 15);
}
