#pragma once
// The wrappers of a spreadsheet's automation interface, over the workbooks
// of KxWorkbook.h: no spreadsheet program runs here, so a schedule is taken
// from a workbook file the user names, and "the selection" is the cells an
// address names in it. The calls keep their shape: an application wrapper
// on a dispatch (here the workbook's), a range wrapper on the dispatch of a
// selection, of its columns or of its rows, counts and items. A call that
// fails throws a CKxAutomationException (an MFC exception, thrown by
// pointer; the catcher calls Delete), as an automation call does: a wrapper
// without a dispatch, or a cell whose value has no text (an error value
// such as #N/A; see KxWorkbook.h for how the others read).

#include <memory>

#include "mfc/AfxExt.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxWorkbook.h"
#include "win/Com.h"

class CKxAutomationException : public CException {
public:
    explicit CKxAutomationException(const CString& call) : m_call(call) {}
    const CString& Call() const { return m_call; }

protected:
    CString message() const override;

private:
    CString m_call;
};

namespace kx::suite {
// A workbook as a dispatch: what _Application is made on. The reference
// count starts at one, held by the caller.
IUnknown* NewWorkbookDispatch(std::unique_ptr<Workbook> book);
} // namespace kx::suite

// The application, on the dispatch of an open workbook.
class _Application {
public:
    _Application() = default;
    explicit _Application(IUnknown* dispatch) : m_lpDispatch(dispatch) {}
    void AttachDispatch(IUnknown* dispatch) { m_lpDispatch = dispatch; }
    IUnknown* DetachDispatch();
    void ReleaseDispatch();
    // The cells the address names (Workbook::Resolve) as a range dispatch
    // that the caller releases; nullptr when the address does not parse or
    // names a sheet the workbook lacks.
    IUnknown* GetSelection(const CString& address);

    IUnknown* m_lpDispatch = nullptr;
};

// A range of cells (a selection, its columns or its rows). The wrapper
// releases its dispatch when it is destroyed.
class Range {
public:
    Range() = default;
    explicit Range(IUnknown* dispatch) : m_lpDispatch(dispatch) {}
    ~Range() { ReleaseDispatch(); }
    Range(const Range&) = delete;
    Range& operator=(const Range&) = delete;
    void AttachDispatch(IUnknown* dispatch) { m_lpDispatch = dispatch; }
    void ReleaseDispatch();
    // Cells of a selection; columns or rows of a range from GetColumns or GetRows.
    long GetCount();
    IUnknown* GetColumns();
    IUnknown* GetRows();
    // The cell at row and column (1-based within the range), as text.
    CString GetItem(long row, long column);

    IUnknown* m_lpDispatch = nullptr;
};
