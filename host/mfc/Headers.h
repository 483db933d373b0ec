#pragma once
// Header controls: the column headers of list views and of the suite's
// tables. Included by mfc/Controls.h, which says how the controls behave.

#include "base/WinTypes.h"
#include "mfc/CWnd.h"
#include "mfc/Collections.h"
#include "mfc/Gdi.h"
#include "win/CommCtrl.h"

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetItemCount() const;
    int InsertItem(int pos, HDITEM* item);
    BOOL DeleteItem(int pos);
    BOOL GetItem(int pos, HDITEM* item) const;
    BOOL SetItem(int pos, HDITEM* item);
    BOOL GetItemRect(int index, LPRECT rect) const;
    virtual void DrawItem(LPDRAWITEMSTRUCT dis) {}
};
