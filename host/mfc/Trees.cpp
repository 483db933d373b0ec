#include "mfc/Trees.h"

#include "base/Utf.h"
#include "mfc/ControlModels.h"
#include "mfc/ControlsInternal.h"
#include "mfc/MfcInternal.h"

#include <algorithm>

using namespace kx::mfc;
using namespace kx::mfc::detail;

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

// ---------------------------------------------------------------- the window

namespace kx::mfc::detail {

LRESULT CALLBACK_TreeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE)
        kx::win::SetWindowExtra(h, std::make_unique<TreeModel>());
    return ::DefWindowProcW(h, m, w, l);
}

} // namespace kx::mfc::detail

// ----------------------------------------------------------------- the model

namespace {
std::uintptr_t gNextTreeItem = 0x100000;
}

TreeModel::TreeModel() {
    root.handle = TVI_ROOT;
}

TreeNode* TreeModel::Node(HTREEITEM h) {
    if (!h || h == TVI_ROOT)
        return &root;
    auto it = nodes.find(h);
    return it == nodes.end() ? nullptr : it->second.get();
}

const TreeNode* TreeModel::Node(HTREEITEM h) const {
    return const_cast<TreeModel*>(this)->Node(h);
}

void TreeModel::Erase(TreeNode* n) {
    for (TreeNode* c : std::vector<TreeNode*>(n->children))
        Erase(c);
    if (n == &root) {
        root.children.clear();
        return;
    }
    auto& sib = n->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
    if (selected == n->handle)
        selected = nullptr;
    nodes.erase(n->handle);
}

bool TreeModel::Select(HWND h, HTREEITEM item, UINT action) {
    if (item == selected)
        return true;
    TreeNode* now = item ? Node(item) : nullptr;
    if (item && (!now || now == &root))
        return false;
    const TreeNode* old = Node(selected);
    NMTREEVIEWW nm{};
    nm.action = action;
    if (selected && old) {
        nm.itemOld.hItem = selected;
        nm.itemOld.lParam = old->data;
        nm.itemOld.state = old->state;
    }
    if (now) {
        nm.itemNew.hItem = item;
        nm.itemNew.lParam = now->data;
        nm.itemNew.state = now->state;
    }
    if (NotifyParent(h, nm.hdr, TVN_SELCHANGINGW))
        return false;
    if (TreeNode* o = Node(selected); o && o != &root)
        o->state &= ~static_cast<UINT>(TVIS_SELECTED);
    selected = item;
    if (TreeNode* n = Node(item); n && n != &root)
        n->state |= TVIS_SELECTED;
    NotifyParent(h, nm.hdr, TVN_SELCHANGEDW);
    return true;
}

bool TreeModel::ChangeState(HWND h, TreeNode* n, UINT state, UINT mask) {
    if (!n || n == &root)
        return false;
    const UINT old = n->state;
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return true;
    n->state = now;
    if (mask & TVIS_STATEIMAGEMASK) {
        NMTVITEMCHANGE nm{};
        nm.uChanged = TVIF_STATE;
        nm.hItem = n->handle;
        nm.uStateNew = now;
        nm.uStateOld = old;
        nm.lParam = n->data;
        NotifyParent(h, nm.hdr, TVN_ITEMCHANGEDW);
    }
    return true;
}

TreeNode* TreeModel::Resolve(const ActionArg& arg) {
    if (arg.quoted) {
        // Depth first, the first node with that text.
        std::vector<TreeNode*> stack(root.children.rbegin(), root.children.rend());
        while (!stack.empty()) {
            TreeNode* n = stack.back();
            stack.pop_back();
            if (n->text == arg.text)
                return n;
            stack.insert(stack.end(), n->children.rbegin(), n->children.rend());
        }
        return nullptr;
    }
    TreeNode* at = &root;
    std::size_t i = 0;
    const std::wstring& p = arg.text;
    while (i < p.size()) {
        const auto slash = p.find(L'/', i);
        const std::wstring part = p.substr(i, slash == std::wstring::npos ? std::wstring::npos : slash - i);
        if (part.empty() || part.find_first_not_of(L"0123456789") != std::wstring::npos)
            return nullptr;
        const auto k = toInt(part);
        if (!k || static_cast<std::size_t>(*k) >= at->children.size())
            return nullptr;
        at = at->children[static_cast<std::size_t>(*k)];
        if (slash == std::wstring::npos)
            break;
        i = slash + 1;
    }
    return at == &root ? nullptr : at;
}

void TreeModel::Describe(HWND h, std::wstring& out) const {
    const bool checks = (styleOf(h) & TVS_CHECKBOXES) != 0;
    struct Walk {
        const TreeModel& t;
        bool checks;
        std::wstring& out;
        void operator()(const TreeNode* n, const std::wstring& path, int depth) const {
            for (std::size_t i = 0; i < n->children.size(); ++i) {
                const TreeNode* c = n->children[i];
                const std::wstring p = path.empty() ? std::to_wstring(i) : path + L"/" + std::to_wstring(i);
                out += L"\n      " + std::wstring(static_cast<std::size_t>(depth) * 2, L' ') + p +
                       (c->handle == t.selected ? L" *" : L"  ");
                if (!c->children.empty())
                    out += (c->state & TVIS_EXPANDED) ? L" -" : L" +";
                if (checks)
                    out += ((c->state & TVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2)) ? L" [x]" : L" [ ]";
                out += L" " + Quote(c->text);
                (*this)(c, p, depth + 1);
            }
        }
    };
    Walk{*this, checks, out}(&root, L"", 0);
}

ActionResult TreeModel::Act(HWND h, const DialogAction& a, std::wstring& message) {
    if (a.args.empty())
        return ActionResult::NotHandled;
    TreeNode* n = Resolve(a.args[0]);
    const bool known =
        a.verb == L"select" || a.verb == L"dblclick" || a.verb == L"check" || a.verb == L"expand";
    if (!known)
        return ActionResult::NotHandled;
    if (!n)
        return refuse(message,
                      L"树中没有项 " + (a.args[0].quoted ? Quote(a.args[0].text) : a.args[0].text) + L"。");
    auto click = [&](UINT part, UINT code) {
        hit = PendingHit{-1, n->handle, 0, part};
        NMHDR nm{};
        NotifyParent(h, nm, code);
        hit.reset();
    };
    if ((a.verb == L"select" || a.verb == L"dblclick") && a.args.size() == 1) {
        Select(h, n->handle, TVC_BYMOUSE);
        click(TVHT_ONITEMLABEL, a.verb == L"dblclick" ? NM_DBLCLK : NM_CLICK);
        return ActionResult::Done;
    }
    if (a.verb == L"check" && a.args.size() == 2) {
        if (!(styleOf(h) & TVS_CHECKBOXES))
            return refuse(message, L"此树没有复选框。");
        const auto on = a.OnOff(1);
        if (!on)
            return refuse(message, L"需要 on 或 off。");
        // As on the original, the click is told before the box changes.
        const HTREEITEM handle = n->handle;
        click(TVHT_ONITEMSTATEICON, NM_CLICK);
        if (TreeNode* still = Node(handle); still && still != &root)
            ChangeState(h, still, INDEXTOSTATEIMAGEMASK(*on ? 2 : 1), TVIS_STATEIMAGEMASK);
        return ActionResult::Done;
    }
    if (a.verb == L"expand" && a.args.size() <= 2) {
        if (n->children.empty() && n->childrenFlag <= 0)
            return refuse(message, L"树项 " + a.args[0].text + L" 没有可展开的内容。");
        bool open = true;
        if (a.args.size() == 2) {
            const auto on = a.OnOff(1);
            if (!on)
                return refuse(message, L"需要 on 或 off。");
            open = *on;
        }
        NMTREEVIEWW nm{};
        nm.action = open ? TVE_EXPAND : TVE_COLLAPSE;
        nm.itemNew.hItem = n->handle;
        nm.itemNew.lParam = n->data;
        nm.itemNew.state = n->state;
        if (NotifyParent(h, nm.hdr, TVN_ITEMEXPANDINGW))
            return ActionResult::Done; // the parent kept it as it was
        if (TreeNode* still = Node(nm.itemNew.hItem); still && still != &root) {
            still->state =
                open ? still->state | TVIS_EXPANDED : still->state & ~static_cast<UINT>(TVIS_EXPANDED);
            nm.itemNew.state = still->state;
            NotifyParent(h, nm.hdr, TVN_ITEMEXPANDEDW);
        }
        return ActionResult::Done;
    }
    return refuse(message, L"需要 " + a.verb + L" ID ITEM" + (a.verb == L"check" ? L" on|off。" : L"。"));
}

// ----------------------------------------------------------------- the class

namespace {

TreeModel* tvOf(HWND h) {
    return Model<TreeModel>(h);
}

// The node of an item of the tree h; null for the root and for no item.
TreeNode* itemNode(HWND h, HTREEITEM item) {
    auto* tv = tvOf(h);
    return tv && item && item != TVI_ROOT ? tv->Node(item) : nullptr;
}

// The sibling `step` places after (or before) an item.
HTREEITEM siblingOf(HWND h, HTREEITEM item, std::ptrdiff_t step) {
    const TreeNode* n = itemNode(h, item);
    if (!n)
        return nullptr;
    const auto& sib = n->parent->children;
    const std::ptrdiff_t at = std::find(sib.begin(), sib.end(), n) - sib.begin() + step;
    return at >= 0 && at < static_cast<std::ptrdiff_t>(sib.size()) ? sib[static_cast<std::size_t>(at)]->handle
                                                                   : nullptr;
}

} // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(*this, L"SysTreeView32", L"", style, rect, parent, id);
}
CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
    auto* tv = tvOf(m_hWnd);
    return tv ? swapImageList(tv->images, kind, list) : nullptr;
}
CImageList* CTreeCtrl::GetImageList(int kind) const {
    auto* tv = tvOf(m_hWnd);
    return tv ? findImageList(tv->images, kind) : nullptr;
}
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT insert) {
    if (!insert)
        return nullptr;
    const TVITEM& it = insert->item;
    return InsertItem(it.mask, it.pszText, it.iImage, it.iSelectedImage, it.state, it.stateMask, it.lParam,
                      insert->hParent, insert->hInsertAfter);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0,
                      parent, after);
}
HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                                UINT stateMask, LPARAM param, HTREEITEM parent, HTREEITEM after) {
    auto* tv = tvOf(m_hWnd);
    TreeNode* p = tv ? tv->Node(parent) : nullptr;
    if (!p)
        return nullptr;
    auto node = std::make_unique<TreeNode>();
    node->handle = reinterpret_cast<HTREEITEM>(gNextTreeItem);
    gNextTreeItem += 4;
    node->parent = p;
    if ((mask & TVIF_TEXT) && text)
        node->text = text;
    if (mask & TVIF_IMAGE)
        node->image = image;
    if (mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = selectedImage;
    if (mask & TVIF_STATE)
        node->state = state & stateMask & ~static_cast<UINT>(TVIS_SELECTED);
    if (mask & TVIF_PARAM)
        node->data = param;
    if ((GetStyle() & TVS_CHECKBOXES) && !(node->state & TVIS_STATEIMAGEMASK))
        node->state |= INDEXTOSTATEIMAGEMASK(1);
    auto& sib = p->children;
    std::size_t at = sib.size();
    if (after == TVI_FIRST) {
        at = 0;
    } else if (after == TVI_SORT) {
        at = 0;
        while (at < sib.size() && CString(sib[at]->text).CompareNoCase(node->text.c_str()) <= 0)
            ++at;
    } else if (after && after != TVI_LAST) {
        auto pos = std::find_if(sib.begin(), sib.end(), [&](TreeNode* n) { return n->handle == after; });
        if (pos != sib.end())
            at = static_cast<std::size_t>(pos - sib.begin()) + 1;
    }
    const HTREEITEM handle = node->handle;
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), node.get());
    tv->nodes.emplace(handle, std::move(node));
    return handle;
}
BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
    auto* tv = tvOf(m_hWnd);
    TreeNode* n = tv ? tv->Node(item) : nullptr;
    if (!n)
        return FALSE;
    tv->Erase(n);
    return TRUE;
}
BOOL CTreeCtrl::DeleteAllItems() {
    return DeleteItem(TVI_ROOT);
}
UINT CTreeCtrl::GetCount() const {
    auto* tv = tvOf(m_hWnd);
    return tv ? static_cast<UINT>(tv->nodes.size()) : 0;
}
HTREEITEM CTreeCtrl::GetRootItem() const {
    return GetChildItem(TVI_ROOT);
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    auto* tv = tvOf(m_hWnd);
    const TreeNode* n = tv ? tv->Node(item) : nullptr;
    return n && !n->children.empty() ? n->children.front()->handle : nullptr;
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    return siblingOf(m_hWnd, item, 1);
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
    return siblingOf(m_hWnd, item, -1);
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    const TreeNode* n = itemNode(m_hWnd, item);
    return n && n->parent->handle != TVI_ROOT ? n->parent->handle : nullptr;
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
    switch (code) {
    case TVGN_ROOT:
        return GetRootItem();
    case TVGN_NEXT:
        return GetNextSiblingItem(item);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(item);
    case TVGN_PARENT:
        return GetParentItem(item);
    case TVGN_CHILD:
        return GetChildItem(item);
    case TVGN_CARET:
        return GetSelectedItem();
    default:
        return nullptr;
    }
}
HTREEITEM CTreeCtrl::GetSelectedItem() const {
    auto* tv = tvOf(m_hWnd);
    return tv ? tv->selected : nullptr;
}
BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
    auto* tv = tvOf(m_hWnd);
    return tv && tv->Select(m_hWnd, item, TVC_UNKNOWN);
}
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    auto* tv = tvOf(m_hWnd);
    const TreeNode* n = tv ? tv->Node(item) : nullptr;
    return n && (!n->children.empty() || n->childrenFlag > 0);
}
CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    const TreeNode* n = itemNode(m_hWnd, item);
    return n ? CString(n->text) : CString();
}
BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
    TreeNode* n = itemNode(m_hWnd, item);
    if (!n)
        return FALSE;
    n->text = text ? text : L"";
    return TRUE;
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    const TreeNode* n = itemNode(m_hWnd, item);
    return n ? static_cast<DWORD_PTR>(n->data) : 0;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TreeNode* n = itemNode(m_hWnd, item);
    if (!n)
        return FALSE;
    n->data = static_cast<LPARAM>(data);
    return TRUE;
}
BOOL CTreeCtrl::GetItem(TVITEM* item) const {
    const TreeNode* n = item ? itemNode(m_hWnd, item->hItem) : nullptr;
    if (!n)
        return FALSE;
    if (item->mask & TVIF_STATE)
        item->state = n->state & item->stateMask;
    if (item->mask & TVIF_PARAM)
        item->lParam = n->data;
    if (item->mask & TVIF_IMAGE)
        item->iImage = n->image;
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = n->selectedImage;
    if (item->mask & TVIF_CHILDREN)
        item->cChildren = n->children.empty() ? n->childrenFlag : 1;
    if (item->mask & TVIF_TEXT)
        copyCut(n->text, item->pszText, item->cchTextMax);
    return TRUE;
}
BOOL CTreeCtrl::SetItem(TVITEM* item) {
    TreeNode* n = item ? itemNode(m_hWnd, item->hItem) : nullptr;
    if (!n)
        return FALSE;
    if ((item->mask & TVIF_TEXT) && item->pszText)
        n->text = item->pszText;
    if (item->mask & TVIF_PARAM)
        n->data = item->lParam;
    if (item->mask & TVIF_IMAGE)
        n->image = item->iImage;
    if (item->mask & TVIF_SELECTEDIMAGE)
        n->selectedImage = item->iSelectedImage;
    if (item->mask & TVIF_CHILDREN)
        n->childrenFlag = item->cChildren;
    if (item->mask & TVIF_STATE)
        return SetItemState(item->hItem, item->state, item->stateMask);
    return TRUE;
}
UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    const TreeNode* n = itemNode(m_hWnd, item);
    return n ? n->state & mask : 0;
}
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    auto* tv = tvOf(m_hWnd);
    TreeNode* n = itemNode(m_hWnd, item);
    if (!n)
        return FALSE;
    if (mask & TVIS_SELECTED) {
        if (state & TVIS_SELECTED)
            tv->Select(m_hWnd, item, TVC_UNKNOWN);
        else if (tv->selected == item)
            tv->Select(m_hWnd, nullptr, TVC_UNKNOWN);
        mask &= ~static_cast<UINT>(TVIS_SELECTED);
    }
    return tv->ChangeState(m_hWnd, n, state, mask);
}
BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    const TreeNode* n = itemNode(m_hWnd, item);
    if (!n)
        return FALSE;
    image = n->image;
    selectedImage = n->selectedImage;
    return TRUE;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    TreeNode* n = itemNode(m_hWnd, item);
    if (!n)
        return FALSE;
    n->image = image;
    n->selectedImage = selectedImage;
    return TRUE;
}
BOOL CTreeCtrl::GetCheck(HTREEITEM item) const {
    return (GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == 2;
}
BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check) {
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
}
// The program's expand sends nothing, as on the original.
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    TreeNode* n = itemNode(m_hWnd, item);
    if (!n || n->children.empty())
        return FALSE;
    const bool open = code == TVE_EXPAND || (code == TVE_TOGGLE && !(n->state & TVIS_EXPANDED));
    n->state = open ? n->state | TVIS_EXPANDED : n->state & ~static_cast<UINT>(TVIS_EXPANDED);
    return TRUE;
}
BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
    auto* tv = tvOf(m_hWnd);
    TreeNode* n = itemNode(m_hWnd, item);
    if (!n)
        return FALSE;
    for (TreeNode* p = n->parent; p && p != &tv->root; p = p->parent)
        p->state |= TVIS_EXPANDED;
    return TRUE;
}
BOOL CTreeCtrl::SortChildren(HTREEITEM item) {
    auto* tv = tvOf(m_hWnd);
    TreeNode* n = tv ? tv->Node(item) : nullptr;
    if (!n)
        return FALSE;
    std::stable_sort(n->children.begin(), n->children.end(), [](const TreeNode* a, const TreeNode* b) {
        return CString(a->text).CompareNoCase(b->text.c_str()) < 0;
    });
    return TRUE;
}
BOOL CTreeCtrl::SortChildrenCB(const TVSORTCB* sort) {
    auto* tv = tvOf(m_hWnd);
    TreeNode* n = tv && sort && sort->lpfnCompare ? tv->Node(sort->hParent) : nullptr;
    if (!n)
        return FALSE;
    std::stable_sort(n->children.begin(), n->children.end(), [&](const TreeNode* a, const TreeNode* b) {
        return sort->lpfnCompare(a->data, b->data, sort->lParam) < 0;
    });
    return TRUE;
}
HTREEITEM CTreeCtrl::HitTest(CPoint, UINT* flags) const {
    auto* tv = tvOf(m_hWnd);
    if (tv && tv->hit) {
        if (flags)
            *flags = tv->hit->flags;
        return tv->hit->node;
    }
    if (flags)
        *flags = TVHT_NOWHERE;
    return nullptr;
}
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL) const {
    if (!rect || !tvOf(m_hWnd) || !tvOf(m_hWnd)->Node(item))
        return FALSE;
    *rect = RECT{0, 0, 100, kRowHeight};
    return TRUE;
}
