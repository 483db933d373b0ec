#include "tools/FloorSelectDlg.h"

#include "suite/LogicDataLib/LogicData.h"
#include "suite/ProjectDbLib/ProjectDb.h"

#include <cwchar>
#include <memory>

// Controls of template 266.
namespace {
constexpr int IDC_FLOOR_TREE = 351; // the floors, with check boxes
constexpr int IDC_FLOOR_ALL = 388;  // "全选"
constexpr int IDC_FLOOR_NONE = 389; // "全不选"
} // namespace

BEGIN_MESSAGE_MAP(CFloorSelectDlg, CDialog)
ON_BN_CLICKED(IDC_FLOOR_ALL, &CFloorSelectDlg::OnSelectAll)
ON_BN_CLICKED(IDC_FLOOR_NONE, &CFloorSelectDlg::OnSelectNone)
END_MESSAGE_MAP()

CFloorSelectDlg::CFloorSelectDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CFloorSelectDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FLOOR_TREE, m_tree);
}

BOOL CFloorSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::unique_ptr<CQueryDataSet> floors(CProjectAccess_FloorTable::GetDataSet());
    if (!floors)
        return TRUE;
    floors->SortByField(CFloorTableDef::CFieldInfo::showid, true);
    const int current = CVNComponentManager::Instance()->GetCurFloorID();
    CStringArray labels, keys;
    CUIntArray states;
    for (int row = 1; row <= floors->GetRowCount(); ++row) {
        const int id = floors->GetFieldInt(CFloorTableDef::CFieldInfo::id, row);
        labels.Add(floors->GetFieldString(CFloorTableDef::CFieldInfo::lcmc, row));
        CString key;
        key.Format(L"%d", id);
        keys.Add(key);
        states.Add(id == current ? 1u : 0u);
    }
    m_tree.InitTree(labels, keys, states);
    return TRUE;
}

void CFloorSelectDlg::OnOK() {
    CStringArray keys;
    m_tree.GetTreeNodeMode(CMemberType_TreeCtrl::kCheckedNodes, keys);
    m_floorIds.RemoveAll();
    for (const CString& key : keys) {
        int id = 0;
        if (swscanf(key.GetString(), L"%d", &id) == 1 && id > 0)
            m_floorIds.Add(static_cast<UINT>(id));
    }
    CDialog::OnOK();
}

void CFloorSelectDlg::OnSelectAll() {
    m_tree.SetAllItemSelected();
}

void CFloorSelectDlg::OnSelectNone() {
    m_tree.SetAllItemNotSelected();
}
