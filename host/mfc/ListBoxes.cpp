/*
 * Runs list boxes and combo boxes on a shared list of strings. Each window procedure attaches a
 * model to its window at WM_NCCREATE, turns the messages both controls have in common into a
 * ListOp for StringList::Handle, and answers the rest itself. The models also print their items
 * through Describe and carry out scripted actions through Act, which changes the selection and
 * then sends the parent the notifications a user's click would cause. The CListBox and CComboBox
 * methods mostly send the matching message, so a subclassed window still sees the call; the caret
 * methods read the model directly.
 */
#include "mfc/ListBoxes.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

// ---------------------------------------------------------------- the window

namespace {

// Either style makes the box a multiple-selection one. There each item's own selected flag holds
// the selection, and the list's current index serves as the caret; in a single-selection box the
// current index is the selection.
bool multiSelect(HWND h) {
    return (styleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

using OpTable = std::array<std::pair<UINT, ListOp>, 11>;
// Maps the list box messages to operations shared with the combo box. The array size is the number
// of entries: with a larger size the spare pairs would be zeroed, and message 0 would match one of
// them.
constexpr OpTable kListBoxOps = {{{LB_ADDSTRING, ListOp::Add},
                                  {LB_INSERTSTRING, ListOp::Insert},
                                  {LB_DELETESTRING, ListOp::Delete},
                                  {LB_RESETCONTENT, ListOp::Reset},
                                  {LB_GETCOUNT, ListOp::Count},
                                  {LB_GETTEXT, ListOp::GetText},
                                  {LB_GETTEXTLEN, ListOp::GetTextLen},
                                  {LB_GETITEMDATA, ListOp::GetData},
                                  {LB_SETITEMDATA, ListOp::SetData},
                                  {LB_FINDSTRING, ListOp::Find},
                                  {LB_FINDSTRINGEXACT, ListOp::FindExact}}};
// The combo box's numbers for the same operations, so that StringList::Handle needs to know
// nothing of which control it serves. An operation added here needs its list box message in the
// table above.
constexpr OpTable kComboOps = {{{CB_ADDSTRING, ListOp::Add},
                                {CB_INSERTSTRING, ListOp::Insert},
                                {CB_DELETESTRING, ListOp::Delete},
                                {CB_RESETCONTENT, ListOp::Reset},
                                {CB_GETCOUNT, ListOp::Count},
                                {CB_GETLBTEXT, ListOp::GetText},
                                {CB_GETLBTEXTLEN, ListOp::GetTextLen},
                                {CB_GETITEMDATA, ListOp::GetData},
                                {CB_SETITEMDATA, ListOp::SetData},
                                {CB_FINDSTRING, ListOp::Find},
                                {CB_FINDSTRINGEXACT, ListOp::FindExact}}};

// No match gives nullopt, which sends the message on to the switch of the calling window
// procedure.
std::optional<ListOp> listOp(UINT message, const OpTable& table) {
    for (const auto& [m, op] : table)
        if (m == message)
            return op;
    return std::nullopt;
}

} // namespace

namespace kx::mfc::detail {

// The model is created before it is looked up, so WM_NCCREATE itself already finds it. A message
// that arrives while there is no model goes to the default procedure.
LRESULT CALLBACK_ListBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE)
        kx::win::SetWindowExtra(h, std::make_unique<ListBoxModel>());
    auto* lb = Model<ListBoxModel>(h);
    if (!lb)
        return ::DefWindowProcW(h, m, w, l);
    auto& items = lb->list.items;
    // Callers widen an int index to WPARAM; narrowing it again restores -1, which several messages
    // use for "none" or "from the start".
    const int i = static_cast<int>(w);
    // The shared operations are tried first, so the switch below holds just what depends on the
    // selection mode or the style.
    if (const auto op = listOp(m, kListBoxOps))
        return lb->list.Handle(*op, w, l, styleOf(h) & LBS_SORT);
    switch (m) {
    case LB_GETCURSEL:
        return lb->list.current;
    // A multiple-selection box refuses this message. Otherwise -1 clears the selection and still
    // returns LB_ERR, so that result alone does not mean failure. With three items, index 5 also
    // clears the selection and returns LB_ERR.
    case LB_SETCURSEL:
        if (multiSelect(h))
            return LB_ERR;
        if (i != -1 && !lb->list.Valid(i)) {
            lb->list.current = -1;
            return LB_ERR;
        }
        lb->list.current = i;
        return i == -1 ? LB_ERR : i;
    case LB_GETSEL:
        if (!lb->list.Valid(i))
            return LB_ERR;
        // The answer comes from the item's flag or from the current index, depending on the mode,
        // and is 1 or 0.
        return multiSelect(h) ? items[i].selected : (lb->list.current == i);
    // Here wParam is the new state and lParam the index, the reverse of the usual order. Index -1
    // sets or clears all items and leaves the caret where it was.
    case LB_SETSEL: {
        if (!multiSelect(h))
            return LB_ERR;
        const int at = static_cast<int>(l);
        if (at == -1) {
            for (auto& it : items)
                it.selected = w != 0;
            return 0;
        }
        if (!lb->list.Valid(at))
            return LB_ERR;
        items[at].selected = w != 0;
        lb->list.current = at;
        return 0;
    }
    case LB_GETSELCOUNT:
        if (!multiSelect(h))
            return LB_ERR;
        return std::count_if(items.begin(), items.end(), [](const StringItem& s) { return s.selected; });
    // wParam is the room in the caller's array, and the scan stops once that many indexes are
    // found. With items 1, 3 and 4 selected and room for 2, the array receives 1 and 3 and the
    // result is 2. A null array is counted but not written.
    case LB_GETSELITEMS: {
        if (!multiSelect(h))
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(l);
        int n = 0;
        for (int k = 0; k < static_cast<int>(items.size()) && n < i; ++k)
            if (items[k].selected) {
                if (out)
                    out[n] = k;
                ++n;
            }
        return n;
    }
    // Focus changes are told to the parent only when the box has LBS_NOTIFY, and the message still
    // goes on to the default procedure.
    case WM_SETFOCUS:
        if (styleOf(h) & LBS_NOTIFY)
            NotifyCommand(h, LBN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        if (styleOf(h) & LBS_NOTIFY)
            NotifyCommand(h, LBN_KILLFOCUS);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(h, m, w, l);
}

} // namespace kx::mfc::detail

namespace {

// The combo type is a number in the two lowest style bits, not a set of flags, so it must be
// masked and compared. CBS_DROPDOWNLIST is 3, which contains the bits of the other two types.
bool editableCombo(HWND h) {
    return (styleOf(h) & 0x3) != CBS_DROPDOWNLIST;
}

} // namespace

namespace kx::mfc::detail {

// Works as the list box procedure does, with one more concern: the window text. An editable combo
// keeps its text in the default procedure, while a drop-down list derives it from the current item
// when asked.
LRESULT CALLBACK_ComboBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE)
        kx::win::SetWindowExtra(h, std::make_unique<ComboBoxModel>());
    auto* cb = Model<ComboBoxModel>(h);
    if (!cb)
        return ::DefWindowProcW(h, m, w, l);
    auto& items = cb->list.items;
    const int i = static_cast<int>(w);
    // Copies the current item into the text of an editable combo. Without a valid current item, or
    // in a drop-down list, it does nothing.
    auto showSelection = [&] {
        if (editableCombo(h) && cb->list.Valid(cb->list.current))
            ::DefWindowProcW(h, WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(items[cb->list.current].text.c_str()));
    };
    if (const auto op = listOp(m, kComboOps))
        return cb->list.Handle(*op, w, l, styleOf(h) & CBS_SORT);
    switch (m) {
    case CB_GETCURSEL:
        return cb->list.current;
    // An index out of range clears the selection and returns CB_ERR. For -1 the text of an
    // editable combo is emptied as well, since showSelection does nothing without a current item;
    // the result is then CB_ERR too.
    case CB_SETCURSEL:
        if (i != -1 && !cb->list.Valid(i)) {
            cb->list.current = -1;
            return CB_ERR;
        }
        cb->list.current = i;
        if (i == -1 && editableCombo(h))
            ::DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        showSelection();
        return i == -1 ? CB_ERR : i;
    // Selects the first item that begins with the text, searching from after wParam. When nothing
    // matches, the selection and the text stay as they were and -1 is returned.
    case CB_SELECTSTRING: {
        const int at = cb->list.Find(i, textArg(l), false);
        if (at >= 0) {
            cb->list.current = at;
            showSelection();
        }
        return at;
    }
    // Dropping down is only a flag in the model, which CB_GETDROPPEDSTATE reads back.
    case CB_SHOWDROPDOWN:
        cb->dropped = w != 0;
        return TRUE;
    case 0x0157 /* CB_GETDROPPEDSTATE */:
        return cb->dropped;
    case CB_LIMITTEXT:
        cb->limit = static_cast<UINT>(w);
        return TRUE;
    case CB_GETEDITSEL:
        return 0;
    case CB_SETEDITSEL:
        return TRUE;
    // A drop-down list shows its selection as its text.
    case WM_GETTEXT:
        // A drop-down list answers from its current item, with an empty text when there is none.
        // An editable combo leaves the question to the default procedure.
        if (!editableCombo(h)) {
            const std::wstring t =
                cb->list.Valid(cb->list.current) ? items[cb->list.current].text : std::wstring();
            if (!l || w == 0)
                return 0;
            // The size in wParam counts the terminating null, so one character less is copied:
            // "Arial" with a size of 4 gives "Ari". The test for 0 above must come first, or the
            // subtraction would wrap round to a huge count.
            const std::wstring cut = t.substr(0, w - 1);
            return copyOut(cut, l);
        }
        break;
    case WM_GETTEXTLENGTH:
        if (!editableCombo(h))
            return cb->list.Valid(cb->list.current)
                       ? static_cast<LRESULT>(items[cb->list.current].text.size())
                       : 0;
        break;
    // Setting the text of a drop-down list selects the item with that whole text, ignoring case.
    // Without such an item the call returns CB_ERR and the selection stays.
    case WM_SETTEXT:
        if (!editableCombo(h)) {
            const int at = cb->list.Find(-1, textArg(l), true);
            if (at < 0)
                return CB_ERR;
            cb->list.current = at;
            return TRUE;
        }
        break;
    // Unlike the list box, a combo box reports focus changes whatever its style.
    case WM_SETFOCUS:
        NotifyCommand(h, CBN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        NotifyCommand(h, CBN_KILLFOCUS);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(h, m, w, l);
}

} // namespace kx::mfc::detail

// ----------------------------------------------------------------- the model

int StringList::Insert(int index, std::wstring text, bool sorted) {
    // An index below 0 or beyond the end means append. When `sorted` is set, the index is ignored
    // and the place is found from the text.
    int at = index < 0 || index > static_cast<int>(items.size()) ? static_cast<int>(items.size()) : index;
    if (sorted) {
        at = 0;
        // Walks past the items the new text does not come before, so a duplicate lands after its
        // equals: "b" added to a, b, c goes to index 2. This relies on the list being in order
        // already.
        while (at < static_cast<int>(items.size()) && !before(text, items[static_cast<std::size_t>(at)].text))
            ++at;
    }
    items.insert(items.begin() + at, StringItem{std::move(text), 0, false});
    return at;
}

// Carries out an operation for either control. wParam is an index, or for the two searches the
// item to start after. A bad index gives -1, the value of both LB_ERR and CB_ERR.
LRESULT StringList::Handle(ListOp op, WPARAM wParam, LPARAM lParam, bool sorted) {
    const int i = static_cast<int>(wParam);
    switch (op) {
    case ListOp::Add:
    case ListOp::Insert: {
        // Only Add obeys the sort style; Insert puts the item at the index asked for even in a
        // sorted box.
        const int at =
            op == ListOp::Add ? Insert(-1, textArg(lParam), sorted) : Insert(i, textArg(lParam), false);
        // Keeps `current` on the same item when one is put in at or before it: with current 2, an
        // insertion at 1 makes it 3. A current of -1 is below any place and stays.
        if (at >= 0 && current >= at)
            ++current;
        return at;
    }
    case ListOp::Delete:
        if (!Valid(i))
            return -1;
        items.erase(items.begin() + i);
        // Deleting the current item leaves none current, and deleting an earlier one moves the
        // index down with its item. The result is the number of items left, not an index.
        if (current == i)
            current = -1;
        else if (current > i)
            --current;
        return static_cast<LRESULT>(items.size());
    case ListOp::Reset:
        items.clear();
        current = -1;
        return 0;
    case ListOp::Count:
        return static_cast<LRESULT>(items.size());
    case ListOp::GetText:
        // The message carries no buffer size, so the caller must have made room beforehand, using
        // GetTextLen.
        return Valid(i) ? copyOut(items[static_cast<std::size_t>(i)].text, lParam) : -1;
    case ListOp::GetTextLen:
        return Valid(i) ? static_cast<LRESULT>(items[static_cast<std::size_t>(i)].text.size()) : -1;
    case ListOp::GetData:
        // A bad index gives -1, which cannot be told from an item whose stored data is -1.
        return Valid(i) ? items[static_cast<std::size_t>(i)].data : -1;
    case ListOp::SetData:
        if (!Valid(i))
            return -1;
        items[static_cast<std::size_t>(i)].data = lParam;
        return 0;
    case ListOp::Find:
        return Find(i, textArg(lParam), false);
    case ListOp::FindExact:
        return Find(i, textArg(lParam), true);
    }
    return -1;
}

// Searches from after `startAfter` to the end and round from the top, as the
// original does; a prefix match ignores case.
int StringList::Find(int startAfter, std::wstring_view text, bool exact) const {
    const int n = static_cast<int>(items.size());
    for (int k = 0; k < n; ++k) {
        // The item after `startAfter` is tested first and `startAfter` itself last: with four
        // items and a start of 2 the order is 3, 0, 1, 2. A start of -1 begins at item 0. An empty
        // list never reaches the remainder by zero, as the loop does not run.
        const int i = (startAfter + 1 + k + n) % n;
        const std::wstring& t = items[static_cast<std::size_t>(i)].text;
        // Exact means the whole text rather than its beginning; case is ignored in both forms.
        if (exact ? CString(t).CompareNoCase(std::wstring(text).c_str()) == 0 : startsNoCase(t, text))
            return i;
    }
    return -1;
}

// Adds a line for each item, reading the selection from the flags or the current index just as
// LB_GETSEL does.
void ListBoxModel::Describe(HWND h, std::wstring& out) const {
    const bool multi = multiSelect(h);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const bool sel = multi ? list.items[i].selected : list.current == static_cast<int>(i);
        out += itemLine(i, sel, list.items[i].text);
    }
}

// Carries out select and dblclick with a single argument; other verbs, or another number of
// arguments, return NotHandled with nothing changed.
ActionResult ListBoxModel::Act(HWND h, const DialogAction& a, std::wstring& message) {
    if ((a.verb != L"select" && a.verb != L"dblclick") || a.args.size() != 1)
        return ActionResult::NotHandled;
    std::vector<int> chosen;
    const ActionArg& arg = a.args[0];
    if (arg.quoted) {
        // Searching from -1 means that of several items with the same text the first is chosen.
        const int at = list.Find(-1, arg.text, true);
        if (at < 0)
            return refuse(message, L"列表中没有项 " + Quote(arg.text) + L"。");
        chosen.push_back(at);
    } else if (auto ix = indexList(arg.text)) {
        chosen = *ix;
    } else {
        return refuse(message, L"需要项的索引、索引列表或带引号的文字。");
    }
    // All indexes are checked, and their number against the style, before anything changes, so a
    // refusal leaves the old selection whole.
    for (int i : chosen)
        if (!list.Valid(i))
            return refuse(message, L"列表中没有项 " + std::to_wstring(i) + L"。");
    if (chosen.size() > 1 && !multiSelect(h))
        return refuse(message, L"此列表一次只能选择一项。");
    // The chosen items replace the old selection instead of adding to it, hence the clearing
    // first.
    if (multiSelect(h)) {
        for (auto& it : list.items)
            it.selected = false;
        for (int i : chosen)
            list.items[static_cast<std::size_t>(i)].selected = true;
    }
    // The last item named becomes the current one, which in a multiple-selection box is the caret.
    list.current = chosen.back();
    // The parent is told after the model is up to date, so its handler reads the new selection. A
    // double click sends the selection change first. The model is not used after this point, as a
    // handler may destroy the window that owns it.
    if (styleOf(h) & LBS_NOTIFY) {
        NotifyCommand(h, LBN_SELCHANGE);
        if (a.verb == L"dblclick")
            NotifyCommand(h, LBN_DBLCLK);
    }
    return ActionResult::Done;
}

void ComboBoxModel::Describe(HWND h, std::wstring& out) const {
    for (std::size_t i = 0; i < list.items.size(); ++i)
        out += itemLine(i, list.current == static_cast<int>(i), list.items[i].text);
}

// Handles typing into an editable combo and choosing an item. Both end with the notifications a
// user's action would send.
ActionResult ComboBoxModel::Act(HWND h, const DialogAction& a, std::wstring& message) {
    if (a.verb == L"text" && a.args.size() == 1) {
        if (!editableCombo(h))
            return refuse(message, L"此组合框不接受输入的文字，请用 select。");
        ::DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(a.args[0].text.c_str()));
        // The typed text becomes the selection when it equals a whole item, ignoring case;
        // otherwise no item is current and the text stands alone.
        list.current = list.Find(-1, a.args[0].text, true);
        NotifyCommand(h, CBN_EDITUPDATE);
        NotifyCommand(h, CBN_EDITCHANGE);
        return ActionResult::Done;
    }
    if (a.verb != L"select" || a.args.size() != 1)
        return ActionResult::NotHandled;
    const ActionArg& arg = a.args[0];
    int at = -1;
    if (arg.quoted) {
        // A quoted argument is looked up by text and a run of digits is taken as an index. A
        // number that cannot be converted or is out of range becomes -1, so both forms share the
        // refusal below. Something like -3 is not all digits and is refused as neither form.
        at = list.Find(-1, arg.text, true);
    } else if (arg.text.find_first_not_of(L"0123456789") == std::wstring::npos && !arg.text.empty()) {
        at = toInt(arg.text).value_or(-1);
        if (!list.Valid(at))
            at = -1;
    } else {
        return refuse(message, L"需要项的索引或带引号的文字。");
    }
    if (at < 0)
        return refuse(message, L"组合框中没有项 " + (arg.quoted ? Quote(arg.text) : arg.text) + L"。");
    ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    // CB_SETCURSEL notifies nobody in the procedure above, so the notifications are sent here,
    // once the selection and the text have been set.
    NotifyCommand(h, CBN_SELCHANGE);
    NotifyCommand(h, CBN_SELENDOK);
    return ActionResult::Done;
}

// ----------------------------------------------------------------- the class

namespace {

// An item's text of a list or combo box: its length, then its characters.
void itemText(const CWnd& w, UINT lengthMessage, UINT textMessage, int index, CString& text) {
    // A negative length means the index is bad; the string is then emptied so that the caller does
    // not keep an old text. Otherwise the length sizes the buffer before the text is fetched.
    const int n = static_cast<int>(w.SendMessage(lengthMessage, static_cast<WPARAM>(index)));
    if (n < 0) {
        text.Empty();
        return;
    }
    w.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(n)));
    text.ReleaseBuffer(n);
}

// WM_DRAWITEM and WM_MEASUREITEM reach an owner-drawn list or combo box first.
template <class Box>
bool ownerDraw(Box& box, UINT message, LPARAM lParam) {
    // A true result tells OnChildNotify that the message is dealt with and the base class must not
    // see it. Being a template, it needs only DrawItem and MeasureItem of the box, and reaches
    // overrides because both are virtual.
    if (message == WM_DRAWITEM) {
        box.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return true;
    }
    if (message == WM_MEASUREITEM) {
        box.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return true;
    }
    return false;
}

} // namespace

#define KX_TEXT_LPARAM(t) reinterpret_cast<LPARAM>(t)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"ListBox", L"", style, rect, parent, id);
}
int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}
// Returns the index the item received, which in a sorted box need not be the last.
int CListBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, KX_TEXT_LPARAM(text)));
}
// Index -1 appends, without sorting.
int CListBox::InsertString(int index, LPCTSTR text) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), KX_TEXT_LPARAM(text)));
}
int CListBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(LB_DELETESTRING, index));
}
void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}
int CListBox::GetText(int index, LPTSTR buffer) const {
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), KX_TEXT_LPARAM(buffer)));
}
void CListBox::GetText(int index, CString& text) const {
    itemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}
int CListBox::GetTextLen(int index) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}
int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}
int CListBox::GetSel(int index) const {
    return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index)));
}
int CListBox::SetSel(int index, BOOL select) {
    // The state goes in wParam and the index in lParam, as LB_SETSEL expects; index -1 means all
    // items.
    return static_cast<int>(SendMessage(LB_SETSEL, select, index));
}
int CListBox::GetSelCount() const {
    return static_cast<int>(SendMessage(LB_GETSELCOUNT));
}
int CListBox::GetSelItems(int maxItems, LPINT items) const {
    return static_cast<int>(
        SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items)));
}
int CListBox::SelectString(int startAfter, LPCTSTR text) {
    // Built from a search and a selection, since the list box procedure has no case for selecting
    // by text. In a multiple-selection box the item found joins those already selected.
    const int at = FindString(startAfter, text);
    if (at >= 0) {
        if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            SetSel(at, TRUE);
        else
            SetCurSel(at);
    }
    return at;
}
int CListBox::FindString(int startAfter, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), KX_TEXT_LPARAM(text)));
}
int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), KX_TEXT_LPARAM(text)));
}
DWORD_PTR CListBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
int CListBox::GetCaretIndex() const {
    // The caret is the model's current index, so in a single-selection box it is the same as the
    // selection and moving it with SetCaretIndex selects the item.
    auto* lb = Model<ListBoxModel>(m_hWnd);
    return lb ? lb->list.current : LB_ERR;
}
int CListBox::SetCaretIndex(int index, BOOL) {
    auto* lb = Model<ListBoxModel>(m_hWnd);
    if (!lb || !lb->list.Valid(index))
        return LB_ERR;
    lb->list.current = index;
    return LB_OKAY;
}
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Owner drawing is taken first; `result` is then left as the caller set it.
    if (ownerDraw(*this, message, lParam))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"ComboBox", L"", style, rect, parent, id);
}
int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}
int CComboBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, KX_TEXT_LPARAM(text)));
}
int CComboBox::InsertString(int index, LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), KX_TEXT_LPARAM(text)));
}
int CComboBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, index));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}
int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}
// Fetches length and text in two messages, so the string is always large enough; a bad index
// empties it.
void CComboBox::GetLBText(int index, CString& text) const {
    itemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}
int CComboBox::GetLBText(int index, LPTSTR buffer) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), KX_TEXT_LPARAM(buffer)));
}
int CComboBox::GetLBTextLen(int index) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}
int CComboBox::FindString(int startAfter, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), KX_TEXT_LPARAM(text)));
}
int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), KX_TEXT_LPARAM(text)));
}
// Selects as well as finds, in one message, and shows the item in an editable combo.
int CComboBox::SelectString(int startAfter, LPCTSTR text) {
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), KX_TEXT_LPARAM(text)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
void CComboBox::ShowDropDown(BOOL show) {
    SendMessage(CB_SHOWDROPDOWN, show);
}
BOOL CComboBox::GetDroppedState() const {
    // The number is the one the combo procedure answers with its dropped flag.
    return static_cast<BOOL>(SendMessage(0x0157));
}
BOOL CComboBox::LimitText(int max) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max)));
}
DWORD CComboBox::GetEditSel() const {
    return static_cast<DWORD>(SendMessage(CB_GETEDITSEL));
}
BOOL CComboBox::SetEditSel(int start, int end) {
    // Packs start and end into the low and high halves of lParam, so each has 16 bits.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)));
}
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (ownerDraw(*this, message, lParam))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
