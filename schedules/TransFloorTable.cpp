/*
 * Reads a floor table from a picked window or from Excel and works out what each column means.
 * Trans fetches the rows and hands them to CheckData, which strips merged titles and the header,
 * puts side-by-side blocks under one another and drops a roof row. The column meanings in
 * m_arrTitleType come from the header through CheckTitle and GetTitleType, so the header has to be
 * read before any step that looks for a column by its meaning.
 */
#include "schedules/TransFloorTable.h"

#include <cmath>
#include <cwchar>

#include "app/ModuleResources.h"
#include "ed/CommandLine.h"
#include "ed/Prompts.h"
#include "schedules/CreateTableFromExcel.h"
#include "schedules/OneUniteTableCreate.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/RegexLib/KxRegex.h"

namespace {

// Tokens of floor names: any of the first list makes a name another floor's
// than the first; one of the second, once, makes it the first floor.
const wchar_t* const kNotFirstFloorTags[] = {L"2",  L"3",  L"4",  L"5",  L"6",  L"7",  L"8",
                                             L"9",  L"0",  L"二", L"三", L"四", L"五", L"六",
                                             L"七", L"八", L"九", L"十", L"-",  L"负", L"地下"};
const wchar_t* const kFirstFloorTags[] = {L"1", L"一", L"首"};

// Counts matches that do not overlap. The tag must not be empty, or the search would never move
// on.
int Occurrences(const CString& text, const wchar_t* tag) {
    int n = 0;
    const std::wstring s = text.str(), t = tag;
    for (auto at = s.find(t); at != std::wstring::npos; at = s.find(t, at + t.size()))
        ++n;
    return n;
}

// A merged title over the whole table: one text in every cell, no header word.
bool IsMergedTitle(const CStringArray& row) {
    // A single cell cannot show a merge, and an all-blank row would compare equal throughout, so
    // neither counts as a title.
    if (row.GetSize() < 2 || row[0].IsEmpty())
        return false;
    for (INT_PTR i = 1; i < row.GetSize(); ++i)
        if (row[i] != row[0])
            return false;
    return CTransFloorTable::GetTitleType(row[0]) == 0;
}

int FirstColumnOf(const KxArray<int>& meanings, int code) {
    return meanings.find(code);
}

} // namespace

// Unsigned, with at most three decimals: "3.600" passes, "-3.6" and "3.6000" do not. IsBg differs
// only in allowing a sign, as an elevation may lie below zero.
int CTransFloorTable::IsCg(const CString& text) {
    return CKxRegex::checkValue(L"^\\d+(\\.\\d{1,3})?$", text);
}

int CTransFloorTable::IsBg(const CString& text) {
    return CKxRegex::checkValue(L"^[-+]?\\d+(\\.\\d{1,3})?$", text);
}

int CTransFloorTable::IsTbh(const CString& text) {
    return CKxRegex::checkValue(L"^C\\d{2}", text);
}

int CTransFloorTable::IsFirstFloor(const CString& text) {
    // The excluding tokens go first: "12层" fails on the 2 and "-1层" on the minus sign. "11层" has
    // none of them but fails below, because 1 occurs twice; "1层" and "首层" pass.
    for (const wchar_t* tag : kNotFirstFloorTags)
        if (Occurrences(text, tag) > 0)
            return 0;
    for (const wchar_t* tag : kFirstFloorTags)
        if (Occurrences(text, tag) == 1)
            return 1;
    return 0;
}

int CTransFloorTable::GetTitleType(const CString& header) {
    CString text = header;
    text.Remove(L' ');
    // The order of the tests decides when a header fits several: a floor number wins over an
    // elevation, an elevation over a storey height, and all three over the concrete grades.
    if (CKxRegex::checkValue(L".*层.*号.*", text))
        return kFloorNumber;
    if (CKxRegex::checkValue(L".*标高.*", text))
        return kFloorElevation;
    if (CKxRegex::checkValue(L".*层高.*", text))
        return kFloorHeightM;
    const bool column = text.Find(L"柱") >= 0, wall = text.Find(L"墙") >= 0;
    const bool beam = text.Find(L"梁") >= 0, slab = text.Find(L"板") >= 0;
    // Pairs are tested before single members, otherwise "墙柱" would be taken for columns alone.
    // Column, wall and beam without slab still gives the column and wall grade.
    if (column && wall)
        return beam && slab ? kFloorGradeAll : kFloorGradeColWall;
    if (beam && slab)
        return kFloorGradeBeamSlab;
    if (column)
        return kFloorGradeColumn;
    if (wall)
        return kFloorGradeWall;
    if (beam)
        return kFloorGradeBeam;
    if (slab)
        return kFloorGradeSlab;
    if (text.Find(L"竖向") >= 0)
        return kFloorGradeColWall;
    // Reached only when the header names no member, so a bare concrete grade is taken to hold for
    // all of them.
    if (text.Find(L"砼") >= 0 || text.Find(L"混凝土") >= 0)
        return kFloorGradeAll;
    return 0;
}

int CTransFloorTable::Trans(FloorTableData& data) {
    data.m_arrTitleType.removeAll();
    int result = 0;
    // The keyword applies only to the next input call, so this has to stand directly before
    // acedGetPoint.
    acedInitGet(64, L"Excel");
    ads_point first{}, corner{};
    const int rc = acedGetPoint(nullptr, L"\n拾取第一点或[从Excel提取(E)]:", first);
    if (rc == RTKWORD) {
        result = TransExcel(data);
    } else if (rc == RTNORM && acedGetCorner(first, L"\n拾取对角点:", corner) == RTNORM) {
        const AcGePoint3d a(first[0], first[1], 0), b(corner[0], corner[1], 0);
        // AutoCAD's crossing selection depends on what the view shows, so the zoom comes before
        // it.
        KxFun::cad::ZoomCmdW(a, b);
        CRecogniseSelSet selection;
        AcArray<AcDbObjectId> ids;
        if (selection.CrossingSelect(ids, a, b, nullptr) > 0) {
            result = TransEnts(ids, data);
            // A drawn table needs at least two rows and three cells in its first row; anything
            // smaller is released before the other reading is tried.
            if (result && (data.m_arrTableData.length() < 2 || data.m_arrTableData.first()->GetSize() < 3)) {
                data.ReleaseData();
                result = 0;
            }
            if (!result)
                result = TransEntsByDim(ids, data);
        }
    }
    if (result && data.m_arrTitleType.isEmpty()) {
        data.m_nFirstFloor = -1;
        CheckData(data);
    }
    if (!result)
        acutPrintf(L"\n程序未能识别到表格!\n");
    return result;
}

int CTransFloorTable::TransExcel(FloorTableData& data) {
    return CCreateTableFromExcel::Create(data.m_arrTableData) ? 1 : 0;
}

int CTransFloorTable::TransEnts(const AcArray<AcDbObjectId>& ids, FloorTableData& data) {
    COneUniteTableCreate::Create(data.m_arrTableData, ids);
    if (!data.m_arrTableData.isEmpty() && data.m_arrTableData.first()->GetSize() > 2)
        return 1;
    data.ReleaseData();
    return 0;
}

int CTransFloorTable::TransEntsByDim(const AcArray<AcDbObjectId>&, FloorTableData&) {
    return 0; // no table is read from dimensions
}

// Rewrites m_arrTitleType on every call, even for a row that is no header. CheckData relies on
// this: trying the top row replaces what the bottom row left there.
int CTransFloorTable::CheckTitle(const CStringArray& row, FloorTableData& data, int& width) {
    width = 0;
    data.m_arrTitleType.removeAll();
    AcArray<int> numbers;
    bool title = false;
    for (INT_PTR i = 0; i < row.GetSize(); ++i) {
        const int meaning = GetTitleType(row[i]);
        data.m_arrTitleType.append(meaning);
        if (meaning == kFloorNumber)
            numbers.append(static_cast<int>(i));
        title = title || meaning != 0;
    }
    if (title && numbers.length() >= 2) {
        const int count = static_cast<int>(row.GetSize());
        // The distance between the first two floor number columns is the block width. Six cells
        // with floor numbers at 0 and 3 give width 3, and 6 / 3 matches the two found. Seven cells
        // do not divide evenly, so width goes back to 0 and nothing is unfolded.
        width = numbers[1] - numbers[0];
        if (width <= 0 || count % width != 0 || numbers.length() != count / width)
            width = 0;
    }
    return title ? 1 : 0;
}

void CTransFloorTable::CheckData(FloorTableData& data) {
    KxArray<CStringArray*>& rows = data.m_arrTableData;
    if (rows.isEmpty() || rows.last()->GetSize() == 0)
        return;
    // A merged title is no storey, wherever the header stands.
    if (rows.length() > 2 && IsMergedTitle(*rows.last())) {
        delete rows.last();
        rows.removeLast();
    }
    // The length is tested again after the bottom title may have gone, so at least two rows
    // remain.
    if (rows.length() > 2 && IsMergedTitle(*rows.first())) {
        delete rows.first();
        rows.removeFirst();
    }

    bool title = false;
    int width = 0, titleCells = 0;
    if (rows.length() > 1) {
        // The header at the bottom goes from the rows just as one at the top:
        // nothing may read it once it is deleted.
        if (CheckTitle(*rows.last(), data, width)) {
            titleCells = static_cast<int>(rows.last()->GetSize());
            delete rows.last();
            rows.removeLast();
            title = true;
        } else if (CheckTitle(*rows.first(), data, width)) {
            titleCells = static_cast<int>(rows.first()->GetSize());
            delete rows.first();
            rows.removeFirst();
            title = true;
        }
    }

    // Blocks side by side: the last block's rows first, the first block's last.
    if (title && width > 0) {
        KxArray<CStringArray*> unfolded;
        // With six header cells and width 3, c is 3 and then 0: cells 3 to 5 of every row come
        // first, then cells 0 to 2. Short rows are filled up with empty cells, so each part has
        // exactly width cells.
        for (int c = titleCells - width; c >= 0; c -= width)
            for (const CStringArray* row : rows) {
                auto* part = new CStringArray();
                for (int k = c; k < c + width; ++k)
                    part->Add(k < row->GetSize() ? row->GetAt(k) : CString());
                unfolded.append(part);
            }
        rows.DeleteAll();
        rows.append(unfolded);
        data.m_arrTitleType.setLogicalLength(std::min(width, data.m_arrTitleType.length()));
    }

    // A meaning belongs to its leftmost column.
    KxArray<int>& meanings = data.m_arrTitleType;
    // Later repeats are set to 0, the value for no meaning: elevation, height, elevation becomes
    // elevation, height, 0.
    for (int c = meanings.length() - 1; c >= 1; --c)
        if (meanings[c] != 0)
            for (int j = 0; j < c; ++j)
                if (meanings[j] == meanings[c]) {
                    meanings[c] = 0;
                    break;
                }

    // The roof has no storey height.
    if (rows.length() > 1 && meanings.length() >= rows.first()->GetSize()) {
        const int h = FirstColumnOf(meanings, kFloorHeightM);
        if (h >= 0 && h < rows.first()->GetSize()) {
            const CString& cell = rows.first()->GetAt(h);
            // A blank cell or a zero such as "0.00" marks the roof. IsCg comes first because
            // wcstod also returns 0 for plain text, which would cost a real storey its row.
            if (cell.IsEmpty() || (IsCg(cell) && std::fabs(std::wcstod(cell.GetString(), nullptr)) < 1e-4)) {
                delete rows.first();
                rows.removeFirst();
            }
        }
    }
    SetCgUnit(data);
    SetFirstFloor(-1, data);
}

// One cell settles the unit for the whole column: "3600" has no point and exceeds 1000, so it
// means millimetres, while "3.6" and "1000" leave metres. Only the column's meaning changes, not
// the cells, so a later search for kFloorHeightM no longer finds it.
void CTransFloorTable::SetCgUnit(FloorTableData& data) {
    const int h = FirstColumnOf(data.m_arrTitleType, kFloorHeightM);
    if (h < 0)
        return;
    for (const CStringArray* row : data.m_arrTableData) {
        if (h >= row->GetSize())
            continue;
        const CString& cell = row->GetAt(h);
        if (IsCg(cell) && cell.Find(L'.') < 0 && std::wcstol(cell.GetString(), nullptr, 10) > 1000) {
            data.m_arrTitleType[h] = kFloorHeightMm;
            return;
        }
    }
}

void CTransFloorTable::SetFirstFloor(int column, FloorTableData& data) {
    if (column < 0)
        return;
    // Searches from the last row back, so the highest index wins if several names fit. Without a
    // match m_nFirstFloor keeps its value.
    for (int r = data.m_arrTableData.length() - 1; r >= 0; --r) {
        const CStringArray* row = data.m_arrTableData[r];
        if (column < row->GetSize() && IsFirstFloor(row->GetAt(column))) {
            data.m_nFirstFloor = r;
            return;
        }
    }
}

bool FloorTableData::CreateAutoFloorName() {
    const int rows = m_arrTableData.length();
    // Without a first floor inside the table it gives up before touching the names already there.
    if (m_nFirstFloor < 0 || rows == 0 || m_nFirstFloor >= rows)
        return false;
    m_arrAutoFloorName.removeAll();
    for (int j = 0; j <= m_nFirstFloor; ++j)
        m_arrAutoFloorName.append(m_nFirstFloor - j + 1);
    for (int i = m_nFirstFloor; i < rows; ++i)
        m_arrAutoFloorName.append(i - m_nFirstFloor);
    return true;
}

// ------------------------------------------------------------- the table type

bool CTransFloorTableSave::CreateTableParams(TableParams& params) {
    return SetMenuID(kx::app::ModuleResourceHandle(), IDM_MEANINGS, params);
}

bool CTransFloorTableSave::CreateRegrexParams() {
    // The list is filled once; a second fill would append the patterns again and break their match
    // with the menu positions.
    if (!m_strRegexArr.IsEmpty())
        return true;
    // One per item of menu 241, in menu order.
    for (const wchar_t* pattern : {L".*", L".*层号.*", L".*标高.*", L".*层高.*", L".*层高.*", L".*柱墙梁板.*",
                                   L".*柱墙.*", L".*梁板.*", L".*柱.*", L".*墙.*", L".*梁.*", L".*板.*"})
        m_strRegexArr.Add(pattern);
    return true;
}

bool CTransFloorTableSave::SaveTableDatas(const KxArray<CStringArray*>&) {
    return false;
}

bool CTransFloorTableSave::SaveData(const FloorTableData&) {
    return true;
}
