#include "mfc/ProgressBars.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

// ----------------------------------------------------------------- the model

std::wstring ProgressModel::State(HWND) const {
    return L" " + std::to_wstring(pos) + L" of " + std::to_wstring(lower) + L".." + std::to_wstring(upper);
}

// ----------------------------------------------------------------- the class

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"msctls_progress32", L"", style, rect, parent, id);
}
void CProgressCtrl::SetRange32(int lower, int upper) {
    if (auto* p = Model<ProgressModel>(m_hWnd)) {
        p->lower = lower;
        p->upper = upper;
        p->pos = std::clamp(p->pos, lower, std::max(lower, upper));
    }
}
void CProgressCtrl::GetRange(int& lower, int& upper) const {
    auto* p = Model<ProgressModel>(m_hWnd);
    lower = p ? p->lower : 0;
    upper = p ? p->upper : 0;
}
int CProgressCtrl::SetPos(int pos) {
    auto* p = Model<ProgressModel>(m_hWnd);
    if (!p)
        return 0;
    const int old = p->pos;
    p->pos = std::clamp(pos, p->lower, std::max(p->lower, p->upper));
    return old;
}
int CProgressCtrl::GetPos() const {
    auto* p = Model<ProgressModel>(m_hWnd);
    return p ? p->pos : 0;
}
int CProgressCtrl::OffsetPos(int delta) {
    return SetPos(GetPos() + delta);
}
int CProgressCtrl::SetStep(int step) {
    auto* p = Model<ProgressModel>(m_hWnd);
    if (!p)
        return 0;
    const int old = p->step;
    p->step = step;
    return old;
}
// Stepping past the end starts again from the bottom, as the original does.
int CProgressCtrl::StepIt() {
    auto* p = Model<ProgressModel>(m_hWnd);
    if (!p)
        return 0;
    const int old = p->pos;
    p->pos += p->step;
    if (p->pos > p->upper)
        p->pos = p->lower + (p->pos - p->upper);
    return old;
}
