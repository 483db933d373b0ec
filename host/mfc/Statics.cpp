#include "mfc/Statics.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

IMPLEMENT_DYNAMIC(CStatic, CWnd)

// ---------------------------------------------------------------- the window

namespace kx::mfc::detail {

LRESULT CALLBACK_StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE)
        kx::win::SetWindowExtra(h, std::make_unique<StaticModel>());
    if (auto* s = Model<StaticModel>(h)) {
        if (m == STM_SETIMAGE) {
            HANDLE old = s->image;
            s->image = reinterpret_cast<HANDLE>(l);
            return reinterpret_cast<LRESULT>(old);
        }
        if (m == STM_GETIMAGE)
            return reinterpret_cast<LRESULT>(s->image);
    }
    return ::DefWindowProcW(h, m, w, l);
}

} // namespace kx::mfc::detail

// ----------------------------------------------------------------- the model

ActionResult StaticModel::Act(HWND h, const DialogAction& a, std::wstring& message) {
    if (a.verb == L"click" && a.args.empty() && (styleOf(h) & SS_NOTIFY)) {
        NotifyCommand(h, STN_CLICKED);
        return ActionResult::Done;
    }
    return ActionResult::NotHandled;
}

// ----------------------------------------------------------------- the class

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"Static", text, style, rect, parent, id);
}
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, 0, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE));
}
HICON CStatic::SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETIMAGE, 1, reinterpret_cast<LPARAM>(icon)));
}
HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(STM_GETIMAGE, 1));
}
