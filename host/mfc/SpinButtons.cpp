#include "mfc/SpinButtons.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

// ----------------------------------------------------------------- the model

std::wstring SpinModel::State(HWND) const {
    return L" " + std::to_wstring(pos) + L" in " + std::to_wstring(lower) + L".." + std::to_wstring(upper);
}

// ----------------------------------------------------------------- the class

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"msctls_updown32", L"", style, rect, parent, id);
}
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    if (auto* s = Model<SpinModel>(m_hWnd)) {
        s->lower = lower;
        s->upper = upper;
        s->pos = std::clamp(s->pos, std::min(lower, upper), std::max(lower, upper));
    }
}
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    auto* s = Model<SpinModel>(m_hWnd);
    lower = s ? s->lower : 0;
    upper = s ? s->upper : 0;
}
int CSpinButtonCtrl::SetPos32(int pos) {
    auto* s = Model<SpinModel>(m_hWnd);
    if (!s)
        return 0;
    const int old = s->pos;
    s->pos = std::clamp(pos, std::min(s->lower, s->upper), std::max(s->lower, s->upper));
    // A buddy that shows the number follows it.
    if (s->buddy && (GetStyle() & UDS_SETBUDDYINT))
        ::SetWindowTextW(s->buddy, std::to_wstring(s->pos).c_str());
    return old;
}
int CSpinButtonCtrl::GetPos32(BOOL* error) const {
    auto* s = Model<SpinModel>(m_hWnd);
    if (error)
        *error = s == nullptr;
    return s ? s->pos : 0;
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    auto* s = Model<SpinModel>(m_hWnd);
    if (!s)
        return nullptr;
    CWnd* old = CWnd::FromHandle(s->buddy);
    s->buddy = buddy ? buddy->m_hWnd : nullptr;
    return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
    auto* s = Model<SpinModel>(m_hWnd);
    return s ? CWnd::FromHandle(s->buddy) : nullptr;
}
