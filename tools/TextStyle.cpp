/*
 * Swaps the big font of SHX text styles for a replacement font, and can add, select and list text
 * styles. Both public replace calls run one routine, which first notes the Windows fonts folder,
 * then checks that the replacement can be found, and only then walks the style table. The folder
 * is kept in a member that the font lookup falls back on, so it must be filled before lookups that
 * should reach it. Table and records are opened and closed by hand, so each successful open needs
 * its own close.
 */
#include "tools/TextStyle.h"

#include <cwchar>
#include <memory>

#include "base/WideFormat.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Ads.h"
#include "ed/CommandLine.h"
#include "ed/EditorCalls.h"
#include "mfc/CFileFind.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "win/WinBase.h"

namespace {

AcDbDatabase* WorkingDatabase() {
    return acdbHostApplicationServices()->workingDatabase();
}

// The length test comes first, so a text shorter than the suffix is never cut. "TXT.SHX" gives
// ".SHX" for n = 4, which matches ".shx".
bool EndsWithNoCase(const CString& text, const wchar_t* suffix) {
    const int n = static_cast<int>(std::wcslen(suffix));
    return text.GetLength() >= n && text.Right(n).CompareNoCase(suffix) == 0;
}

} // namespace

CTextStyle::CTextStyle() {
    // An empty folder means "not known"; FontFileExists then relies on the host's search alone.
    m_fontsFolder[0] = L'\0';
}

bool CTextStyle::IsShapeFontFile(const CString& fileName) {
    if (fileName.IsEmpty())
        return false;
    // "txt" and "TXT.SHX" pass, "arial.ttf" does not. An empty name is turned away above, since it
    // has no dot and would pass here.
    return fileName.Find(L'.') < 0 || EndsWithNoCase(fileName, L".shx");
}

void CTextStyle::FindFontsFolder() {
    wchar_t windows[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    // The call returns 0 on failure and the needed size when the buffer is too short; in neither
    // case does the buffer hold a usable path.
    if (n == 0 || n >= MAX_PATH) {
        m_fontsFolder[0] = L'\0';
        return;
    }
    const CString folder = CString(windows) + L"/Fonts/";
    // The member holds MAX_PATH characters including the terminator, so a folder of exactly that
    // length is already too long for the copy.
    if (folder.GetLength() >= MAX_PATH) {
        m_fontsFolder[0] = L'\0';
        return;
    }
    std::wcscpy(m_fontsFolder, folder.GetString());
}

bool CTextStyle::FontFileExists(const CString& name) {
    CString file = name;
    if (file.Find(L'.') < 0)
        file += L".shx";
    wchar_t found[MAX_PATH];
    if (acedFindFile(file.GetString(), found) == RTNORM)
        return true;
    if (m_fontsFolder[0] == L'\0')
        return false;
    CFileFind finder;
    return finder.FindFile((CString(m_fontsFolder) + file).GetString()) != FALSE;
}

int CTextStyle::Replace(AcDbDatabase* db, bool onlyMissing) {
    FindFontsFolder();
    // Checked before the database is looked at, so a missing replacement gives -1 even for a null
    // database.
    if (!FontFileExists(kReplacementBigFont)) {
        acutPrintf(L"\n修改文字样式出错:没有找到字体文件 %s !", kReplacementBigFont);
        return -1;
    }
    if (!db)
        return 0;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return 0;
    AcDbTextStyleTableIterator* raw = nullptr;
    const Acad::ErrorStatus es = table->newIterator(raw);
    // The iterator works without the table being open, so the table is closed at once and no later
    // return has to do it.
    table->close();
    if (es != Acad::eOk)
        return 0;
    std::unique_ptr<AcDbTextStyleTableIterator> it(raw);
    int changed = 0;
    for (; !it->done(); it->step()) {
        AcDbTextStyleTableRecord* style = nullptr;
        if (it->getRecord(style, AcDb::kForWrite) != Acad::eOk)
            continue; // a record that cannot be opened for writing keeps its font
        // Copied into a CString because the name is still needed while the record's own is being
        // replaced.
        const CString bigFont = style->bigFontFileName();
        // With onlyMissing false the file search is skipped altogether. A style without a big font
        // is left alone in both modes.
        if (IsShapeFontFile(style->fileName()) && !bigFont.IsEmpty() &&
            (!onlyMissing || !FontFileExists(bigFont))) {
            KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(
                kx::Format(L"替换大字体 %s 为 %s", bigFont.GetString(), kReplacementBigFont), 0);
            if (style->setBigFontFileName(kReplacementBigFont) == Acad::eOk)
                ++changed;
        }
        style->close();
    }
    return changed;
}

int CTextStyle::ReplaceMissingBigFonts(AcDbDatabase* db) {
    return Replace(db, true);
}

int CTextStyle::ReplaceAllBigFonts(AcDbDatabase* db) {
    return Replace(db, false);
}

void CTextStyle::EnsureDefaultTextStyle() {
    AcDbDatabase* db = WorkingDatabase();
    if (!db)
        return;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbObjectId id;
    // An existing style is taken as it is; its fonts are not reset.
    if (table->getAt(kDefaultStyleName, id) == Acad::eOk) {
        m_defaultStyleId = id;
    } else if (table->upgradeOpen() == Acad::eOk) {
        auto* style = new AcDbTextStyleTableRecord();
        style->setName(kDefaultStyleName);
        style->setFileName(kDefaultStyleFont);
        style->setBigFontFileName(kReplacementBigFont);
        if (table->add(id, style) == Acad::eOk) {
            // Once added, the record belongs to the database and is only closed; a refused one
            // still belongs to this method and is deleted.
            style->close();
            m_defaultStyleId = id;
        } else {
            delete style;
        }
    }
    table->close();
    if (m_defaultStyleId.isValid())
        db->setTextstyle(m_defaultStyleId);
}

void CTextStyle::ListTextStyles() {
    AcDbDatabase* db = WorkingDatabase();
    AcDbTextStyleTable* table = nullptr;
    if (!db || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbTextStyleTableIterator* raw = nullptr;
    const Acad::ErrorStatus es = table->newIterator(raw);
    table->close();
    if (es != Acad::eOk)
        return;
    std::unique_ptr<AcDbTextStyleTableIterator> it(raw);
    for (; !it->done(); it->step()) {
        AcDbTextStyleTableRecord* style = nullptr;
        if (it->getRecord(style, AcDb::kForRead) != Acad::eOk)
            continue;
        acutPrintf(L"\nname=%s ", style->getName());
        acutPrintf(L" bigFontFileName=%s ", style->bigFontFileName());
        acutPrintf(L" fileName=%s ", style->fileName());
        style->close();
    }
}
