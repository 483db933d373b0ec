// The one place that reads workbook files: the orcus import filters (xlsx,
// ods, csv) fill a Workbook through an import factory of our own that keeps
// only what a cell reads as (KxWorkbook.h). Styles, views, tables and the
// like are not asked for; a formula keeps the result stored with it.

#include "suite/BaseClassLib/KxWorkbook.h"

#include <orcus/exception.hpp>
#include <orcus/orcus_csv.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

#include <cstdio>
#include <exception>
#include <unordered_map>

#include "base/Utf.h"

namespace kx::suite {

namespace {

namespace ss = orcus::spreadsheet;

std::wstring Wide(std::string_view utf8) {
    return kx::FromUtf8(utf8);
}

WorkbookCell TextCell(std::wstring text) {
    WorkbookCell c;
    c.kind = WorkbookCell::Kind::Text;
    c.text = std::move(text);
    return c;
}

WorkbookCell NumberCell(double value) {
    WorkbookCell c;
    c.kind = WorkbookCell::Kind::Number;
    c.number = value;
    return c;
}

WorkbookCell BoolCell(bool value) {
    WorkbookCell c;
    c.kind = WorkbookCell::Kind::Boolean;
    c.number = value ? 1.0 : 0.0;
    return c;
}

// Error values arrive as strings from some filters; they are what a
// spreadsheet shows for a failed formula.
bool IsErrorText(std::string_view s) {
    static constexpr std::string_view kErrors[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                                   "#NAME?", "#NUM!",   "#N/A",    "#GETTING_DATA"};
    for (std::string_view e : kErrors)
        if (s == e)
            return true;
    return false;
}

class SharedStrings : public ss::iface::import_shared_strings {
public:
    std::size_t append(std::string_view s) override {
        m_strings.emplace_back(s);
        m_index.emplace(m_strings.back(), m_strings.size() - 1);
        return m_strings.size() - 1;
    }
    std::size_t add(std::string_view s) override {
        auto it = m_index.find(std::string(s));
        return it != m_index.end() ? it->second : append(s);
    }
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { m_segments.append(s); }
    std::size_t commit_segments() override {
        const std::size_t i = append(m_segments);
        m_segments.clear();
        return i;
    }

    const std::string* At(std::size_t i) const { return i < m_strings.size() ? &m_strings[i] : nullptr; }

private:
    std::vector<std::string> m_strings;
    std::unordered_map<std::string, std::size_t> m_index;
    std::string m_segments;
};

class SheetFiller;

// A formula cell: its result, stored when the cell is committed.
class FormulaFiller : public ss::iface::import_formula {
public:
    explicit FormulaFiller(SheetFiller& sheet) : m_sheet(sheet) {}
    void set_position(ss::row_t row, ss::col_t col) override {
        m_row = row;
        m_col = col;
        m_result = WorkbookCell{};
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(std::size_t) override {}
    void set_result_string(std::string_view value) override;
    void set_result_value(double value) override { m_result = NumberCell(value); }
    void set_result_bool(bool value) override { m_result = BoolCell(value); }
    void set_result_empty() override { m_result = WorkbookCell{}; }
    void commit() override;

private:
    SheetFiller& m_sheet;
    ss::row_t m_row = 0;
    ss::col_t m_col = 0;
    WorkbookCell m_result;
};

class ArrayFormulaFiller : public ss::iface::import_array_formula {
public:
    explicit ArrayFormulaFiller(SheetFiller& sheet) : m_sheet(sheet) {}
    void set_range(const ss::range_t&) override {}
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_result_string(ss::row_t row, ss::col_t col, std::string_view value) override;
    void set_result_value(ss::row_t row, ss::col_t col, double value) override;
    void set_result_bool(ss::row_t row, ss::col_t col, bool value) override;
    void set_result_empty(ss::row_t, ss::col_t) override {}
    void commit() override {}

private:
    SheetFiller& m_sheet;
};

class SheetFiller : public ss::iface::import_sheet {
public:
    SheetFiller(Workbook& book, std::size_t index, const SharedStrings& strings)
        : m_book(book), m_index(index), m_strings(strings), m_formula(*this), m_array(*this) {}

    void Put(long row, long col, WorkbookCell cell) {
        if (WorkbookSheet* s = m_book.SheetAt(m_index))
            s->Put(row, col, std::move(cell));
    }
    void PutText(long row, long col, std::string_view s) {
        if (IsErrorText(s)) {
            WorkbookCell c;
            c.kind = WorkbookCell::Kind::Error;
            c.text = Wide(s);
            Put(row, col, std::move(c));
            return;
        }
        Put(row, col, TextCell(Wide(s)));
    }

    ss::iface::import_formula* get_formula() override { return &m_formula; }
    ss::iface::import_array_formula* get_array_formula() override { return &m_array; }

    // Typed by the filter as it came (a CSV field); kept as written.
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
        Put(row, col, TextCell(Wide(s)));
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t id) override {
        if (const std::string* s = m_strings.At(id))
            Put(row, col, TextCell(Wide(*s)));
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override { Put(row, col, NumberCell(value)); }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override { Put(row, col, BoolCell(value)); }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        char buf[64];
        if (hour == 0 && minute == 0 && second == 0.0)
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
        else
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                          static_cast<int>(second));
        WorkbookCell c;
        c.kind = WorkbookCell::Kind::DateTime;
        c.text = Wide(buf);
        Put(row, col, std::move(c));
    }
    void set_format(ss::row_t, ss::col_t, std::size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, std::size_t) override {}
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) override {
        const WorkbookSheet* s = m_book.SheetAt(m_index);
        const WorkbookCell* source = s ? s->Cell(row, col) : nullptr;
        if (!source)
            return;
        const WorkbookCell copy = *source;
        for (ss::row_t i = 1; i <= count; ++i)
            Put(row + i, col, copy);
    }
    ss::range_size_t get_sheet_size() const override {
        return ss::range_size_t{static_cast<ss::row_t>(kWorkbookMaxRows),
                                static_cast<ss::col_t>(kWorkbookMaxColumns)};
    }

private:
    Workbook& m_book;
    std::size_t m_index;
    const SharedStrings& m_strings;
    FormulaFiller m_formula;
    ArrayFormulaFiller m_array;
};

void FormulaFiller::set_result_string(std::string_view value) {
    if (IsErrorText(value)) {
        m_result.kind = WorkbookCell::Kind::Error;
        m_result.text = Wide(value);
        return;
    }
    m_result = TextCell(Wide(value));
}

void FormulaFiller::commit() {
    m_sheet.Put(m_row, m_col, m_result);
}

void ArrayFormulaFiller::set_result_string(ss::row_t row, ss::col_t col, std::string_view value) {
    m_sheet.PutText(row, col, value);
}
void ArrayFormulaFiller::set_result_value(ss::row_t row, ss::col_t col, double value) {
    m_sheet.Put(row, col, NumberCell(value));
}
void ArrayFormulaFiller::set_result_bool(ss::row_t row, ss::col_t col, bool value) {
    m_sheet.Put(row, col, BoolCell(value));
}

// The filters ask where a formula's references point (shared formulas,
// array results). A1 references of the sheet being read are enough: a
// stored result is all that is kept of a formula.
class ReferenceResolver : public ss::iface::import_reference_resolver {
public:
    ss::src_address_t resolve_address(std::string_view address) override {
        ss::src_address_t a{0, 0, 0};
        std::size_t i = address.rfind('!') == std::string_view::npos ? 0 : address.rfind('!') + 1;
        long col = 0, row = 0;
        bool letters = false, digits = false;
        for (; i < address.size(); ++i) {
            const char c = address[i];
            if (c == '$')
                continue;
            if (c >= 'A' && c <= 'Z' && !digits) {
                col = col * 26 + (c - 'A' + 1);
                letters = true;
            } else if (c >= 'a' && c <= 'z' && !digits) {
                col = col * 26 + (c - 'a' + 1);
                letters = true;
            } else if (c >= '0' && c <= '9' && letters) {
                row = row * 10 + (c - '0');
                digits = true;
            } else {
                break;
            }
            if (col > kWorkbookMaxColumns || row > kWorkbookMaxRows)
                break;
        }
        if (!letters || !digits || i != address.size() || row < 1)
            throw orcus::invalid_arg_error("not an A1 reference");
        a.row = static_cast<ss::row_t>(row - 1);
        a.column = static_cast<ss::col_t>(col - 1);
        return a;
    }
    ss::src_range_t resolve_range(std::string_view range) override {
        const std::size_t colon = range.find(':');
        ss::src_range_t r;
        r.first = resolve_address(range.substr(0, colon));
        r.last = colon == std::string_view::npos ? r.first : resolve_address(range.substr(colon + 1));
        return r;
    }
};

class Factory : public ss::iface::import_factory {
public:
    ss::iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override {
        return &m_resolver;
    }

    explicit Factory(Workbook& book) : m_book(book) {}

    ss::iface::import_shared_strings* get_shared_strings() override { return &m_strings; }
    ss::iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override {
        m_book.AddSheet(Wide(name));
        m_sheets.push_back(std::make_unique<SheetFiller>(m_book, m_sheets.size(), m_strings));
        return m_sheets.back().get();
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override {
        const std::wstring wanted = Wide(name);
        for (std::size_t i = 0; i < m_book.Sheets().size(); ++i)
            if (m_book.Sheets()[i].name == wanted)
                return m_sheets[i].get();
        return nullptr;
    }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override {
        return index >= 0 && static_cast<std::size_t>(index) < m_sheets.size()
                   ? m_sheets[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    void finalize() override {}

private:
    Workbook& m_book;
    SharedStrings m_strings;
    ReferenceResolver m_resolver;
    std::vector<std::unique_ptr<SheetFiller>> m_sheets;
};

} // namespace

bool ReadWorkbookBytes(WorkbookKind kind, std::string_view bytes, Workbook& book) {
    Factory factory(book);
    try {
        switch (kind) {
        case WorkbookKind::Xlsx: {
            if (!orcus::orcus_xlsx::detect(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           bytes.size()))
                return false;
            orcus::orcus_xlsx filter(&factory);
            filter.read_stream(bytes);
            break;
        }
        case WorkbookKind::Ods: {
            if (!orcus::orcus_ods::detect(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
                return false;
            orcus::orcus_ods filter(&factory);
            filter.read_stream(bytes);
            break;
        }
        case WorkbookKind::Csv: {
            orcus::orcus_csv filter(&factory);
            filter.read_stream(bytes);
            break;
        }
        case WorkbookKind::None:
            return false;
        }
    } catch (const std::exception&) {
        // A damaged file (a broken archive, XML that does not parse).
        return false;
    }
    // A CSV filter makes its sheet even for an empty file; the others make
    // one per sheet of the workbook, so a file without any is none.
    return !book.Sheets().empty();
}

} // namespace kx::suite
