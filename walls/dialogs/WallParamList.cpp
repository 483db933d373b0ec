/*
 * Keeps a list control and an array of wall parameters in step through a shared index: row n shows
 * element n, so a selected row leads straight to its record. SetRow writes the texts both when a
 * row is new and when it is refreshed. Add and Modify let CWallSetDlg edit a record, and after a
 * change of length the caller runs SetConvertState.
 */
#include "walls/dialogs/WallParamList.h"

#include <memory>

#include "walls/dialogs/WallSetDlg.h"

namespace kx::walls {
namespace {

int FirstSelected(const CListCtrl& list) {
    POSITION pos = list.GetFirstSelectedItemPosition();
    return pos ? list.GetNextSelectedItem(pos) : -1;
}

} // namespace

void WallParamList::InitColumns(CListCtrl& list) {
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect rect;
    list.GetClientRect(&rect);
    // The division drops the remainder: a client width of 303 gives three columns of 100, one of
    // 300 gives columns of 99.
    const int width = (rect.Width() - 3) / 3;
    list.InsertColumn(0, L"墙边线图层", LVCFMT_LEFT, width);
    list.InsertColumn(1, L"墙类型", LVCFMT_LEFT, width);
    list.InsertColumn(2, L"墙厚", LVCFMT_LEFT, width);
}

void WallParamList::SetRow(CListCtrl& list, int row, const WallParam& param) {
    list.SetItemText(row, 0, Join(DistinctLayers(param.m_pickUp), L","));
    list.SetItemText(row, 1, param.m_strTypeName);
    list.SetItemText(row, 2, Join(param.m_arrWidth, L","));
}

void WallParamList::Fill(CListCtrl& list, const WallParamArray& params) {
    for (const WallParam* param : params) {
        const int row = list.InsertItem(list.GetItemCount(), L"");
        SetRow(list, row, *param);
    }
}

bool WallParamList::Add(CWnd* parent, CListCtrl& list, WallParamArray& params, int mode) {
    // The unique_ptr owns the record while the dialog edits it, so a cancelled dialog frees it.
    // Once the row is written, release hands it to the array, which holds plain pointers.
    auto param = std::make_unique<WallParam>();
    CWallSetDlg dialog(parent);
    dialog.SetWallParam(param.get());
    dialog.SetType(mode);
    if (dialog.DoModal() != IDOK)
        return false;
    const int row = list.InsertItem(list.GetItemCount(), L"");
    SetRow(list, row, *param);
    params.append(param.release());
    return true;
}

bool WallParamList::Delete(CListCtrl& list, WallParamArray& params) {
    const int row = FirstSelected(list);
    // FirstSelected gives -1 without a selection; that and a row beyond the array are refused
    // before anything is touched.
    if (row < 0 || row >= params.length())
        return false;
    list.DeleteItem(row);
    delete params[row];
    params.removeAt(row);
    return true;
}

bool WallParamList::Modify(CWnd* parent, CListCtrl& list, WallParamArray& params) {
    const int row = FirstSelected(list);
    if (row < 0 || row >= params.length())
        return false;
    CWallSetDlg dialog(parent);
    dialog.SetWallParam(params[row]);
    dialog.SetType(CWallSetDlg::kModeCatalogue);
    if (dialog.DoModal() != IDOK)
        return false;
    // The dialog wrote into the array's own record, so just the row's texts need renewing.
    SetRow(list, row, *params[row]);
    return true;
}

void WallParamList::SetConvertState(CWnd& dialog, int convertId, const WallParamArray& params) {
    if (CWnd* convert = dialog.GetDlgItem(convertId))
        convert->EnableWindow(!params.isEmpty());
}

} // namespace kx::walls
