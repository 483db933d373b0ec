#include "schedules/TransTableZXB.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/ModuleResources.h"
#include "ed/CommandLine.h"
#include "gateway/RegMemberInfo.h"
#include "suite/ProjectDataLib/ProjectData.h"

namespace {

// The finish of each converted column after the room name, in the order
// they are registered.
struct FinishColumn {
    int cell;
    int code;
};
constexpr FinishColumn kFinishes[] = {
    {1, 702}, // 楼地面
    {2, 704}, // 墙面
    {3, 710}, // 天棚
    {4, 703}, // 踢脚
    {5, 706}, // 墙裙
};
constexpr int kCellCount = 6;

} // namespace

bool CTransTableZXB::CreateRegrexParams() {
    if (!m_strRegexArr.IsEmpty())
        return true;
    // Matched against the whole header cell; in menu order.
    m_strRegexArr.Add(L".*");
    m_strRegexArr.Add(L".*房.*|.*间.*|.*库.*|.*室.*|.*厅.*|.*阳台.*");
    m_strRegexArr.Add(L".*楼.*");
    m_strRegexArr.Add(L".*墙.*");
    m_strRegexArr.Add(L".*棚.*|.*顶.*");
    m_strRegexArr.Add(L".*踢.*|.*脚.*");
    m_strRegexArr.Add(L".*裙.*");
    return true;
}

bool CTransTableZXB::CreateTableParams(TableParams& params) {
    return SetMenuID(kx::app::ModuleResourceHandle(), IDM_MEANINGS, params);
}

bool CTransTableZXB::GetTableDatas(KxArray<CStringArray*>& rows, bool fromExcel) {
    CTransZXTable reader;
    reader.GetZXTableDatas(rows, fromExcel);
    return true;
}

bool CTransTableZXB::SaveTableDatas(const KxArray<CStringArray*>& rows) {
    m_nLastRooms = 0;
    if (rows.isEmpty())
        return false;
    // A short row is named and left out; the others are saved and the batch
    // finished, so that nothing half-registered stays open.
    std::vector<const CStringArray*> whole;
    for (int i = 0; i < rows.length(); ++i) {
        const CStringArray* row = rows[i];
        if (row && row->GetSize() >= kCellCount) {
            whole.push_back(row);
            continue;
        }
        const CString first = row && row->GetSize() > 0 ? row->GetAt(0) : CString();
        acutPrintf(L"\n第%d行\"%s\"不足%d列, 未转化!", i + 1, first.GetString(), kCellCount);
    }
    if (whole.empty())
        return false;

    CProjectDbTransaction transaction;
    CRegMemberInfo* reg = CRegMemberInfo::Instance();
    std::map<int, std::map<CString, int>> cache; // code -> name -> id
    int rooms = 0;
    for (const CStringArray* row : whole) {
        std::map<int, int> ids; // code -> finish id of this row
        for (const FinishColumn& f : kFinishes) {
            const CString& name = row->GetAt(f.cell);
            int id = 0;
            if (!name.IsEmpty()) {
                auto& names = cache[f.code];
                auto it = names.find(name);
                if (it != names.end()) {
                    id = it->second;
                } else {
                    const CArray<CRegMemberInfo::ParmInfo> none;
                    if (reg->RegGJ_GJInfo(name, f.code, 1, none, id))
                        names[name] = id;
                }
            }
            ids[f.code] = id;
        }
        const CString& room = row->GetAt(0);
        if (room.IsEmpty())
            continue;
        int roomId = 0;
        if (reg->RegGJ_FJ(room, CRegMemberInfo::kWallBrick, ids[704], ids[702], ids[710], ids[706], ids[703],
                          roomId))
            ++rooms;
    }
    acutPrintf(L"转化共生成了 %d 个房间!", rooms);
    reg->FinishReg();
    m_nLastRooms = rooms;
    return true;
}

int CTransZXTable::RemoveEmptyColumns(KxArray<CStringArray*>& rows, KxArray<CStringArray*>& out) {
    if (rows.isEmpty())
        return 0;
    const INT_PTR n = rows.length();
    const INT_PTR m = rows.first()->GetSize();
    auto emptyCells = [&](INT_PTR col) {
        INT_PTR count = 0;
        for (const CStringArray* r : rows)
            if (col >= r->GetSize() || r->GetAt(col).IsEmpty())
                ++count;
        return count;
    };
    std::vector<bool> drop(static_cast<std::size_t>(m), false);
    // A merged-cell remnant at the left: more than half its cells empty.
    INT_PTR col = 0;
    for (; col < m && emptyCells(col) > n / 2; ++col)
        drop[static_cast<std::size_t>(col)] = true;
    for (; col < m; ++col)
        if (emptyCells(col) == n)
            drop[static_cast<std::size_t>(col)] = true;
    if (std::find(drop.begin(), drop.end(), false) == drop.end()) {
        rows.DeleteAll();
        return 0;
    }
    for (INT_PTR c = m - 1; c >= 0; --c)
        if (drop[static_cast<std::size_t>(c)])
            for (CStringArray* r : rows)
                if (c < r->GetSize())
                    r->RemoveAt(c);
    const int count = rows.length();
    out.append(rows);
    rows.removeAll();
    return count;
}

int CTransZXTable::GetZXTableDatas(KxArray<CStringArray*>& out, bool fromExcel) {
    KxArray<CStringArray*> rows;
    if (!GetDataSource(rows, fromExcel)) {
        rows.DeleteAll();
        return 0;
    }
    return RemoveEmptyColumns(rows, out);
}
