#pragma once
// The standard controls, headless. Each control window keeps the state a
// user sees (text, check, items, selection, columns, rows, tree nodes); the
// classes here read and change it. As with the original controls:
// - a change made by the program sends no notification for buttons, edits
//   (except EN_CHANGE on WM_SETTEXT of a single-line edit), list and combo
//   boxes; list views and trees send LVN_ITEMCHANGED / TVN_SELCHANGED /
//   TVN_ITEMCHANGED for every state change, the program's included;
// - a scripted user action (host/mfc/README.md) sends what a click or a key
//   would: BN_CLICKED, LBN_SELCHANGE, CBN_SELCHANGE, EN_CHANGE, NM_CLICK,
//   LVN_COLUMNCLICK, ...
// - during the NM_CLICK of a scripted click, HitTest answers the item and the
//   part (label or check box) that was clicked, wherever the point is.
//
// One header a control family (mfc/Buttons.h, mfc/ListViews.h, ...), each
// with its source; this one brings them all.

#include "mfc/Buttons.h"
#include "mfc/Edits.h"
#include "mfc/Headers.h"
#include "mfc/ListBoxes.h"
#include "mfc/ListViews.h"
#include "mfc/ProgressBars.h"
#include "mfc/ScrollBars.h"
#include "mfc/SpinButtons.h"
#include "mfc/Statics.h"
#include "mfc/Tabs.h"
#include "mfc/ToolTips.h"
#include "mfc/Trees.h"

namespace kx::mfc {
// A kind of control a template line may name (the suite's grid registers
// one): the window class created for it and its default styles.
void RegisterControlKind(const std::wstring& kind, const std::wstring& windowClass, DWORD defaultStyle = 0);
} // namespace kx::mfc
