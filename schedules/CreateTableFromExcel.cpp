/*
 * Turns the cells a user names in a workbook into one CStringArray per row and appends them to the
 * caller's array, which then owns them. Create works in stages: file dialog, choice of reader,
 * cell prompt, trimming of columns, reading of rows, removal of blank rows. The two answers live
 * in static members between calls; the workbook is stored once it has opened, the cells once they
 * have given a selection. A refusal leaves through Tell, whose step number shows the stage.
 */
#include "schedules/CreateTableFromExcel.h"

#include <memory>

#include "base/PathText.h"
#include "db/Resbuf.h"
#include "ed/EditorCalls.h"
#include "ed/Prompts.h"
#include "suite/BaseClassLib/KxExcel.h"
#include "suite/LogicDataLib/LogicUIFunction.h"

CString CCreateTableFromExcel::s_strWorkbook;
CString CCreateTableFromExcel::s_strCells;

namespace {

constexpr const wchar_t* kNoSelection = L"请先运行Excel并选中需要转化的单元格!";
constexpr const wchar_t* kNoColumns = L"请先在Excel中选中需要转化的列!";
// Blank rows read through before the reading stops.
constexpr int kMaxBlankRun = 10;

void Tell(const wchar_t* text, int step) {
    CString message;
    message.Format(L"%s:%d", text, step);
    LogicUIFunction::KXMessageBox(message, CString(), 0);
}

// The workbook the user names; empty when none was named.
CString AskWorkbook(const CString& kept) {
    resbuf* rb = nullptr;
    const int rc = acedGetFileNavDialog(L"选择Excel文件", kept.IsEmpty() ? nullptr : kept.GetString(),
                                        L"xlsx;ods;csv", nullptr, 0, &rb);
    CString path;
    if (rc == RTNORM && rb && rb->restype == RTSTR && rb->resval.rstring)
        path = rb->resval.rstring;
    // The path is already copied into a CString, so the result buffer can go; it is released even
    // when it held no usable string.
    if (rb)
        acutRelRb(rb);
    return path;
}

// The cells the user names; false when the prompt was cancelled.
bool AskCells(CString& cells, const CString& kept) {
    CString prompt = L"\n需要转化的单元格(如 B2:F30、Sheet1!A:F)";
    prompt += kept.IsEmpty() ? CString(L"<已用区域>: ") : L"<" + kept + L">: ";
    ACHAR answer[1024] = {};
    // The first argument lets the answer contain spaces, so Enter alone ends it and a sheet name
    // with a space can be typed.
    if (acedGetString(1, prompt.GetString(), answer, 1024) != RTNORM)
        return false;
    cells = answer;
    cells.Trim();
    // With nothing kept either, cells stays empty and still counts as an answer: the prompt offers
    // the used range for it.
    if (cells.IsEmpty())
        cells = kept;
    return true;
}

bool AllEmpty(const CStringArray& row) {
    for (INT_PTR i = 0; i < row.GetSize(); ++i)
        if (!row[i].IsEmpty())
            return false;
    return true;
}

// So that .5 and -.5 read as the numbers they are.
void LeadingZero(CString& text) {
    // ".5" becomes "0.5"; for "-.5" the zero goes in at index 1, behind the sign, which gives
    // "-0.5".
    if (text.Left(1) == L".")
        text = L"0" + text;
    else if (text.Left(2) == L"-.")
        text.Insert(1, L"0");
}

} // namespace

void CCreateTableFromExcel::ForgetKept() {
    s_strWorkbook.Empty();
    s_strCells.Empty();
}

bool CCreateTableFromExcel::Create(KxArray<CStringArray*>& rows) {
    const CString keptBook = s_strWorkbook;
    const CString path = AskWorkbook(keptBook);
    if (path.IsEmpty()) {
        Tell(kNoSelection, 2);
        return false;
    }
    const std::filesystem::path file = kx::PathFromText(path.GetString());
    if (kx::suite::Workbook::KindOf(file) == kx::suite::WorkbookKind::None) {
        Tell(kNoSelection, 1);
        return false;
    }
    std::unique_ptr<kx::suite::Workbook> book;
    switch (kx::suite::Workbook::Open(file, book)) {
    case kx::suite::WorkbookStatus::Ok:
        break;
    case kx::suite::WorkbookStatus::NoReader:
        Tell(kNoSelection, 1);
        return false;
    case kx::suite::WorkbookStatus::CannotOpen:
        Tell(kNoSelection, 2);
        return false;
    case kx::suite::WorkbookStatus::NotWorkbook:
        Tell(kNoSelection, 3);
        return false;
    }
    // An address kept for another workbook must not be offered for this one, so it is dropped
    // unless the same path was named again.
    const bool sameBook = !keptBook.IsEmpty() && path == keptBook;
    s_strWorkbook = path;
    if (!sameBook)
        s_strCells.Empty();

    _Application app(kx::suite::NewWorkbookDispatch(std::move(book)));
    CString cells;
    IUnknown* selection = nullptr;
    if (AskCells(cells, s_strCells))
        selection = app.GetSelection(cells);
    if (!selection) {
        app.ReleaseDispatch();
        Tell(kNoSelection, 4);
        return false;
    }
    s_strCells = cells;
    Range range(selection);
    if (range.GetCount() < 1) {
        app.ReleaseDispatch();
        Tell(kNoColumns, 5);
        return false;
    }

    KxArray<CStringArray*> read;
    try {
        Range columns(range.GetColumns());
        Range rowRange(range.GetRows());
        long c = columns.GetCount();
        const long r = rowRange.GetCount();
        // Rows 0 and repeats of a short range are asked as they are.
        AcArray<long> samples;
        // For r = 40 the samples are rows 1, 10, 10, 20 and 30.
        samples.append(1);
        if (r > 10)
            samples.append(10);
        samples.append(r / 4);
        samples.append(r / 2);
        samples.append(3 * r / 4);
        // c follows col down until a sample row holds text there. With six columns and the last
        // two empty in the samples, c ends at 4; when none holds text it ends at 2, and a
        // one-column range skips the loop.
        for (long col = c; col >= 2; --col) {
            c = col;
            bool holds = false;
            for (long s : samples)
                if (!range.GetItem(s, col).IsEmpty()) {
                    holds = true;
                    break;
                }
            if (holds)
                break;
        }
        int blankRun = 0;
        for (long row = 1; row <= r; ++row) {
            auto cellsOfRow = std::make_unique<CStringArray>();
            for (long col = 1; col <= c; ++col) {
                CString text = range.GetItem(row, col);
                LeadingZero(text);
                cellsOfRow->Add(text);
            }
            if (AllEmpty(*cellsOfRow)) {
                // Up to ten blank rows in succession are stored for now and removed after the
                // loop; the eleventh ends the reading and is freed by its unique_ptr.
                if (++blankRun > kMaxBlankRun)
                    break;
            } else {
                blankRun = 0;
            }
            // Ownership passes to read only when the row is complete; if a cell throws, the
            // unfinished row is freed and the earlier ones stay.
            read.append(cellsOfRow.release());
        }
    } catch (CException* e) {
        // Execution goes on below, so the rows read before the exception are still cleaned of
        // blanks and handed over.
        e->Delete();
        Tell(kNoColumns, 100);
    }
    // Going backwards keeps the indices still to be visited valid while elements are removed; the
    // array holds plain pointers, so each row is deleted first.
    for (int i = read.length() - 1; i >= 0; --i)
        if (AllEmpty(*read[i])) {
            delete read[i];
            read.removeAt(i);
        }
    // rows is touched only here, after the returns that report false.
    rows.append(read);
    app.ReleaseDispatch();
    return true;
}
