#include "shell/Fonts.h"

#include <string>
#include <vector>

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/EditorCalls.h"
#include "shell/Messages.h"
#include "win/WinUser.h"

namespace kx::shell {
namespace {

constexpr const wchar_t* kPromptClass = L"KxFontPrompt";

enum class FontKind { Shx, BigFont, Shapes };

struct MissingFont {
    FontKind kind;
    std::wstring file;                // as the first style names it, with ".shx" when it had none
    std::vector<std::wstring> styles; // the styles that name it, in table order
};

bool EndsWithNoCase(const std::wstring& s, const wchar_t* suffix) {
    const std::wstring suf(suffix);
    return s.size() >= suf.size() &&
           CompareNoCase(std::wstring_view(s).substr(s.size() - suf.size()), suf) == 0;
}

std::wstring WithExtension(std::wstring name) {
    if (name.find(L'.') == std::wstring::npos)
        name += L".shx";
    return name;
}

bool FontFound(AcDbDatabase& db, const std::wstring& file) {
    return !ed::FindFile(file, &db).empty();
}

void Note(std::vector<MissingFont>& missing, FontKind kind, const std::wstring& name,
          const std::wstring& style) {
    const std::wstring file = WithExtension(name);
    for (MissingFont& m : missing)
        if (m.kind == kind && CompareNoCase(m.file, file) == 0) {
            m.styles.push_back(style);
            return;
        }
    missing.push_back({kind, file, {style}});
}

// The prompt window; when the hooks let it be created, nobody can answer it
// here, so the stand-in font is used.
void Prompt(const MissingFont& font) {
    static const bool registered = [] {
        WNDCLASSW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = kPromptClass;
        return RegisterClassW(&wc) != 0;
    }();
    if (!registered)
        return;
    const wchar_t* title = font.kind == FontKind::BigFont ? L"替换字体"
                           : font.kind == FontKind::Shx   ? L"缺少 SHX 文件"
                                                          : L"选择形文件";
    HWND w =
        CreateWindowExW(0, kPromptClass, title, WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    if (!w)
        return; // refused by a hook
    std::wstring styles;
    for (const std::wstring& s : font.styles)
        styles += (styles.empty() ? L"" : L"、") + s;
    const std::wstring where = L"（文字样式 " + styles + L"）";
    switch (font.kind) {
    case FontKind::Shx:
        Complain(L"找不到字体文件 " + font.file + where + L"，改用 simplex.shx。");
        break;
    case FontKind::BigFont:
        Complain(L"找不到大字体文件 " + font.file + where + L"，改用 gbcbig.shx。");
        break;
    case FontKind::Shapes:
        Complain(L"找不到形文件 " + font.file + where + L"，其中的形不显示。");
        break;
    }
    DestroyWindow(w);
}

} // namespace

void AskForMissingFonts(AcDbDatabase& db) {
    const auto* table = AcDbTextStyleTable::cast(kx::PeekObject(db.textStyleTableId()));
    if (!table)
        return;
    std::vector<MissingFont> missing;
    for (AcDbObjectId id : table->recordIds()) {
        const auto* style = AcDbTextStyleTableRecord::cast(kx::PeekObject(id));
        if (!style || style->isErased())
            continue;
        const std::wstring file = style->fileName(), big = style->bigFontFileName();
        if (style->isShapeFile()) {
            if (!file.empty() && !FontFound(db, WithExtension(file)))
                Note(missing, FontKind::Shapes, file, style->name());
            continue;
        }
        std::wstring face;
        bool bold = false, italic = false;
        int charset = 0, pitch = 0;
        style->font(face, bold, italic, charset, pitch);
        const bool trueType = !face.empty() || EndsWithNoCase(file, L".ttf") ||
                              EndsWithNoCase(file, L".ttc") || EndsWithNoCase(file, L".otf");
        if (trueType)
            continue;
        if (!file.empty() && !FontFound(db, WithExtension(file)))
            Note(missing, FontKind::Shx, file, style->name());
        if (!big.empty() && !FontFound(db, WithExtension(big)))
            Note(missing, FontKind::BigFont, big, style->name());
    }
    for (const MissingFont& font : missing)
        Prompt(font);
}

} // namespace kx::shell
