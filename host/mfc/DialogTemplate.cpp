#include "mfc/DialogTemplate.h"

#include "base/PathText.h"
#include "base/Utf.h"
#include "mfc/DialogActions.h"
#include "mfc/MfcInternal.h"
#include "mfc/Resource.h"
#include "win/CommCtrl.h"
#include "win/TextFile.h"

#include <map>
#include <optional>

namespace kx::mfc {

namespace {

struct KindInfo {
    const wchar_t* windowClass;
    DWORD style;
};

const std::map<std::wstring, KindInfo>& builtInKinds() {
    static const std::map<std::wstring, KindInfo> kinds = {
        {L"static", {L"Static", SS_LEFT}},
        {L"button", {L"Button", BS_PUSHBUTTON | WS_TABSTOP}},
        {L"check", {L"Button", BS_AUTOCHECKBOX | WS_TABSTOP}},
        {L"radio", {L"Button", BS_AUTORADIOBUTTON}},
        {L"group", {L"Button", BS_GROUPBOX}},
        {L"selectbutton", {L"Button", BS_OWNERDRAW | WS_TABSTOP}},
        {L"edit", {L"Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP}},
        {L"combo", {L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP}},
        {L"listbox", {L"ListBox", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP}},
        {L"listctrl", {L"SysListView32", LVS_REPORT | WS_BORDER | WS_TABSTOP}},
        {L"tree",
         {L"SysTreeView32", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP}},
        {L"header", {L"SysHeader32", 0}},
        {L"spin", {L"msctls_updown32", 0}},
        {L"progress", {L"msctls_progress32", 0}},
        {L"tab", {L"SysTabControl32", WS_TABSTOP}},
        {L"custom", {nullptr, WS_TABSTOP}},
    };
    return kinds;
}

// A style word: the bits it sets and clears, for the kinds it fits (empty: all).
struct StyleWord {
    DWORD add = 0;
    DWORD remove = 0;
    std::vector<std::wstring> kinds;
    DWORD listEx = 0;
    DWORD exStyle = 0;
};

const std::map<std::wstring, StyleWord>& styleWords() {
    static const std::map<std::wstring, StyleWord> words = {
        {L"hidden", {0, WS_VISIBLE, {}}},
        {L"disabled", {WS_DISABLED, 0, {}}},
        {L"group", {WS_GROUP, 0, {}}},
        {L"tabstop", {WS_TABSTOP, 0, {}}},
        {L"notabstop", {0, WS_TABSTOP, {}}},
        {L"border", {WS_BORDER, 0, {}}},
        {L"noborder", {0, WS_BORDER, {}}},
        {L"vscroll", {WS_VSCROLL, 0, {}}},
        {L"hscroll", {WS_HSCROLL, 0, {}}},
        {L"clientedge", {0, 0, {}, 0, WS_EX_CLIENTEDGE}},
        {L"default", {0, 0, {L"button", L"selectbutton"}}},
        {L"checked", {0, 0, {L"check", L"radio"}}},
        {L"ownerdraw", {BS_OWNERDRAW, BS_TYPEMASK, {L"button"}}},
        {L"bitmap", {BS_BITMAP, 0, {L"button", L"check", L"radio", L"selectbutton"}}},
        {L"pushlike", {BS_PUSHLIKE, 0, {L"check", L"radio"}}},
        {L"flat", {BS_FLAT, 0, {L"button", L"check", L"radio"}}},
        {L"3state", {BS_AUTO3STATE, BS_TYPEMASK, {L"check"}}},
        {L"notify", {SS_NOTIFY, 0, {L"static"}}},
        {L"center", {SS_CENTER, 0, {L"static"}}},
        {L"right", {SS_RIGHT, 0, {L"static"}}},
        {L"readonly", {ES_READONLY, 0, {L"edit"}}},
        {L"password", {ES_PASSWORD, 0, {L"edit"}}},
        {L"multiline", {ES_MULTILINE | ES_AUTOVSCROLL, 0, {L"edit"}}},
        {L"number", {ES_NUMBER, 0, {L"edit"}}},
        {L"uppercase", {ES_UPPERCASE, 0, {L"edit"}}},
        {L"lowercase", {ES_LOWERCASE, 0, {L"edit"}}},
        {L"dropdown", {CBS_DROPDOWN, 0x3, {L"combo"}}},
        {L"droplist", {CBS_DROPDOWNLIST, 0x3, {L"combo"}}},
        {L"simple", {CBS_SIMPLE, 0x3, {L"combo"}}},
        {L"sorted", {0, 0, {L"combo", L"listbox", L"listctrl"}}},
        {L"multi", {LBS_MULTIPLESEL, 0, {L"listbox"}}},
        {L"multiple", {LBS_MULTIPLESEL, 0, {L"listbox"}}},
        {L"multi-select", {LBS_MULTIPLESEL, 0, {L"listbox"}}},
        {L"extended", {LBS_EXTENDEDSEL, 0, {L"listbox"}}},
        {L"nonotify", {0, LBS_NOTIFY, {L"listbox"}}},
        {L"report", {LVS_REPORT, LVS_TYPEMASK, {L"listctrl"}}},
        {L"list", {LVS_LIST, LVS_TYPEMASK, {L"listctrl"}}},
        {L"icon", {LVS_ICON, LVS_TYPEMASK, {L"listctrl"}}},
        {L"smallicon", {LVS_SMALLICON, LVS_TYPEMASK, {L"listctrl"}}},
        {L"singlesel", {LVS_SINGLESEL, 0, {L"listctrl"}}},
        {L"showselalways", {LVS_SHOWSELALWAYS, 0, {L"listctrl"}}},
        {L"editlabels", {LVS_EDITLABELS, 0, {L"listctrl"}}},
        {L"nosortheader", {LVS_NOSORTHEADER, 0, {L"listctrl"}}},
        {L"nocolumnheader", {LVS_NOCOLUMNHEADER, 0, {L"listctrl"}}},
        {L"ownerdata", {LVS_OWNERDATA, 0, {L"listctrl"}}},
        {L"gridlines", {0, 0, {L"listctrl"}, LVS_EX_GRIDLINES}},
        {L"fullrowselect", {0, 0, {L"listctrl"}, LVS_EX_FULLROWSELECT}},
        {L"checkboxes", {0, 0, {L"listctrl", L"tree"}}},
        {L"hasbuttons", {TVS_HASBUTTONS, 0, {L"tree"}}},
        {L"haslines", {TVS_HASLINES, 0, {L"tree"}}},
        {L"linesatroot", {TVS_LINESATROOT, 0, {L"tree"}}},
        {L"wrap", {UDS_WRAP, 0, {L"spin"}}},
        {L"setbuddyint", {UDS_SETBUDDYINT, 0, {L"spin"}}},
        {L"alignright", {UDS_ALIGNRIGHT, 0, {L"spin"}}},
        {L"autobuddy", {UDS_AUTOBUDDY, 0, {L"spin"}}},
        {L"smooth", {PBS_SMOOTH, 0, {L"progress"}}},
    };
    return words;
}

std::optional<int> number(const ActionArg& a) {
    if (a.quoted || a.text.empty())
        return std::nullopt;
    static const std::map<std::wstring, int> names = {
        {L"idok", IDOK},         {L"idcancel", IDCANCEL}, {L"idabort", IDABORT}, {L"idretry", IDRETRY},
        {L"idignore", IDIGNORE}, {L"idyes", IDYES},       {L"idno", IDNO},       {L"idclose", IDCLOSE},
        {L"idhelp", IDHELP},     {L"idc_static", -1}};
    if (auto it = names.find(kx::mfc::detail::AsciiLower(a.text)); it != names.end())
        return it->second;
    std::size_t i = a.text[0] == L'-' ? 1 : 0;
    if (i == a.text.size() || a.text.find_first_not_of(L"0123456789", i) != std::wstring::npos ||
        a.text.size() > 10)
        return std::nullopt;
    return static_cast<int>(std::stol(a.text));
}

std::wstring at(int line) {
    return AtResourceLine(line);
}

} // namespace

std::shared_ptr<DialogTemplate> ParseDialogTemplate(std::wstring_view text, std::wstring& error) {
    auto t = std::make_shared<DialogTemplate>();
    t->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    bool sized = false;
    auto lines = detail::ResourceLines(text, error);
    if (!lines)
        return nullptr;
    for (const auto& [lineNo, w] : *lines) {
        const std::wstring key = kx::mfc::detail::AsciiLower(w[0].text);
        auto need = [&](std::size_t n, const wchar_t* form) {
            if (w.size() >= n)
                return true;
            error = at(lineNo) + L"需要 " + form;
            return false;
        };
        if (key == L"dialog") {
            if (!need(2, L"DIALOG ID [NAME]"))
                return nullptr;
            const auto id = number(w[1]);
            if (!id || *id < 0) {
                error = at(lineNo) + L"对话框 id 必须是数字";
                return nullptr;
            }
            t->id = static_cast<UINT>(*id);
            if (w.size() > 2)
                t->name = w[2].text;
        } else if (key == L"caption") {
            if (!need(2, L"CAPTION \"text\""))
                return nullptr;
            t->caption = w[1].text;
        } else if (key == L"size") {
            const auto cx = w.size() > 1 ? number(w[1]) : std::nullopt;
            const auto cy = w.size() > 2 ? number(w[2]) : std::nullopt;
            if (!cx || !cy || *cx <= 0 || *cy <= 0) {
                error = at(lineNo) + L"需要 SIZE WIDTH HEIGHT（正数）";
                return nullptr;
            }
            t->width = *cx;
            t->height = *cy;
            sized = true;
        } else if (key == L"font") {
            const auto pt = w.size() > 2 ? number(w[1]) : std::nullopt;
            if (!pt || *pt <= 0) {
                error = at(lineNo) + L"需要 FONT SIZE \"face\"";
                return nullptr;
            }
            t->fontSize = *pt;
            t->fontName = w[2].text;
        } else if (key == L"style") {
            for (std::size_t i = 1; i < w.size(); ++i) {
                const std::wstring s = kx::mfc::detail::AsciiLower(w[i].text);
                if (s == L"visible")
                    t->style |= WS_VISIBLE;
                else if (s == L"resizing" || s == L"thickframe")
                    t->style |= WS_THICKFRAME;
                else if (s == L"child")
                    t->style =
                        (t->style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | DS_MODALFRAME)) | WS_CHILD;
                else if (s == L"nocaption")
                    t->style &= ~static_cast<DWORD>(WS_CAPTION);
                else if (s == L"center")
                    t->style |= DS_CENTER;
                else {
                    error = at(lineNo) + L"未知的对话框样式 " + w[i].text;
                    return nullptr;
                }
            }
        } else if (key == L"control") {
            if (!need(8, L"CONTROL ID KIND \"text\" X Y WIDTH HEIGHT [styles]"))
                return nullptr;
            ControlTemplate c;
            c.line = lineNo;
            const auto id = number(w[1]);
            if (!id) {
                error = at(lineNo) + L"控件 id 必须是数字";
                return nullptr;
            }
            c.id = *id;
            c.kind = kx::mfc::detail::AsciiLower(w[2].text);
            c.text = w[3].text;
            int r[4];
            for (int k = 0; k < 4; ++k) {
                const auto v = number(w[static_cast<std::size_t>(4 + k)]);
                if (!v || (k >= 2 && *v < 0)) {
                    error = at(lineNo) + L"X Y WIDTH HEIGHT 必须是数字";
                    return nullptr;
                }
                r[k] = *v;
            }
            c.rect = RECT{r[0], r[1], r[0] + r[2], r[1] + r[3]};
            const auto kinds = builtInKinds();
            auto k = kinds.find(c.kind);
            DWORD style = WS_CHILD | WS_VISIBLE;
            if (k != kinds.end()) {
                if (k->second.windowClass)
                    c.windowClass = k->second.windowClass;
                style |= k->second.style;
            } else if (DWORD custom = 0; detail::CustomKind(c.kind, c.windowClass, custom)) {
                style |= custom;
            } else {
                error = at(lineNo) + L"未知的控件种类 " + w[2].text;
                return nullptr;
            }
            for (std::size_t i = 8; i < w.size(); ++i) {
                const std::wstring s = kx::mfc::detail::AsciiLower(w[i].text);
                if (s.rfind(L"class=", 0) == 0) {
                    c.windowClass = w[i].text.substr(6);
                    continue;
                }
                auto sw = styleWords().find(s);
                const bool fits =
                    sw != styleWords().end() &&
                    (sw->second.kinds.empty() || std::find(sw->second.kinds.begin(), sw->second.kinds.end(),
                                                           c.kind) != sw->second.kinds.end());
                if (!fits) {
                    error = at(lineNo) + L"样式 " + w[i].text + L" 不适用于 " + c.kind;
                    return nullptr;
                }
                style = (style & ~sw->second.remove) | sw->second.add;
                c.exStyle |= sw->second.exStyle;
                c.listExStyle |= sw->second.listEx;
                if (s == L"default")
                    c.isDefault = true;
                else if (s == L"checked")
                    c.checked = true;
                else if (s == L"sorted")
                    style |=
                        c.kind == L"combo" ? CBS_SORT : (c.kind == L"listbox" ? LBS_SORT : LVS_SORTASCENDING);
                else if (s == L"checkboxes") {
                    if (c.kind == L"tree")
                        style |= TVS_CHECKBOXES;
                    else
                        c.listExStyle |= LVS_EX_CHECKBOXES;
                }
            }
            if (c.windowClass.empty()) {
                error = at(lineNo) + L"自定义控件需要 class=NAME";
                return nullptr;
            }
            if (c.isDefault && (style & BS_TYPEMASK) == BS_PUSHBUTTON)
                style |= BS_DEFPUSHBUTTON;
            c.style = style;
            for (const auto& other : t->controls)
                if (other.id == c.id && c.id != -1 && c.id != 0xFFFF) {
                    error = at(lineNo) + L"控件 id " + std::to_wstring(c.id) + L" 用了两次";
                    return nullptr;
                }
            t->controls.push_back(std::move(c));
        } else {
            error = at(lineNo) + L"未知的关键字 " + w[0].text;
            return nullptr;
        }
    }
    if (!sized) {
        error = L"模板没有 SIZE 行";
        return nullptr;
    }
    return t;
}

std::shared_ptr<const DialogTemplate> LoadDialogTemplate(UINT id, HINSTANCE handle, std::wstring& error) {
    const auto file = FindResourceFile(handle, id, L".dlg");
    if (!file) {
        error = L"找不到对话框模板 " + std::to_wstring(id) + L"。";
        return nullptr;
    }
    const auto text = kx::win::ReadTextFile(*file);
    if (!text) {
        error = L"无法读取对话框模板 " + kx::PathText(file->filename()) + L"。";
        return nullptr;
    }
    std::wstring why;
    auto t = ParseDialogTemplate(text->text, why);
    if (!t) {
        error = kx::PathText(file->filename()) + L" " + why;
        return nullptr;
    }
    t->file = *file;
    if (t->id == 0)
        t->id = id;
    if (t->name.empty())
        t->name = ResourceFileName(*file);
    return t;
}

} // namespace kx::mfc
