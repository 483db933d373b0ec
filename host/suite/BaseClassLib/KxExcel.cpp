#include "KxExcel.h"

#include <algorithm>
#include <atomic>

namespace {

[[noreturn]] void Fail(const wchar_t* call) {
    throw new CKxAutomationException(CString(call));
}

// Reference counting as the automation objects do it; the last Release
// deletes the object.
class Dispatch : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void** object) override {
        if (!object)
            return E_POINTER;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<ULONG> m_refs{1};
};

class WorkbookDispatch : public Dispatch {
public:
    explicit WorkbookDispatch(std::unique_ptr<kx::suite::Workbook> book) : m_book(std::move(book)) {}
    // Shared with the ranges made on it, which may outlive the application wrapper.
    std::shared_ptr<kx::suite::Workbook> m_book;
};

class RangeDispatch : public Dispatch {
public:
    enum class Counts { Cells, Columns, Rows };
    RangeDispatch(std::shared_ptr<kx::suite::Workbook> book, kx::suite::WorkbookBlock block, Counts counts)
        : m_book(std::move(book)), m_block(block), m_counts(counts) {}
    std::shared_ptr<kx::suite::Workbook> m_book;
    kx::suite::WorkbookBlock m_block;
    Counts m_counts;
};

RangeDispatch* RangeOf(IUnknown* dispatch, const wchar_t* call) {
    auto* range = dynamic_cast<RangeDispatch*>(dispatch);
    if (!range)
        Fail(call);
    return range;
}

} // namespace

namespace kx::suite {
IUnknown* NewWorkbookDispatch(std::unique_ptr<Workbook> book) {
    return book ? new WorkbookDispatch(std::move(book)) : nullptr;
}
} // namespace kx::suite

CString CKxAutomationException::message() const {
    return CString(L"电子表格的调用失败 (") + m_call + CString(L")。");
}

IUnknown* _Application::DetachDispatch() {
    IUnknown* d = m_lpDispatch;
    m_lpDispatch = nullptr;
    return d;
}

void _Application::ReleaseDispatch() {
    if (m_lpDispatch)
        m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}

IUnknown* _Application::GetSelection(const CString& address) {
    auto* book = dynamic_cast<WorkbookDispatch*>(m_lpDispatch);
    if (!book)
        Fail(L"_Application::GetSelection");
    const std::optional<kx::suite::WorkbookBlock> block = book->m_book->Resolve(address.str());
    if (!block)
        return nullptr;
    return new RangeDispatch(book->m_book, *block, RangeDispatch::Counts::Cells);
}

void Range::ReleaseDispatch() {
    if (m_lpDispatch)
        m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}

long Range::GetCount() {
    const RangeDispatch* r = RangeOf(m_lpDispatch, L"Range::GetCount");
    const long rows = std::max(r->m_block.Rows(), 0L), columns = std::max(r->m_block.Columns(), 0L);
    switch (r->m_counts) {
    case RangeDispatch::Counts::Columns:
        return columns;
    case RangeDispatch::Counts::Rows:
        return rows;
    case RangeDispatch::Counts::Cells:
        break;
    }
    return rows * columns;
}

IUnknown* Range::GetColumns() {
    const RangeDispatch* r = RangeOf(m_lpDispatch, L"Range::GetColumns");
    return new RangeDispatch(r->m_book, r->m_block, RangeDispatch::Counts::Columns);
}

IUnknown* Range::GetRows() {
    const RangeDispatch* r = RangeOf(m_lpDispatch, L"Range::GetRows");
    return new RangeDispatch(r->m_book, r->m_block, RangeDispatch::Counts::Rows);
}

CString Range::GetItem(long row, long column) {
    const RangeDispatch* r = RangeOf(m_lpDispatch, L"Range::GetItem");
    // As the spreadsheet does, an item may lie beyond the range's own cells.
    const kx::suite::WorkbookCell* cell =
        r->m_block.sheet
            ? r->m_block.sheet->Cell(r->m_block.firstRow + row - 1, r->m_block.firstColumn + column - 1)
            : nullptr;
    const std::optional<std::wstring> text = kx::suite::CellText(cell);
    if (!text)
        Fail(L"Range::GetItem");
    return CString(text->c_str());
}
