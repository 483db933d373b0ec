#include "ed/TextBox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "db/TextMetrics.h"
#include "ed/SysVars.h"

namespace {

// A list without a height takes the drawing's text size.
double HeightOr(bool given, double height) {
    if (!given)
        if (auto v = kx::ed::GetSysVar(L"TEXTSIZE"))
            return std::get<double>(*v);
    return height;
}

int Corners(ads_point p1, ads_point p2, double x0, double y0, double x1, double y1) {
    p1[0] = x0;
    p1[1] = y0;
    p1[2] = 0;
    p2[0] = x1;
    p2[1] = y1;
    p2[2] = 0;
    return RTNORM;
}

bool IsMText(const resbuf* args) {
    for (const resbuf* rb = args; rb; rb = rb->rbnext)
        if ((rb->restype == 0 || rb->restype == 100) && rb->resval.rstring &&
            (std::wcscmp(rb->resval.rstring, L"MTEXT") == 0 ||
             std::wcscmp(rb->resval.rstring, L"AcDbMText") == 0))
            return true;
    return false;
}

// A multiline text's box: what its lines show, laid out in its frame by the
// text-metric model (reference width, attachment, line spacing), relative to
// its location.
int MTextBox(const resbuf* args, ads_point p1, ads_point p2) {
    std::wstring contents;
    bool haveText = false, haveHeight = false;
    double height = 0, width = 0, spacing = 1;
    int attachment = 1;
    for (const resbuf* rb = args; rb; rb = rb->rbnext) {
        switch (rb->restype) {
        case 1:
        case 3: // the contents come in chunks, the last one in group 1
            if (rb->resval.rstring)
                contents += rb->resval.rstring;
            haveText = haveText || rb->restype == 1;
            break;
        case 40:
            height = rb->resval.rreal;
            haveHeight = true;
            break;
        case 41:
            width = rb->resval.rreal;
            break;
        case 44:
            spacing = rb->resval.rreal;
            break;
        case 71:
            attachment = rb->resval.rint;
            break;
        default:
            break;
        }
    }
    if (!haveText)
        return RTERROR;
    const kx::text::MTextLayout layout =
        kx::text::LayoutMText(contents, HeightOr(haveHeight, height), width, attachment, spacing);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const kx::text::MTextLine& line : layout.lines) {
        if (line.runs.empty() || line.width <= 0)
            continue;
        const double lx0 = line.x, lx1 = line.x + line.width;
        const double ly0 = line.baseline, ly1 = line.baseline + line.height;
        x0 = any ? std::min(x0, lx0) : lx0;
        x1 = any ? std::max(x1, lx1) : lx1;
        y0 = any ? std::min(y0, ly0) : ly0;
        y1 = any ? std::max(y1, ly1) : ly1;
        any = true;
    }
    if (!any) // nothing shown: a point at the frame's top left
        return Corners(p1, p2, layout.frameLeft, layout.frameTop, layout.frameLeft, layout.frameTop);
    return Corners(p1, p2, x0, y0, x1, y1);
}

} // namespace

int acedTextBox(const resbuf* args, ads_point p1, ads_point p2) {
    if (!p1 || !p2)
        return RTERROR;
    if (IsMText(args))
        return MTextBox(args, p1, p2);
    const wchar_t* raw = nullptr;
    std::wstring type;
    double height = 0, widthFactor = 1, oblique = 0;
    int flags = 0, horizontal = 0, vertical = 0;
    bool haveHeight = false;
    double pos[2] = {0, 0}, align[2] = {0, 0};
    bool haveAlign = false;
    for (const resbuf* rb = args; rb; rb = rb->rbnext) {
        switch (rb->restype) {
        case 0:
            type = rb->resval.rstring ? rb->resval.rstring : L"";
            break;
        case 1:
            raw = rb->resval.rstring;
            break;
        case 40:
            height = rb->resval.rreal;
            haveHeight = true;
            break;
        case 41:
            widthFactor = rb->resval.rreal;
            break;
        case 51:
            oblique = rb->resval.rreal;
            break;
        case 71:
            flags = rb->resval.rint;
            break;
        case 72:
            horizontal = rb->resval.rint;
            break;
        case 73:
            if (type != L"ATTRIB" && type != L"ATTDEF")
                vertical = rb->resval.rint;
            break;
        case 74:
            vertical = rb->resval.rint;
            break;
        case 10:
            pos[0] = rb->resval.rpoint[0];
            pos[1] = rb->resval.rpoint[1];
            break;
        case 11:
            align[0] = rb->resval.rpoint[0];
            align[1] = rb->resval.rpoint[1];
            haveAlign = true;
            break;
        default:
            break;
        }
    }
    if (!raw)
        return RTERROR;
    const std::wstring shown = kx::text::DisplayedText(raw);
    kx::text::TextLayoutInput in;
    in.displayed = shown;
    in.height = HeightOr(haveHeight, height);
    in.widthFactor = widthFactor;
    in.oblique = oblique;
    in.horizontalMode = horizontal;
    in.verticalMode = vertical;
    in.mirrorX = (flags & 2) != 0;
    in.mirrorY = (flags & 4) != 0;
    if (haveAlign)
        in.alignLength = std::hypot(align[0] - pos[0], align[1] - pos[1]);
    const kx::text::TextBox box = kx::text::LayoutText(in);
    // Relative to the insertion point (group 10): the left end of the
    // baseline, which for justified texts is not the reference point.
    const bool atPosition = kx::text::UsesPosition(horizontal, vertical);
    const double ox = atPosition ? 0.0 : std::min(box.x[0], box.x[3]);
    const double oy = atPosition ? 0.0 : box.y[0];
    const auto [minX, maxX] = std::minmax({box.x[0], box.x[1], box.x[2], box.x[3]});
    const auto [minY, maxY] = std::minmax({box.y[0], box.y[1], box.y[2], box.y[3]});
    return Corners(p1, p2, minX - ox, minY - oy, maxX - ox, maxY - oy);
}
