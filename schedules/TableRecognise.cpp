/*
 * Turns the rows of a schedule into records of name, type and size. Recognise gets the rows from
 * GetDataSource, lets the rules pick the naming cell and asks RowSize for the size; it frees the
 * rows itself, while the records pass to the caller. RowSize writes sizes with s_strSizeSign, the
 * sign at which GetSize later splits them into numbers. GetTypeCode stands apart, as a lookup in a
 * shared map that its first call fills.
 */
#include "schedules/TableRecognise.h"

#include <climits>
#include <cstdint>
#include <cwchar>
#include <utility>

#include "ed/Acut.h"
#include "ed/CommandLine.h"
#include "schedules/CreateTableFromExcel.h"
#include "schedules/TableCreate.h"

const CString CTableRecognise::s_strSizeSign = L"×";
CMapStringToPtr CTableNameType::s_mapNameType;

namespace {

bool IsDigitChar(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Digits past what an int holds read as the largest int, never wrap.
int ToInt(const CString& digits) {
    // wcstoll stops at the largest long long, so even a run of 30 digits ends up as INT_MAX.
    // Callers check with IsDigit first, so no sign arrives here.
    const long long v = std::wcstoll(digits.GetString(), nullptr, 10);
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

} // namespace

bool CTableRecognise::IsDigit(const CString& text) {
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (!IsDigitChar(text[i]))
            return false;
    return true;
}

bool CTableRecognise::IsSize(CString& out, const CString& cell) {
    CString s = cell;
    s.MakeUpper();
    s.Remove(L' ');
    s.Replace(s_strSizeSign, L"X");
    s.Replace(L"*", L"X");
    for (int i = 0; i < s.GetLength(); ++i)
        if (!IsDigitChar(s[i]) && s[i] != L'X')
            return false;
    // In the host's wildcards # is one digit and * is any run. The text must therefore start with
    // a digit and have one right after an X: "900X2100" passes, "X2100" and "900X" do not.
    if (acutWcMatch(s.GetString(), L"#*X#*") != RTNORM)
        return false;
    s.Replace(L"X", s_strSizeSign);
    out = s;
    return true;
}

bool CTableRecognise::GetSize(int& width, int& height, const TableData& record) {
    return GetSize(width, height, record.strSize);
}

bool CTableRecognise::GetSize(int& width, int& height, const CString& text) {
    if (text.IsEmpty())
        return false;
    CString s = text;
    s.Replace(L"x", s_strSizeSign);
    s.Replace(L"X", s_strSizeSign);
    s.Replace(L"*", s_strSizeSign);
    const int at = s.Find(s_strSizeSign);
    if (at < 1)
        return false;
    const CString w = s.Left(at), h = s.Mid(at + s_strSizeSign.GetLength());
    // Spaces are not removed here as they are in IsSize, so "1000 × 2100" fails at this check. The
    // outputs are written only once both halves have passed.
    if (!IsDigit(w) || !IsDigit(h))
        return false;
    width = ToInt(w);
    height = ToInt(h);
    return true;
}

CString CTableRecognise::RowSize(const CStringArray& cells) {
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        CString size;
        if (IsSize(size, cells[i]))
            return size;
    }
    // A width and a height in cells of their own: the next cell, or the one
    // after it (a note between them); a number below 100 is no width.
    const INT_PTR n = cells.GetSize();
    // For "12", "1000", "note", "2100" the 12 is too small, 1000 becomes the width and 2100, two
    // cells on, the height. When neither neighbour is a number, the step of two passes over a cell
    // already known not to be one.
    for (INT_PTR k = 0; k < n - 1;) {
        if (IsDigit(cells[k]) && ToInt(cells[k]) >= 100) {
            if (IsDigit(cells[k + 1]))
                return cells[k] + s_strSizeSign + cells[k + 1];
            if (k + 2 < n && IsDigit(cells[k + 2]))
                return cells[k] + s_strSizeSign + cells[k + 2];
            k += 2;
        } else {
            k += 1;
        }
    }
    return CString();
}

int CTableRecognise::Recognise(KxArray<TableData*>& records, int tableKind,
                               const KxArray<TableTypeParam>& rules, bool fromExcel) {
    if (rules.isEmpty()) {
        acutPrintf(L"\n转化表出错,参数没有设置!");
        return 0;
    }
    // The rows are owned here and freed on the failing path too, as a failed read may have left
    // some behind.
    Rows rows;
    if (!GetDataSource(rows, fromExcel)) {
        rows.DeleteAll();
        return 0;
    }
    int count = 0;
    for (const CStringArray* row : rows) {
        const TableTypeParam* rule = nullptr;
        INT_PTR nameCell = -1;
        // Cells are the outer loop, so the leftmost matching cell names the component; the order
        // of the rules decides only within one cell.
        for (INT_PTR i = 0; i < row->GetSize() && !rule; ++i) {
            if (row->GetAt(i).IsEmpty())
                continue;
            for (const TableTypeParam& r : rules)
                if (acutWcMatchEx(row->GetAt(i).GetString(), r.strMatch.GetString(), true) == RTNORM) {
                    rule = &r;
                    nameCell = i;
                    break;
                }
        }
        if (!rule)
            continue;
        auto* record = new TableData;
        record->strName = row->GetAt(nameCell);
        record->strType = rule->strType;
        record->strSize = RowSize(*row);
        records.append(record);
        ++count;
    }
    rows.DeleteAll();
    return count;
}

bool CTableRecognise::GetDataSource(Rows& rows, bool fromExcel) {
    if (fromExcel)
        return CCreateTableFromExcel::Create(rows);
    if (!m_selSet.SelectWindows(L"\n拾取第一点:", L"\n拾取对角点:"))
        return false;
    m_selSet.SetSelType(CRecogniseSelSet::kSelCrossing);
    CTableCreate::Create(rows, m_selSet);
    return !rows.isEmpty();
}

int CTableNameType::GetTypeCode(const CString& typeName) {
    if (s_mapNameType.IsEmpty()) {
        // Codes are stored as pointer-sized values; the table never holds a pointer.
        const std::pair<const wchar_t*, int> kNames[] = {
            {L"门", 601},   {L"窗", 602},   {L"框架梁", 101}, {L"独立梁", 103},
            {L"过梁", 106}, {L"圈梁", 105}, {L"基础梁", 104}, {L"次梁", 102},
        };
        for (const auto& [name, code] : kNames)
            s_mapNameType.SetAt(name, reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
    }
    void* code = nullptr;
    // No listed type has code 0, so 0 can only mean an unknown name.
    if (!s_mapNameType.Lookup(typeName.GetString(), code))
        return 0;
    return static_cast<int>(reinterpret_cast<std::intptr_t>(code));
}
