#pragma once
// CCreateTableFromExcel: the cells of a workbook read into the rows every
// schedule reads, so that a schedule can come from a spreadsheet instead of
// a drawing. No spreadsheet program runs here: the user names the workbook
// (.xlsx, .ods or .csv) in a file dialog and then the cells ("B2:F30",
// "Sheet1!A:F", "梁表!" for that sheet's used range; Enter for the used
// range of the first sheet). Both answers are kept while the program runs:
// Enter at the file dialog takes the kept workbook again, and then Enter at
// the cells prompt takes the kept cells. The cells are read through the
// automation wrappers of BaseClassLib (KxExcel.h), which also say how a
// cell becomes text.
//
// The reading: the column count is judged on up to five sample rows
// (trailing columns empty in every sample row are dropped, keeping at least
// two); rows are read top down until the 11th blank row in succession
// (whole columns report 1,048,576 rows); a text beginning with "." or "-."
// gets its "0"; blank rows are dropped wherever they stand.
//
// Messages (message boxes), each with the step that failed:
//   "请先运行Excel并选中需要转化的单元格!" + ":1" no reader for that kind of
//     file, ":2" no file named or it cannot be opened, ":3" not a readable
//     workbook, ":4" no cells named, an address that does not parse, or a
//     sheet the workbook lacks;
//   "请先在Excel中选中需要转化的列!" + ":5" an empty range, ":100" a cell
//     that could not be read (an error value such as #N/A): the rows read
//     until then are kept.

#include "mfc/Collections.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class CCreateTableFromExcel {
public:
    CCreateTableFromExcel() = default;
    CCreateTableFromExcel(const CCreateTableFromExcel&) = default;
    CCreateTableFromExcel& operator=(const CCreateTableFromExcel&) = default;
    virtual ~CCreateTableFromExcel() = default;

    // Appends the rows read. False (rows untouched) when there was nothing
    // to read (":1" to ":5"); true when cells were read, also after ":100".
    static bool Create(KxArray<CStringArray*>& rows);

    // The workbook and cells kept from the last answers (empty: none yet).
    static const CString& KeptWorkbook() { return s_strWorkbook; }
    static const CString& KeptCells() { return s_strCells; }
    static void ForgetKept();

private:
    static CString s_strWorkbook;
    static CString s_strCells;
};
