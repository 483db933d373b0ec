#pragma once
// CTableRecognise: the rows of a door/window or beam schedule as records of
// a component name, its size (width, "×", height) and its type name, one per
// row that names a component. The identifier rules (a wildcard pattern in
// the host's syntax, matched without regard to case, and the type name a
// match gives) come from the schedule dialog; CTableNameType gives the
// component type code of a type name. The schedule's rows come from a
// window picked on a drawn table or from a workbook (GetDataSource).

#include "base/AcArray.h"
#include "mfc/Collections.h"
#include "mfc/CString.h"
#include "services/RecogniseSelSet.h"
#include "suite/BaseClassLib/KxArray.h"

// One schedule row that names a component. Made by Recognise, owned by the
// caller's array.
struct TableData {
    CString strName; // the cell as it reads
    CString strSize; // width × height, or empty
    CString strType; // the type name of the rule that matched
};

// One identifier rule.
struct TableTypeParam {
    CString strMatch; // wildcard pattern, case ignored
    CString strType;  // the type name a match gives
};

class CTableRecognise {
public:
    using Rows = KxArray<CStringArray*>;

    CTableRecognise() = default;
    virtual ~CTableRecognise() = default;

    // The sign between width and height.
    static const CString s_strSizeSign;

    // Appends one record per row that names a component, top row first, and
    // returns how many; 0 also when it cannot start (no rule: a message on
    // the command line; no rows). The table kind does not change the result.
    int Recognise(KxArray<TableData*>& records, int tableKind, const KxArray<TableTypeParam>& rules,
                  bool fromExcel);
    // The schedule's rows: from a workbook, or from a window the user picks
    // on a drawn table; false when nothing was read.
    bool GetDataSource(Rows& rows, bool fromExcel);

    // A text of decimal digits only (not empty).
    static bool IsDigit(const CString& text);
    // The width and height of a record's size, or of a size text: "×", "x",
    // "X" or "*" between two runs of digits; false (outputs untouched) otherwise.
    static bool GetSize(int& width, int& height, const TableData& record);
    static bool GetSize(int& width, int& height, const CString& text);

private:
    // A size cell ("1000X2100", "1000 × 2100", "900*2100"), written back
    // with "×"; false (out untouched) for anything else.
    static bool IsSize(CString& out, const CString& cell);
    // The size of a row: its first size cell, else a pair of numbers.
    static CString RowSize(const CStringArray& cells);

    CRecogniseSelSet m_selSet;
};

class CTableNameType {
public:
    virtual ~CTableNameType() = default;
    // The component type code of a schedule's type name (门 601, 窗 602,
    // 框架梁 101, 次梁 102, 独立梁 103, 基础梁 104, 圈梁 105, 过梁 106); 0
    // for any other name, compared exactly.
    static int GetTypeCode(const CString& typeName);

private:
    static CMapStringToPtr s_mapNameType;
};
