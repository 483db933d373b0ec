#pragma once
// What a CAD host does when a drawing names fonts it cannot find: it opens a
// window asking for a replacement. Here the window is created (so that window
// hooks see it, and may refuse it, as on the original host) and, when it is
// not refused, the missing font is reported on standard error with the one
// used instead, once per font file.

class AcDbDatabase;

namespace kx::shell {
// For each font file the drawing's text styles name and the host cannot
// find: a missing big font asks "替换字体" (gbcbig.shx stands in); a missing
// SHX font file "缺少 SHX 文件" (simplex.shx); a missing shape file
// "选择形文件" (its shapes are not shown). TrueType styles are not examined.
void AskForMissingFonts(AcDbDatabase& db);
} // namespace kx::shell
