// "ZHB", "XVZHB" and "ZHZXB" in kxcad as a user runs them, on the drawn
// schedules of tests/fixtures/schedules and the workbook beside them: the
// component types, finishes and rooms the project holds afterwards.
#include "tests/fixtures/schedules/SchedulePlan.h"
#include "tests/support/Kxcad.h"

#include "base/Utf.h"
#include "gateway/RegMemberInfo.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using kxtest::Has;
using kxtest::Outcome;

// The windows of the fixture's three schedules (SchedulePlan.cpp).
constexpr const char* kDoorWindowPick = "499800,200000\n505400,204000\n";
constexpr const char* kBeamPick = "499800,205800\n505200,208000\n";
constexpr const char* kDecorationPick = "499800,209800\n511300,212600\n";

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class SchedulesInKxcad : public ::testing::Test {
protected:
    void SetUp() override { kx.Project("proj").SaveTo("out.dxf"); }

    // "code name width×height" of every type the project holds.
    std::set<std::wstring> Types() const {
        std::set<std::wstring> out;
        std::wstring message;
        if (!kx::suite::OpenProject(kx.Folder() / "proj", message))
            return out;
        CArray<CRegMemberInfo::GJInfo> infos;
        CRegMemberInfo::Instance()->GetMCInfoArray(infos);
        for (INT_PTR i = 0; i < infos.GetSize(); ++i) {
            const auto& t = infos[i];
            std::wstring size;
            if (t.m_dWidth > 0)
                size = L" " + std::to_wstring(std::lround(t.m_dWidth)) + L"×" +
                       std::to_wstring(std::lround(t.m_dHeight));
            out.insert(std::to_wstring(t.m_nComType) + L" " + t.m_strName.str() + size);
        }
        kx::suite::CloseProject();
        return out;
    }

    kxtest::Kxcad kx;
};

TEST_F(SchedulesInKxcad, ADrawnDoorWindowScheduleAndABeamSchedule) {
    kx.Copy(kxtest::FixtureDir() / "schedules" / "schedules.dxf");
    const Outcome r =
        kx.Script("schedules.dxf", std::string("ZHB\nclick 1338\n") + kDoorWindowPick +
                                       "show\nclick 1339\n"
                                       "XVZHB\nselect 219 1\nclick 1239\nselect 1227 0\nclick 1338\n" +
                                       kBeamPick + "click 1339\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "0   M1021 | 1000×2100 | 门")) << r.out;
    EXPECT_TRUE(Has(r.out, "1   C1518 | 1500×1800 | 窗")) << r.out; // two texts in its size cell
    EXPECT_TRUE(Has(r.out, "\n共转化了2个构件!")) << r.out;
    EXPECT_EQ(Types(), (std::set<std::wstring>{L"601 M1021 1000×2100", L"602 C1518 1500×1800",
                                               L"101 KL1 250×600", L"102 L1 200×400"}));
}

// Without the frame-beam identifier, "L" names KL1 a secondary beam.
TEST_F(SchedulesInKxcad, WithoutAFrameBeamIdentifierKL1IsASecondaryBeam) {
    kx.Copy(kxtest::FixtureDir() / "schedules" / "schedules_gbk.dxf");
    const Outcome r = kx.Script("schedules_gbk.dxf",
                                std::string("ZHB\nselect 219 1\nclick 1338\n") + kBeamPick + "click 1339\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(Types(), (std::set<std::wstring>{L"102 KL1 250×600", L"102 L1 200×400"}));
}

// The same schedule from a workbook gives the same types; a second reading
// takes the kept workbook and cells with two Enters.
TEST_F(SchedulesInKxcad, TheScheduleFromAWorkbook) {
    kx.Copy(kxtest::FixtureDir() / "schedules" / "schedules.dxf");
    kx.Copy(kxtest::BuildDir() / "tests" / "fixtures" / "schedules" / "schedules.xlsx");
    const Outcome r = kx.Script("schedules.dxf", "ZHB\nclick 1342\nschedules.xlsx\n门窗表!\nclick 1339\n"
                                                 "ZHB\nclick 1342\n\n\nclick 1339\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(Types(), (std::set<std::wstring>{L"601 M1021 1000×2100", L"602 C1518 1500×1800"}));
    EXPECT_EQ(Count(r.out, "\n共转化了2个构件!"), 2u) << r.out;
}

// The dado column stands left of the wall column: it takes the wall meaning
// until the user gives each its own in the header.
TEST_F(SchedulesInKxcad, ADrawnDecorationScheduleWithAMeaningCorrected) {
    kx.Copy(kxtest::FixtureDir() / "schedules" / "schedules.dxf");
    const Outcome r =
        kx.Script("schedules.dxf", std::string("ZHZXB\nclick 1338\n") + kDecorationPick +
                                       "show\nheader 292 3\nmenu 32791\nheader 292 4\nmenu 32771\n"
                                       "check 292 0 on\nclick 206\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "meanings: 1=房间名称 2=楼地面 3=墙面 4=-- 无 -- 5=天棚 6=踢脚")) << r.out;
    EXPECT_TRUE(Has(r.out, "转化共生成了 3 个房间!")) << r.out;
    EXPECT_EQ(Types(),
              (std::set<std::wstring>{L"701 卧室", L"701 厨房", L"701 客厅", L"702 木地板楼面",
                                      L"702 防滑地砖楼面", L"703 木踢脚", L"704 乳胶漆墙面", L"704 面砖墙面",
                                      L"706 面砖墙裙", L"710 乳胶漆顶棚", L"710 铝扣板吊顶"}));
}

} // namespace
