#pragma once
// Tool tips: accepted and kept silent, as a headless host shows none.

#include "mfc/CWnd.h"

class CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = 0) { return parent != nullptr; }
    BOOL AddTool(CWnd* wnd, LPCTSTR text = nullptr, LPCRECT rect = nullptr, UINT_PTR id = 0) { return TRUE; }
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0) {}
    void RelayEvent(LPMSG msg) {}
    void Activate(BOOL activate) {}
    int SetMaxTipWidth(int width) { return width; }
};
