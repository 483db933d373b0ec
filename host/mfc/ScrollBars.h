#pragma once
// Scroll bars. Included by mfc/Controls.h, which says how the controls
// behave.

#include "base/WinTypes.h"
#include "mfc/CWnd.h"
#include "mfc/Collections.h"
#include "mfc/Gdi.h"
#include "win/CommCtrl.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    int GetScrollPos() const { return m_pos; }
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);

private:
    int m_pos = 0, m_min = 0, m_max = 100;
};
