#include "mfc/ScrollBars.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

// ----------------------------------------------------------------- the class

int CScrollBar::SetScrollPos(int pos, BOOL) {
    const int old = m_pos;
    m_pos = std::clamp(pos, m_min, m_max);
    return old;
}
void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL) {
    m_min = minPos;
    m_max = maxPos;
}
