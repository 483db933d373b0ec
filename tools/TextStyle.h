#pragma once
// Big-font repair of text styles. Drawings from other offices name Asian big
// fonts that this workstation lacks; such styles get "HZTXT.SHX" instead.
//
// A style counts as a shape-font style when its font file is an SHX file:
// a name ending in ".shx", or one without an extension (the host looks such
// a name up as "<name>.shx"). The DXF shape flag (isShapeFile) marks shape
// definitions, not ordinary SHX text styles, so it is not what is read here.
// TrueType styles are never touched.

#include "base/WinTypes.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;
class AcDbTextStyleTableRecord;

class CTextStyle {
public:
    static constexpr const wchar_t* kReplacementBigFont = L"HZTXT.SHX";
    static constexpr const wchar_t* kDefaultStyleName = L"kx_default";
    static constexpr const wchar_t* kDefaultStyleFont = L"txt.shx";

    CTextStyle();
    virtual ~CTextStyle() = default;

    // Every shape-font style whose big font is named but cannot be found gets
    // HZTXT.SHX. Returns how many styles changed; -1, with a message on the
    // command line and nothing changed, when HZTXT.SHX itself cannot be found.
    int ReplaceMissingBigFonts(AcDbDatabase* db);
    // The same for every shape-font style that names a big font, found or not.
    int ReplaceAllBigFonts(AcDbDatabase* db);

    // True when the host finds the font file on its search path or in the
    // fonts folder; a name without "." is looked for as "<name>.shx".
    bool FontFileExists(const CString& name);

    // Makes "kx_default" (txt.shx with HZTXT.SHX) the working database's
    // current text style, adding it when the drawing lacks it.
    void EnsureDefaultTextStyle();
    // Prints every text style of the working database with its font files.
    void ListTextStyles();

    // The shape-font test above, on a style's font file name.
    static bool IsShapeFontFile(const CString& fileName);

private:
    int Replace(AcDbDatabase* db, bool onlyMissing);
    void FindFontsFolder();

    AcDbObjectId m_defaultStyleId;
    wchar_t m_fontsFolder[MAX_PATH];
};
