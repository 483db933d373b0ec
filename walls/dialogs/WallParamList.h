#pragma once
// The list of wall parameters that the wall dialogs keep (report list 264,
// full-row selection and grid lines): one row per parameter in array order,
// its columns "墙边线图层" (the edge layers), "墙类型" (the type name) and
// "墙厚" (the widths), lists joined by ",". The buttons "添加", "删除" and
// "修改" act on the array and the list together, "添加" and "修改" through
// the wall parameter dialog; a dialog's "转化" is enabled exactly while the
// array is not empty.

#include "mfc/Controls.h"
#include "walls/WallParam.h"

class CWnd;

namespace kx::walls {

class WallParamList {
public:
    // The three columns, each (control width - 3) / 3 wide.
    static void InitColumns(CListCtrl& list);
    // The row of each parameter, in array order, after those the list holds.
    static void Fill(CListCtrl& list, const WallParamArray& params);
    static void SetRow(CListCtrl& list, int row, const WallParam& param);

    // A new parameter through the wall parameter dialog (in the mode given);
    // kept at the end on "确定", deleted otherwise. True when added.
    static bool Add(CWnd* parent, CListCtrl& list, WallParamArray& params, int mode);
    // The first selected row and its parameter go; true when one went.
    static bool Delete(CListCtrl& list, WallParamArray& params);
    // The first selected row's parameter in the dialog (catalogue mode);
    // its row is refreshed on "确定". True when it was changed.
    static bool Modify(CWnd* parent, CListCtrl& list, WallParamArray& params);
    // Enables "转化" (the control id) exactly while there is a parameter.
    static void SetConvertState(CWnd& dialog, int convertId, const WallParamArray& params);
};

} // namespace kx::walls
