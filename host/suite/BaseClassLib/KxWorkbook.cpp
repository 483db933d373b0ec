#include "suite/BaseClassLib/KxWorkbook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwctype>

#include "base/Utf.h"
#include "win/TextFile.h"

namespace kx::suite {

namespace {

wchar_t Upper(wchar_t c) {
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

bool SameNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

// One side of an address: a column, a row or both, each optional, "$" allowed.
struct Corner {
    long row = -1;    // 0-based; -1 when the side names no row
    long column = -1; // 0-based; -1 when it names no column
};

std::optional<Corner> ParseCorner(std::wstring_view s) {
    Corner c;
    std::size_t i = 0;
    if (i < s.size() && s[i] == L'$')
        ++i;
    long col = 0;
    std::size_t letters = 0;
    while (i < s.size() && std::iswalpha(static_cast<wint_t>(s[i])) && s[i] < 128) {
        col = col * 26 + (Upper(s[i]) - L'A' + 1);
        if (col > kWorkbookMaxColumns)
            return std::nullopt;
        ++i;
        ++letters;
    }
    if (letters)
        c.column = col - 1;
    if (i < s.size() && s[i] == L'$') {
        if (!letters && i != 0)
            return std::nullopt;
        ++i;
    }
    long row = 0;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') {
        row = row * 10 + (s[i] - L'0');
        if (row > kWorkbookMaxRows)
            return std::nullopt;
        ++i;
        ++digits;
    }
    if (i != s.size() || (!letters && !digits))
        return std::nullopt;
    if (digits) {
        if (row < 1)
            return std::nullopt;
        c.row = row - 1;
    }
    return c;
}

std::wstring_view Trimmed(std::wstring_view s) {
    while (!s.empty() && std::iswspace(static_cast<wint_t>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back())))
        s.remove_suffix(1);
    return s;
}

} // namespace

const WorkbookCell* WorkbookSheet::Cell(long row, long column) const {
    auto it = cells.find({row, column});
    return it == cells.end() ? nullptr : &it->second;
}

void WorkbookSheet::Put(long row, long column, WorkbookCell cell) {
    if (row < 0 || column < 0 || row >= kWorkbookMaxRows || column >= kWorkbookMaxColumns)
        return;
    if (cell.kind == WorkbookCell::Kind::Empty ||
        (cell.kind == WorkbookCell::Kind::Text && cell.text.empty())) {
        cells.erase({row, column});
        return;
    }
    cells[{row, column}] = std::move(cell);
    if (firstRow < 0) {
        firstRow = lastRow = row;
        firstColumn = lastColumn = column;
        return;
    }
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
    firstColumn = std::min(firstColumn, column);
    lastColumn = std::max(lastColumn, column);
}

WorkbookKind Workbook::KindOf(const std::filesystem::path& path) {
    std::wstring ext = kx::FromUtf8(path.extension().string());
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (ext == L".xlsx" || ext == L".xlsm")
        return WorkbookKind::Xlsx;
    if (ext == L".ods")
        return WorkbookKind::Ods;
    if (ext == L".csv")
        return WorkbookKind::Csv;
    return WorkbookKind::None;
}

WorkbookStatus Workbook::Open(const std::filesystem::path& path, std::unique_ptr<Workbook>& book,
                              std::wstring* why) {
    const WorkbookKind kind = KindOf(path);
    if (kind == WorkbookKind::None)
        return WorkbookStatus::NoReader;
    std::wstring reason;
    const std::optional<std::string> bytes = kx::win::ReadFileBytes(path, reason);
    if (!bytes) {
        if (why)
            *why = reason;
        return WorkbookStatus::CannotOpen;
    }
    return Read(kind, *bytes, book);
}

WorkbookStatus Workbook::Read(WorkbookKind kind, std::string_view bytes, std::unique_ptr<Workbook>& book) {
    auto read = std::make_unique<Workbook>();
    bool ok = false;
    if (kind == WorkbookKind::Csv) {
        // The filter reads UTF-8 lines ended by "\n"; what the user's program
        // wrote becomes that first (spreadsheet programs end CSV lines "\r\n").
        std::string utf8 = kx::ToUtf8(kx::win::DecodeText(bytes).text);
        std::string lf;
        lf.reserve(utf8.size());
        for (std::size_t i = 0; i < utf8.size(); ++i)
            if (utf8[i] != '\r' || i + 1 >= utf8.size() || utf8[i + 1] != '\n')
                lf.push_back(utf8[i]);
        utf8.swap(lf);
        ok = ReadWorkbookBytes(kind, utf8, *read);
    } else {
        ok = ReadWorkbookBytes(kind, bytes, *read);
    }
    if (!ok)
        return kind == WorkbookKind::None ? WorkbookStatus::NoReader : WorkbookStatus::NotWorkbook;
    book = std::move(read);
    return WorkbookStatus::Ok;
}

const WorkbookSheet* Workbook::Sheet(std::wstring_view name) const {
    for (const WorkbookSheet& s : m_sheets)
        if (SameNoCase(s.name, name))
            return &s;
    return nullptr;
}

WorkbookSheet& Workbook::AddSheet(std::wstring name) {
    m_sheets.push_back(WorkbookSheet{});
    m_sheets.back().name = std::move(name);
    return m_sheets.back();
}

WorkbookSheet* Workbook::SheetAt(std::size_t index) {
    return index < m_sheets.size() ? &m_sheets[index] : nullptr;
}

std::optional<WorkbookBlock> Workbook::Resolve(std::wstring_view address) const {
    if (m_sheets.empty())
        return std::nullopt;
    std::wstring_view a = Trimmed(address);
    WorkbookBlock block;
    block.book = this;
    block.sheet = &m_sheets.front();
    const std::size_t bang = a.rfind(L'!');
    if (bang != std::wstring_view::npos) {
        std::wstring name(Trimmed(a.substr(0, bang)));
        if (name.size() >= 2 && name.front() == L'\'' && name.back() == L'\'') {
            name = name.substr(1, name.size() - 2);
            // A quote inside a quoted name is written twice.
            for (std::size_t p = name.find(L"''"); p != std::wstring::npos; p = name.find(L"''", p + 1))
                name.erase(p, 1);
        }
        block.sheet = Sheet(name);
        if (!block.sheet)
            return std::nullopt;
        a = Trimmed(a.substr(bang + 1));
    }
    if (a.empty()) {
        if (bang != std::wstring_view::npos && bang + 1 == Trimmed(address).size() &&
            block.sheet->firstRow < 0)
            return block; // "Sheet2!" of an empty sheet: an empty block
        if (block.sheet->firstRow < 0)
            return block; // an empty sheet has an empty used range
        block.firstRow = block.sheet->firstRow;
        block.lastRow = block.sheet->lastRow;
        block.firstColumn = block.sheet->firstColumn;
        block.lastColumn = block.sheet->lastColumn;
        return block;
    }
    const std::size_t colon = a.find(L':');
    const std::optional<Corner> first = ParseCorner(Trimmed(a.substr(0, colon)));
    const std::optional<Corner> second =
        colon == std::wstring_view::npos ? first : ParseCorner(Trimmed(a.substr(colon + 1)));
    if (!first || !second)
        return std::nullopt;
    const bool cells = first->row >= 0 && first->column >= 0 && second->row >= 0 && second->column >= 0;
    const bool columns = first->row < 0 && second->row < 0 && first->column >= 0 && second->column >= 0;
    const bool rows = first->column < 0 && second->column < 0 && first->row >= 0 && second->row >= 0;
    // "A:F" and "2:30" need both sides; a lone "A" or "2" is no address.
    if (!cells && !((columns || rows) && colon != std::wstring_view::npos))
        return std::nullopt;
    block.firstRow = cells || rows ? std::min(first->row, second->row) : 0;
    block.lastRow = cells || rows ? std::max(first->row, second->row) : kWorkbookMaxRows - 1;
    block.firstColumn = cells || columns ? std::min(first->column, second->column) : 0;
    block.lastColumn = cells || columns ? std::max(first->column, second->column) : kWorkbookMaxColumns - 1;
    return block;
}

std::wstring NumberText(double value) {
    if (!std::isfinite(value))
        return value != value ? L"NaN" : (value > 0 ? L"INF" : L"-INF");
    if (value == 0.0)
        return L"0";
    // The fewest significant digits that read back as the same number, at most 15.
    char digits[64];
    int precision = 1;
    for (; precision < 15; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*e", precision - 1, value);
        if (std::strtod(digits, nullptr) == value)
            break;
    }
    std::snprintf(digits, sizeof digits, "%.*e", precision - 1, value);
    // digits is "-d.ddde+XX": take the mantissa's digits and the exponent.
    std::string s(digits);
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const std::size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            mantissa.push_back(s[i]);
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    std::string out(negative ? "-" : "");
    const double size = std::fabs(value);
    if (size >= 1e15 || size < 1e-5) {
        out.push_back(mantissa[0]);
        if (mantissa.size() > 1) {
            out.push_back('.');
            out.append(mantissa, 1, std::string::npos);
        }
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out.append(ex);
    } else if (exponent < 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(mantissa);
    } else {
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= whole) {
            out.append(mantissa);
            out.append(whole - mantissa.size(), '0');
        } else {
            out.append(mantissa, 0, whole);
            out.push_back('.');
            out.append(mantissa, whole, std::string::npos);
        }
    }
    return kx::FromUtf8(out);
}

std::optional<std::wstring> CellText(const WorkbookCell* cell) {
    if (!cell)
        return std::wstring();
    switch (cell->kind) {
    case WorkbookCell::Kind::Empty:
        return std::wstring();
    case WorkbookCell::Kind::Text:
    case WorkbookCell::Kind::DateTime:
        return cell->text;
    case WorkbookCell::Kind::Number:
        return NumberText(cell->number);
    case WorkbookCell::Kind::Boolean:
        return std::wstring(cell->number != 0.0 ? L"TRUE" : L"FALSE");
    case WorkbookCell::Kind::Error:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace kx::suite
