#pragma once
// The state of each standard control window, kept as its window extra; the
// wrapper classes and the dialog actions read and change it. Not for the
// module.

#include "mfc/Controls.h"
#include "mfc/DialogActions.h"
#include "win/WinUser.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kx::mfc::detail {

class ControlModel : public kx::win::WindowExtra {
public:
    // The kind `show` prints ("button", "check", "listctrl", ...).
    virtual std::wstring Kind(HWND hwnd) const = 0;
    // What follows the control's text on its line (" on" for a check box).
    virtual std::wstring State(HWND hwnd) const { return std::wstring(); }
    // Lines after the control's own line, each starting with "\n".
    virtual void Describe(HWND hwnd, std::wstring& out) const {}
    virtual ActionResult Act(HWND hwnd, const DialogAction& action, std::wstring& message) {
        return ActionResult::NotHandled;
    }
};

template <class T>
T* Model(HWND hwnd) {
    return kx::win::WindowExtraAs<T>(hwnd);
}

// WM_COMMAND and WM_NOTIFY to the control's parent.
void NotifyCommand(HWND control, UINT code);
LRESULT NotifyParent(HWND control, NMHDR& header, UINT code);

struct ButtonModel : ControlModel {
    int check = BST_UNCHECKED;
    bool pushed = false;
    HANDLE image = nullptr;
    std::wstring Kind(HWND hwnd) const override;
    std::wstring State(HWND hwnd) const override;
    ActionResult Act(HWND hwnd, const DialogAction& action, std::wstring& message) override;
};

struct StaticModel : ControlModel {
    HANDLE image = nullptr;
    std::wstring Kind(HWND) const override { return L"static"; }
    ActionResult Act(HWND hwnd, const DialogAction& action, std::wstring& message) override;
};

struct EditModel : ControlModel {
    UINT limit = 0;
    int selStart = 0, selEnd = 0;
    std::wstring Kind(HWND) const override { return L"edit"; }
    ActionResult Act(HWND hwnd, const DialogAction& action, std::wstring& message) override;
};

struct StringItem {
    std::wstring text;
    LPARAM data = 0;
    bool selected = false;
};

// The messages list and combo boxes share.
enum class ListOp {
    Add,
    Insert,
    Delete,
    Reset,
    Count,
    GetText,
    GetTextLen,
    GetData,
    SetData,
    Find,
    FindExact
};

// Shared by list and combo boxes: the items, their order, and the current
// item (the selection, or the caret of a multiple-selection list).
struct StringList {
    std::vector<StringItem> items;
    int current = -1;
    int Insert(int index, std::wstring text, bool sorted);
    int Find(int startAfter, std::wstring_view text, bool exact) const;
    bool Valid(int i) const { return i >= 0 && i < static_cast<int>(items.size()); }
    // The answer to a shared message (-1 is the controls' error value).
    LRESULT Handle(ListOp op, WPARAM wParam, LPARAM lParam, bool sorted);
};

struct ListBoxModel : ControlModel {
    StringList list;
    std::wstring Kind(HWND) const override { return L"listbox"; }
    void Describe(HWND hwnd, std::wstring& out) const override;
    ActionResult Act(HWND hwnd, const DialogAction& action, std::wstring& message) override;
};

struct ComboBoxModel : ControlModel {
    StringList list;
    bool dropped = false;
    UINT limit = 0;
    std::wstring Kind(HWND) const override { return L"combo"; }
    void Describe(HWND hwnd, std::wstring& out) const override;
    ActionResult Act(HWND hwnd, const DialogAction& action, std::wstring& message) override;
};

struct HeaderItem {
    std::wstring text;
    int width = 0;
    int format = 0;
    LPARAM data = 0;
};

struct HeaderModel : ControlModel {
    std::vector<HeaderItem> items;
    int pressed = -1; // the item the left button went down on
    std::wstring Kind(HWND) const override { return L"header"; }
};

struct ListRow {
    std::vector<std::wstring> cells;
    UINT state = 0;
    LPARAM data = 0;
    int image = 0;
};

// A scripted click, so that HitTest answers it during the notification.
struct PendingHit {
    int item = -1;
    HTREEITEM node = nullptr;
    int subItem = 0;
    UINT flags = 0;
};

struct ListViewModel : ControlModel {
    HWND header = nullptr;
    std::vector<ListRow> rows;
    DWORD exStyle = 0;
    int selectionMark = -1;
    std::unordered_map<int, CImageList*> images;
    std::optional<PendingHit> hit;
    std::vector<HeaderItem>& Columns() const;
    std::wstring Kind(HWND) const override { return L"listctrl"; }
    void Describe(HWND hwnd, std::wstring& out) const override;
    ActionResult Act(HWND hwnd, const DialogAction& action, std::wstring& message) override;
    // Changes an item's state with LVN_ITEMCHANGING (which may refuse it)
    // and LVN_ITEMCHANGED.
    bool ChangeState(HWND hwnd, int item, UINT state, UINT mask);
    int Resolve(const ActionArg& arg) const;
};

struct TreeNode {
    HTREEITEM handle = nullptr;
    TreeNode* parent = nullptr;
    std::vector<TreeNode*> children;
    std::wstring text;
    LPARAM data = 0;
    UINT state = 0;
    int image = 0, selectedImage = 0;
    int childrenFlag = 0;
};

struct TreeModel : ControlModel {
    TreeModel();
    std::unordered_map<HTREEITEM, std::unique_ptr<TreeNode>> nodes;
    TreeNode root;
    HTREEITEM selected = nullptr;
    std::unordered_map<int, CImageList*> images;
    std::optional<PendingHit> hit;
    TreeNode* Node(HTREEITEM h);
    const TreeNode* Node(HTREEITEM h) const;
    void Erase(TreeNode* n);
    std::wstring Kind(HWND) const override { return L"tree"; }
    void Describe(HWND hwnd, std::wstring& out) const override;
    ActionResult Act(HWND hwnd, const DialogAction& action, std::wstring& message) override;
    bool Select(HWND hwnd, HTREEITEM item, UINT action);
    bool ChangeState(HWND hwnd, TreeNode* n, UINT state, UINT mask);
    TreeNode* Resolve(const ActionArg& arg);
};

struct SpinModel : ControlModel {
    int lower = 0, upper = 100, pos = 0;
    HWND buddy = nullptr;
    std::wstring Kind(HWND) const override { return L"spin"; }
    std::wstring State(HWND hwnd) const override;
};

struct ProgressModel : ControlModel {
    int lower = 0, upper = 100, pos = 0, step = 10;
    std::wstring Kind(HWND) const override { return L"progress"; }
    std::wstring State(HWND hwnd) const override;
};

struct TabModel : ControlModel {
    struct Tab {
        std::wstring text;
        int image = -1;
        LPARAM data = 0;
    };
    std::vector<Tab> tabs;
    int current = -1;
    std::wstring Kind(HWND) const override { return L"tab"; }
    void Describe(HWND hwnd, std::wstring& out) const override;
    ActionResult Act(HWND hwnd, const DialogAction& action, std::wstring& message) override;
};

// A window of a kind the suite registered: nothing but its kind's name.
struct CustomModel : ControlModel {
    std::wstring kind;
    std::wstring Kind(HWND) const override { return kind; }
};

std::wstring Quote(std::wstring_view text);

} // namespace kx::mfc::detail
