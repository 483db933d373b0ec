// Schedules read from workbook files: the cells named, the column count
// judged on sample rows, blank rows, the text of numbers, and each step
// that can fail with its message.
#include "schedules/CreateTableFromExcel.h"

#include "base/Utf.h"
#include "ed/CommandLine.h"
#include "tests/support/Drawing.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Grid = std::vector<std::vector<std::wstring>>;

std::filesystem::path Workbook(const char* name) {
    return kxtest::BuildDir() / "tests" / "fixtures" / "schedules" / name;
}

std::wstring Path(const std::filesystem::path& p) {
    return kx::FromUtf8(p.string());
}

struct Read {
    bool ok = false;
    Grid rows;
    std::wstring printed;
};

Read ReadWorkbook(std::vector<std::wstring> answers) {
    kxtest::Script(std::move(answers));
    kx::ed::CommandLineCapture out;
    KxArray<CStringArray*> rows;
    Read r;
    r.ok = CCreateTableFromExcel::Create(rows);
    for (const CStringArray* row : rows) {
        r.rows.emplace_back();
        for (INT_PTR i = 0; i < row->GetSize(); ++i)
            r.rows.back().push_back(row->GetAt(i).str());
    }
    rows.DeleteAll();
    r.printed = out.Text();
    return r;
}

bool Has(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

class WorkbookTable : public ::testing::Test {
protected:
    void SetUp() override { CCreateTableFromExcel::ForgetKept(); }
    void TearDown() override { CCreateTableFromExcel::ForgetKept(); }
    kxtest::ScopedDocument drawing;
};

// Whole columns reach row 1,048,576: the reading stops at the 11th blank
// row in succession (the row below it is never read), blank rows between
// data go, and columns E and F are dropped, F holding a value only in row
// 2, which is no sample row. Numbers read as their shortest text, texts
// beginning with "." get their 0, formulas give their stored results.
TEST_F(WorkbookTable, WholeColumnsAreReadToTheEleventhBlankRow) {
    const Read r = ReadWorkbook({Path(Workbook("reading.xlsx")), L"Sheet1!A:F"});
    ASSERT_TRUE(r.ok) << kx::ToUtf8(r.printed);
    EXPECT_EQ(r.rows, (Grid{{L"编号", L"0.25", L"-0.25", L"TRUE"},
                            {L"0.5", L"1000", L"0.3", L"FALSE"},
                            {L"C1518", L"", L"-1.5E-07", L"1.23456789012346E+17"},
                            {L"M1021", L"1000X2100", L"", L""}}));
}

// In a block whose first row is row 2, F2 is sample row 1: column F stays,
// column E between stays with it.
TEST_F(WorkbookTable, ATrailingColumnWithAValueInASampleRowStays) {
    const Read r = ReadWorkbook({Path(Workbook("reading.xlsx")), L"$B$2:$F$6"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, (Grid{{L"1000", L"0.3", L"FALSE", L"", L"F2"},
                            {L"", L"-1.5E-07", L"1.23456789012346E+17", L"", L""},
                            {L"1000X2100", L"", L"", L"", L""}}));
}

TEST_F(WorkbookTable, OneEmptyCellReadsNoRows) {
    const Read r = ReadWorkbook({Path(Workbook("reading.xlsx")), L"E1"});
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.rows.empty());
}

// Each step that finds nothing to read says which, and reads nothing.
TEST_F(WorkbookTable, EachFailingStepIsNamed) {
    const std::filesystem::path folder = kxtest::ScratchDir();
    kxtest::WriteFile(folder / "notes.txt", "M1,1000X2100\n");
    kxtest::WriteFile(folder / "damaged.xlsx", "PK\x03\x04 this is no archive");
    struct Case {
        const char* name;
        std::vector<std::wstring> answers;
        const wchar_t* message;
    } cases[] = {
        {"no reader for the file",
         {Path(folder / "notes.txt"), L"ok"},
         L"请先运行Excel并选中需要转化的单元格!:1"},
        {"no file named", {L"*cancel*", L"ok"}, L"请先运行Excel并选中需要转化的单元格!:2"},
        {"not a workbook", {Path(folder / "damaged.xlsx"), L"ok"}, L"请先运行Excel并选中需要转化的单元格!:3"},
        {"an unknown sheet",
         {Path(Workbook("reading.xlsx")), L"Sheet9!A1", L"ok"},
         L"请先运行Excel并选中需要转化的单元格!:4"},
        {"an address that does not parse",
         {Path(Workbook("reading.xlsx")), L"A1:", L"ok"},
         L"请先运行Excel并选中需要转化的单元格!:4"},
        {"no cells named",
         {Path(Workbook("reading.xlsx")), L"*cancel*", L"ok"},
         L"请先运行Excel并选中需要转化的单元格!:4"},
        {"an empty used range",
         {Path(Workbook("empty.xlsx")), L"", L"ok"},
         L"请先在Excel中选中需要转化的列!:5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCreateTableFromExcel::ForgetKept();
        const Read r = ReadWorkbook(c.answers);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_TRUE(Has(r.printed, c.message)) << kx::ToUtf8(r.printed);
    }
}

// A cell that has no text (an error value) stops the reading: what was
// read stays and the result is true.
TEST_F(WorkbookTable, AnErrorValueStopsTheReadingAndKeepsTheRowsRead) {
    const Read r = ReadWorkbook({Path(Workbook("reading.xlsx")), L"Errors!A1:B3", L"ok"});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.rows, (Grid{{L"M1", L"x"}}));
    EXPECT_TRUE(Has(r.printed, L"请先在Excel中选中需要转化的列!:100"));
}

// Enter at the file dialog takes the kept workbook, and then Enter the kept
// cells; another workbook starts from its used range.
TEST_F(WorkbookTable, TheWorkbookAndCellsAreKept) {
    ASSERT_TRUE(ReadWorkbook({Path(Workbook("schedules.xlsx")), L"梁表!A1:D2"}).ok);
    EXPECT_EQ(ReadWorkbook({L"", L""}).rows,
              (Grid{{L"编号", L"宽", L"配筋", L"高"}, {L"KL1", L"250", L"主筋", L"600"}}));
    EXPECT_EQ(CCreateTableFromExcel::KeptCells(), L"梁表!A1:D2");
    const Read other = ReadWorkbook({Path(Workbook("reading.xlsx")), L""});
    ASSERT_TRUE(other.ok);
    EXPECT_EQ(CCreateTableFromExcel::KeptCells(), L"");
    ASSERT_EQ(other.rows.size(), 4u); // the used range A1:F18 of the first sheet, to its 11th blank row
    EXPECT_EQ(other.rows.front().front(), L"编号");
}

// A CSV file as a Chinese system's spreadsheet program saves it: GBK,
// quoted fields, all cells texts.
TEST_F(WorkbookTable, ACsvFileInTheChineseCodePage) {
    const std::filesystem::path csv = kxtest::ScratchDir() / "门窗表.csv";
    // "编号,尺寸" and "M1021,1000X2100" in GBK, then a quoted field with a comma.
    kxtest::WriteFile(csv, "\xB1\xE0\xBA\xC5,\xB3\xDF\xB4\xE7\r\nM1021,1000X2100\r\n\"C1518,2\",.5\r\n");
    const Read r = ReadWorkbook({Path(csv), L""});
    ASSERT_TRUE(r.ok) << kx::ToUtf8(r.printed);
    EXPECT_EQ(r.rows, (Grid{{L"编号", L"尺寸"}, {L"M1021", L"1000X2100"}, {L"C1518,2", L"0.5"}}));
}

} // namespace
