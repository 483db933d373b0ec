// Workbooks: the text a cell reads as, the cells an address names, and the
// wrappers' counts over them.
#include "suite/BaseClassLib/KxExcel.h"
#include "suite/BaseClassLib/KxWorkbook.h"

#include "base/Utf.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using kx::suite::NumberText;
using kx::suite::Workbook;
using kx::suite::WorkbookBlock;
using kx::suite::WorkbookStatus;

TEST(WorkbookCells, NumbersReadAsTheirShortestText) {
    struct Case {
        double value;
        const wchar_t* text;
    } cases[] = {
        {0.5, L"0.5"},
        {1000, L"1000"},
        {-1000, L"-1000"},
        {0.1 + 0.2, L"0.3"}, // 15 significant digits at most
        {1.0 / 3.0, L"0.333333333333333"},
        {123456789012345.0, L"123456789012345"},
        {1e15, L"1E+15"},
        {1.25e20, L"1.25E+20"},
        {0.00001, L"0.00001"},
        {-2e-7, L"-2E-07"},
        {0.0, L"0"},
        {-0.0, L"0"},
        {2100.0000000000005, L"2100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.text));
        EXPECT_EQ(NumberText(c.value), c.text);
    }
}

TEST(WorkbookCells, EachKindOfCellAsText) {
    using Kind = kx::suite::WorkbookCell::Kind;
    auto cell = [](Kind k, const wchar_t* text, double n) {
        kx::suite::WorkbookCell c;
        c.kind = k;
        c.text = text;
        c.number = n;
        return c;
    };
    const auto text = cell(Kind::Text, L" .25 ", 0), yes = cell(Kind::Boolean, L"", 1),
               no = cell(Kind::Boolean, L"", 0), when = cell(Kind::DateTime, L"2024-05-01", 0),
               error = cell(Kind::Error, L"#N/A", 0);
    EXPECT_EQ(kx::suite::CellText(&text), std::optional<std::wstring>(L" .25 ")); // as stored
    EXPECT_EQ(kx::suite::CellText(&yes), std::optional<std::wstring>(L"TRUE"));
    EXPECT_EQ(kx::suite::CellText(&no), std::optional<std::wstring>(L"FALSE"));
    EXPECT_EQ(kx::suite::CellText(&when), std::optional<std::wstring>(L"2024-05-01"));
    EXPECT_EQ(kx::suite::CellText(nullptr), std::optional<std::wstring>(L""));
    EXPECT_FALSE(kx::suite::CellText(&error));
}

std::unique_ptr<Workbook> TwoSheets() {
    std::unique_ptr<Workbook> book;
    // A CSV file has one sheet; a second is added as a reader adds one.
    EXPECT_EQ(Workbook::Read(kx::suite::WorkbookKind::Csv, ",,\n,B2,C2\n,,C3\n", book), WorkbookStatus::Ok);
    kx::suite::WorkbookSheet& s = book->AddSheet(L"My sheet");
    kx::suite::WorkbookCell c;
    c.kind = kx::suite::WorkbookCell::Kind::Text;
    c.text = L"x";
    s.Put(4, 3, c);
    return book;
}

TEST(WorkbookCells, AddressesNameBlocks) {
    const std::unique_ptr<Workbook> book = TwoSheets();
    struct Case {
        const wchar_t* address;
        bool ok;
        long r0, c0, r1, c1;
        int sheet;
    } cases[] = {
        {L"B2:F30", true, 1, 1, 29, 5, 0},
        {L"F30:B2", true, 1, 1, 29, 5, 0},
        {L"$B$2:$F$30", true, 1, 1, 29, 5, 0},
        {L"c3", true, 2, 2, 2, 2, 0},
        {L"A:F", true, 0, 0, 1048575, 5, 0},
        {L"2:30", true, 1, 0, 29, 16383, 0},
        {L"", true, 1, 1, 2, 2, 0}, // the used range of the first sheet
        {L"'My sheet'!A1:B2", true, 0, 0, 1, 1, 1},
        {L"my SHEET!", true, 4, 3, 4, 3, 1}, // a sheet's used range; names in any case
        {L"Sheet9!A1", false, 0, 0, 0, 0, 0},
        {L"A1:", false, 0, 0, 0, 0, 0},
        {L"A", false, 0, 0, 0, 0, 0},
        {L"A0", false, 0, 0, 0, 0, 0},
        {L"XFE1", false, 0, 0, 0, 0, 0}, // past the last column
        {L"A1048577", false, 0, 0, 0, 0, 0},
        {L"1A", false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kx::ToUtf8(c.address));
        const std::optional<WorkbookBlock> b = book->Resolve(c.address);
        ASSERT_EQ(b.has_value(), c.ok);
        if (!b)
            continue;
        EXPECT_EQ(b->sheet, &book->Sheets()[static_cast<std::size_t>(c.sheet)]);
        EXPECT_EQ((std::array<long, 4>{b->firstRow, b->firstColumn, b->lastRow, b->lastColumn}),
                  (std::array<long, 4>{c.r0, c.c0, c.r1, c.c1}));
    }
}

TEST(WorkbookCells, TheWrappersCountAndReadABlock) {
    IUnknown* dispatch = kx::suite::NewWorkbookDispatch(TwoSheets());
    _Application app(dispatch);
    Range selection(app.GetSelection(L"A:C"));
    EXPECT_EQ(selection.GetCount(), 3L * 1048576L);
    Range columns(selection.GetColumns()), rows(selection.GetRows());
    EXPECT_EQ(columns.GetCount(), 3);
    EXPECT_EQ(rows.GetCount(), 1048576);
    EXPECT_EQ(selection.GetItem(2, 2), L"B2");
    EXPECT_EQ(selection.GetItem(0, 1), L""); // above the block, as the spreadsheet allows
    EXPECT_EQ(app.GetSelection(L"Sheet9!A1"), nullptr);
    app.ReleaseDispatch();
    // The ranges keep the workbook after the application is released.
    EXPECT_EQ(selection.GetItem(3, 3), L"C3");
}

TEST(WorkbookFiles, KindsAndFilesThatAreNoWorkbooks) {
    EXPECT_EQ(Workbook::KindOf("a.XLSX"), kx::suite::WorkbookKind::Xlsx);
    EXPECT_EQ(Workbook::KindOf("a.ods"), kx::suite::WorkbookKind::Ods);
    EXPECT_EQ(Workbook::KindOf("门窗表.Csv"), kx::suite::WorkbookKind::Csv);
    EXPECT_EQ(Workbook::KindOf("a.xls"), kx::suite::WorkbookKind::None);
    std::unique_ptr<Workbook> book;
    EXPECT_EQ(Workbook::Open("/nonexistent/a.xlsx", book), WorkbookStatus::CannotOpen);
    EXPECT_EQ(Workbook::Open("a.txt", book), WorkbookStatus::NoReader);
    EXPECT_EQ(Workbook::Read(kx::suite::WorkbookKind::Xlsx, "not a zip", book), WorkbookStatus::NotWorkbook);
    EXPECT_EQ(Workbook::Read(kx::suite::WorkbookKind::Ods, "PK\x03\x04 broken", book),
              WorkbookStatus::NotWorkbook);
    EXPECT_FALSE(book);
}

} // namespace
