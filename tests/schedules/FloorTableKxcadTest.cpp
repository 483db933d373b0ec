// "SBLCB" in kxcad as a user runs it, on the drawn floor tables of
// tests/fixtures/schedules (title at the top in UTF-8, title at the bottom in
// a GBK drawing) and the
// same table as a workbook: the floors the project lists when it is opened
// again.
#include "tests/fixtures/schedules/FloorTablePlan.h"
#include "tests/support/Kxcad.h"

#include "base/Utf.h"
#include "gateway/FloorManage.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using kxtest::Has;
using kxtest::Outcome;

std::string Pick() {
    const kxtest::floors::Extent e = kxtest::floors::PickWindow();
    return kx::ToUtf8(e.Corner0() + L"\n" + e.Corner1() + L"\n");
}

// The user marks the fifth row ("1") as the first floor and corrects the
// mistyped grade of floor 2.
constexpr const char* kCorrections = "select 346 4\nclick 340\ncell 346 3 4 \"C40\"\n";

class FloorTableInKxcad : public ::testing::Test {
protected:
    void SetUp() override { kx.Project("proj").SaveTo("out.dxf"); }

    // "name bottom height" of the floors the project lists, lowest first
    // (floor "0", of no height, is in the store but not in the list), the
    // column grade of floor 2 and how many floors the store holds.
    std::vector<std::string> Floors(CString* grade = nullptr, int* stored = nullptr) const {
        std::vector<std::string> out;
        std::wstring message;
        if (!kx::suite::OpenProject(kx.Folder() / "proj", message))
            return out;
        CFloorManage floors;
        for (const FloorData* f : floors.GetFloors()) {
            out.push_back(kx::ToUtf8(f->m_strName.str()) + " " +
                          std::to_string(std::lround(f->m_dBottom * 1000)) + " " +
                          std::to_string(std::lround(f->m_dStoreyHeight * 1000)));
            if (grade && f->m_strName == CString(L"2"))
                *grade = CProject_FloorRegister::GetFloorGJXX_TQD(f->m_nFloorID, 200);
        }
        if (stored)
            *stored = CProjectAccess_FloorTable::GetFloorCount();
        kx::suite::CloseProject();
        return out;
    }

    kxtest::Kxcad kx;
};

const std::vector<std::string> kFloors = {"-2 -8000 3500", "-1 -4500 4500", "1 0 4200",    "2 4200 3600",
                                          "3 7800 3600",   "4 11400 3600",  "5 15000 3600"};

// The header at the bottom of the table goes from the rows as one at the
// top does (the sanitizer run reads this case for use after free).
TEST_F(FloorTableInKxcad, AFloorTableWithItsTitleAtTheTopOrAtTheBottom) {
    for (const char* file : {"floor_table_top.dxf", "floor_table_bottom.dxf"}) {
        SCOPED_TRACE(file);
        std::filesystem::remove_all(kx.Folder() / "proj");
        kx.Copy(kxtest::FixtureDir() / "schedules" / file);
        const Outcome r = kx.Script(file, "SBLCB\n" + Pick() + "show\n" + kCorrections + "ok\n");
        ASSERT_EQ(r.status, 0) << r;
        EXPECT_TRUE(Has(r.out, "meanings: 1=层号 2=楼地面标高(m) 3=层高(m) 4=柱墙砼标号 5=梁板砼标号"))
            << r.out;
        // The roof has no storey height and is no floor; "C4O" is red until corrected.
        EXPECT_TRUE(Has(r.out, "0   6 | 5 | 15.000 | 3.600 | C35 | C30")) << r.out;
        EXPECT_TRUE(Has(r.out, "red: 3/4\n")) << r.out;
        // The floor settings ran: the host knows the command.
        EXPECT_FALSE(Has(r.out, "KXGLOBALSET_FLOOR")) << r.out;
        CString grade;
        int stored = 0;
        EXPECT_EQ(Floors(&grade, &stored), kFloors);
        EXPECT_EQ(grade, CString(L"C40"));
        EXPECT_EQ(stored, 8);
    }
}

// Keyword E reads the same table from a workbook; the header is found the same.
TEST_F(FloorTableInKxcad, TheFloorTableFromAWorkbook) {
    kx.Copy(kxtest::FixtureDir() / "schedules" / "floor_table_top.dxf");
    kx.Copy(kxtest::FixtureDir() / "schedules" / "floor_table.csv");
    const Outcome r = kx.Script("floor_table_top.dxf",
                                std::string("SBLCB\nE\nfloor_table.csv\n\n") + kCorrections + "ok\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(Floors(), kFloors);
}

// "重新提取" reads the table again, here from the drawing after a workbook.
TEST_F(FloorTableInKxcad, ReadAgainFromTheDrawing) {
    kx.Copy(kxtest::FixtureDir() / "schedules" / "floor_table_bottom.dxf");
    kx.Copy(kxtest::FixtureDir() / "schedules" / "floor_table.csv");
    const Outcome r = kx.Script("floor_table_bottom.dxf",
                                "SBLCB\nE\nfloor_table.csv\n\nclick 1338\n" + Pick() + kCorrections + "ok\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "对话框 FloorTableDlg: click 1338\n拾取第一点或[从Excel提取(E)]:")) << r.out;
    EXPECT_EQ(Floors(), kFloors);
}

// Cancel leaves the project's one floor; an uncorrected grade keeps "确定"
// from registering anything.
TEST_F(FloorTableInKxcad, CancelOrAWrongCellRegistersNothing) {
    kx.Copy(kxtest::FixtureDir() / "schedules" / "floor_table_top.dxf");
    Outcome r = kx.Script("floor_table_top.dxf", "SBLCB\n" + Pick() + "cancel\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(Floors(), (std::vector<std::string>{"1 0 3000"}));
    r = kx.Script("floor_table_top.dxf", "SBLCB\n" + Pick() + "select 346 4\nclick 340\nok\nok\ncancel\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "红色背景处属性值有误,请先修改再保存!")) << r.out;
    EXPECT_EQ(Floors(), (std::vector<std::string>{"1 0 3000"}));
}

// A window over nothing is no table; the run goes on.
TEST_F(FloorTableInKxcad, AnEmptyWindowIsNoTable) {
    kx.Copy(kxtest::FixtureDir() / "schedules" / "floor_table_top.dxf");
    const Outcome r = kx.Script("floor_table_top.dxf", "SBLCB\n0,0\n100,100\nKXGLOBALSET_FLOOR\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_TRUE(Has(r.out, "\n程序未能识别到表格!\n")) << r.out;
    EXPECT_FALSE(Has(r.out, "未知命令")) << r.out;
}

} // namespace
