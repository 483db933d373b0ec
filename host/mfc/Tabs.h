#pragma once
// Tab controls. Included by mfc/Controls.h, which says how the controls
// behave.

#include "base/WinTypes.h"
#include "mfc/CWnd.h"
#include "mfc/Collections.h"
#include "mfc/Gdi.h"
#include "win/CommCtrl.h"

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008
struct TCITEMW {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};
using TCITEM = TCITEMW;

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetItemCount() const;
    LONG InsertItem(int item, LPCTSTR text);
    LONG InsertItem(int item, TCITEM* tab);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    BOOL GetItem(int item, TCITEM* tab) const;
    BOOL SetItem(int item, TCITEM* tab);
    int GetCurSel() const;
    int SetCurSel(int item);
    void AdjustRect(BOOL larger, LPRECT rect) {}
};
