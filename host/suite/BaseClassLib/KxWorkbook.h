#pragma once
// Workbooks read from the files a user names (.xlsx, .ods, .csv), in place
// of the spreadsheet program a schedule was once taken from: the sheets with
// their cells, the cells that an address names, and the text a cell reads
// as. Reading goes through one adaptor (KxWorkbookOrcus.cpp, on the orcus
// import filters); everything here is independent of it.
//
// Cells become text by one rule, the one the automation wrappers
// (KxExcel.h) give their callers:
// - a string as it is stored;
// - a number as the shortest decimal that reads back as the same number,
//   with at most 15 significant digits (0.5 -> "0.5", 1000 -> "1000",
//   0.1 + 0.2 -> "0.3"), in plain notation unless its size is 1E+15 or more
//   or below 1E-5, written then as "1.5E+20" or "2E-07";
// - a formula as the result stored with it (a workbook keeps the value its
//   writer computed; nothing is computed here), and no text when none was
//   stored (an empty cell);
// - a boolean as "TRUE" or "FALSE";
// - a date and time as "2024-05-01" or "2024-05-01 08:30:00";
// - an error value (#N/A, #DIV/0!) has no text: the conversion refuses it.
// A CSV file is all strings, as written; it may be UTF-8 (with or without a
// byte-order mark), UTF-16 with a byte-order mark, or the Chinese national
// code page (what a spreadsheet program saves as CSV on a Chinese system).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kx::suite {

// The largest sheet of the spreadsheet program: an address of whole columns
// or whole rows reaches its edge.
inline constexpr long kWorkbookMaxRows = 1048576;
inline constexpr long kWorkbookMaxColumns = 16384;

struct WorkbookCell {
    enum class Kind { Empty, Text, Number, Boolean, DateTime, Error };
    Kind kind = Kind::Empty;
    std::wstring text;   // Text; DateTime in its written form; Error its code
    double number = 0.0; // Number; Boolean 0 or 1
};

struct WorkbookSheet {
    std::wstring name;
    // Keyed by (row, column), both 0-based; only cells that hold something.
    std::map<std::pair<long, long>, WorkbookCell> cells;
    // The used range: the rows and columns from the first to the last cell
    // that holds something; -1 when the sheet is empty.
    long firstRow = -1, lastRow = -1, firstColumn = -1, lastColumn = -1;

    // nullptr for a cell that holds nothing.
    const WorkbookCell* Cell(long row, long column) const;
    // Stores a cell (an empty one is dropped) and widens the used range.
    void Put(long row, long column, WorkbookCell cell);
};

enum class WorkbookKind { None, Xlsx, Ods, Csv };

// Why a workbook was not read.
enum class WorkbookStatus { Ok, NoReader, CannotOpen, NotWorkbook };

// A block of cells of one sheet, rows and columns 0-based and inclusive.
struct WorkbookBlock {
    const class Workbook* book = nullptr;
    const WorkbookSheet* sheet = nullptr;
    long firstRow = 0, firstColumn = 0, lastRow = -1, lastColumn = -1;

    long Rows() const { return lastRow - firstRow + 1; }
    long Columns() const { return lastColumn - firstColumn + 1; }
};

class Workbook {
public:
    // The reader a file's name calls for (its suffix, in any letter case).
    static WorkbookKind KindOf(const std::filesystem::path& path);
    // Reads the file. NoReader: no reader for that kind of file; CannotOpen:
    // the file cannot be read (why says so); NotWorkbook: its content is
    // not a workbook of its kind.
    static WorkbookStatus Open(const std::filesystem::path& path, std::unique_ptr<Workbook>& book,
                               std::wstring* why = nullptr);
    // The same on bytes already read, for a kind known beforehand.
    static WorkbookStatus Read(WorkbookKind kind, std::string_view bytes, std::unique_ptr<Workbook>& book);

    const std::vector<WorkbookSheet>& Sheets() const { return m_sheets; }
    // The sheet of that name, compared without regard to letter case as the
    // spreadsheet program compares sheet names; nullptr when there is none.
    const WorkbookSheet* Sheet(std::wstring_view name) const;

    // The cells an address names, on the first sheet unless it names one:
    // "B2:F30", "$B$2:$F$30", "B2", "A:F" and "B:B" (whole columns, down to
    // row 1,048,576), "2:30" (whole rows), "Sheet1!A:F", "'My sheet'!B2:C3";
    // the two corners in either order; an empty address is the used range
    // of the first sheet. nullopt when the address does not parse or names
    // a sheet the workbook does not have.
    std::optional<WorkbookBlock> Resolve(std::wstring_view address) const;

    // Used by the reader while it fills the workbook.
    WorkbookSheet& AddSheet(std::wstring name);
    WorkbookSheet* SheetAt(std::size_t index);

private:
    std::vector<WorkbookSheet> m_sheets;
};

// The text of a cell by the rule above; "" for an empty cell or none, and
// nullopt for an error value.
std::optional<std::wstring> CellText(const WorkbookCell* cell);
// A number as the rule above writes it.
std::wstring NumberText(double value);

// The adaptor's entry (KxWorkbookOrcus.cpp): fills the workbook from the
// bytes of a file of that kind (CSV already decoded to UTF-8); false when
// the bytes are not such a workbook.
bool ReadWorkbookBytes(WorkbookKind kind, std::string_view bytes, Workbook& book);

} // namespace kx::suite
