// Writes the sample drawing: a small floor plan drawn as a Chinese design
// institute draws one. Grid axes 1-5 and A-D (dash-dot lines on "AXIS",
// bubbles and numbers on "AXIS_TEXT", dimension chains on "PUB_DIM"),
// 500x500 columns hatched solid on "COLU", walls as line pairs 240 (outer)
// and 200 (inner) apart on "WALL" with door and window openings, door and
// window symbols on "DOOR" and "WINDOW" with their labels, dashed beam edges
// on "BEAM" with their labels, and room names on "PUB_TEXT".
//
//   make_sample_floor OUT.dxf

#include "db/AcDbDimension.h"
#include "db/AcDbHatch.h"
#include "tests/support/Drawing.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
const double kAxisX[] = {0, 3600, 7200, 10800, 14400}; // axes 1-5
const double kAxisY[] = {0, 4800, 6600, 11400};        // axes A-D
const wchar_t* const kAxisXNames[] = {L"1", L"2", L"3", L"4", L"5"};
const wchar_t* const kAxisYNames[] = {L"A", L"B", L"C", L"D"};
constexpr double kColumn = 500;
constexpr double kBubble = 400;
constexpr double kTextHeight = 350;

using kxtest::Drawing;

void SetStyleFonts(Drawing& d) {
    AcDbTextStyleTableRecord* style = nullptr;
    if (acdbOpenObject(style, d.db()->textstyle(), AcDb::kForWrite) != Acad::eOk)
        return;
    style->setFileName(L"txt.shx");
    style->setBigFontFileName(L"gbcbig.shx");
    style->setXScale(0.7);
    style->close();
}

// A text centred on (x, y) in the drawing's style.
void Text(Drawing& d, double x, double y, const wchar_t* s, double height, const wchar_t* layer,
          double rotation = 0, AcDbObjectId block = AcDbObjectId()) {
    auto* t = new AcDbText(AcGePoint3d(x, y, 0), s);
    t->setHeight(height);
    t->setRotation(rotation);
    t->setHorizontalMode(AcDb::kTextCenter);
    t->setVerticalMode(AcDb::kTextVertMid);
    t->setAlignmentPoint(AcGePoint3d(x, y, 0));
    t->setTextStyle(d.db()->textstyle());
    d.Add(t, layer, block);
}

void Insert(Drawing& d, AcDbObjectId block, double x, double y, double rotation, const wchar_t* layer) {
    auto* ref = new AcDbBlockReference(AcGePoint3d(x, y, 0), block);
    ref->setRotation(rotation);
    d.Add(ref, layer);
}

// A column: its outline and a solid hatch.
void Column(Drawing& d, double cx, double cy) {
    const double h = kColumn / 2;
    auto* outline = new AcDbPolyline();
    const AcGePoint2d corners[] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
    for (unsigned int i = 0; i < 4; ++i)
        outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    d.Add(outline, L"COLU");
    auto* hatch = new AcDbHatch();
    hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    for (const AcGePoint2d& p : corners) {
        vertices.append(p);
        bulges.append(0.0);
    }
    hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, vertices, bulges);
    d.Add(hatch, L"COLU");
}

// A linear dimension from a to b (along x when horizontal, else y), its
// line at `at`: the entity and the anonymous block that draws it.
void Dimension(Drawing& d, double a, double b, double at, bool horizontal) {
    const AcDbObjectId blk = d.Block(L"*D");
    auto pt = [&](double along, double across) {
        return horizontal ? AcGePoint3d(along, across, 0) : AcGePoint3d(across, along, 0);
    };
    // Extension lines start below the bubbles and pass the dimension line a little.
    const double extFrom = (horizontal ? kAxisY[0] : kAxisX[0]) - 2 * kBubble - 1700;
    for (double v : {a, b}) {
        d.Add(new AcDbLine(pt(v, extFrom), pt(v, at - 150)), L"PUB_DIM", blk);
        // The oblique tick of Chinese drawings.
        const AcGePoint3d c = pt(v, at);
        d.Line(c.x - 150, c.y - 150, c.x + 150, c.y + 150, L"PUB_DIM", blk);
    }
    d.Add(new AcDbLine(pt(a, at), pt(b, at)), L"PUB_DIM", blk);
    const double value = std::fabs(b - a);
    const std::wstring label = std::to_wstring(static_cast<long>(std::lround(value)));
    const AcGePoint3d mid = pt((a + b) / 2, at + (horizontal ? 250 : -250));
    Text(d, mid.x, mid.y, label.c_str(), 300, L"PUB_DIM", horizontal ? 0 : kPi / 2, blk);

    // The dimension itself, drawn by the block above.
    auto* dim = new AcDbRotatedDimension(horizontal ? 0 : kPi / 2, pt(a, extFrom), pt(b, extFrom), pt(b, at));
    dim->setDimBlockId(blk);
    dim->setTextPosition(mid);
    dim->useSetTextPosition();
    d.Add(dim, L"PUB_DIM");
}

// An opening of a wall.
struct Opening {
    double at; // distance of the opening's start from the wall's start
    double width;
    bool door;
};

// A wall along a grid line from s to e (one coordinate fixed), with openings.
void Wall(Drawing& d, double s, double e, double fixed, bool horizontal, double thickness,
          std::vector<Opening> openings, AcDbObjectId doorBlock, AcDbObjectId windowBlock) {
    const double h = thickness / 2;
    auto seg = [&](double a, double b) {
        for (double off : {-h, h}) {
            if (horizontal)
                d.Line(a, fixed + off, b, fixed + off, L"WALL");
            else
                d.Line(fixed + off, a, fixed + off, b, L"WALL");
        }
    };
    auto jamb = [&](double v) {
        if (horizontal)
            d.Line(v, fixed - h, v, fixed + h, L"WALL");
        else
            d.Line(fixed - h, v, fixed + h, v, L"WALL");
    };
    // Walls run between column faces.
    double from = s + kColumn / 2;
    for (const Opening& o : openings) {
        const double a = s + o.at, b = a + o.width;
        seg(from, a);
        jamb(a);
        jamb(b);
        from = b;
        const double rot = horizontal ? 0 : kPi / 2;
        const double x = horizontal ? a : fixed, y = horizontal ? fixed : a;
        if (o.door) {
            Insert(d, doorBlock, x, y, rot, L"DOOR");
            Text(d, horizontal ? a + o.width / 2 : fixed + 450, horizontal ? fixed + 450 : a + o.width / 2,
                 L"M1021", kTextHeight, L"DOOR", rot);
        } else {
            Insert(d, windowBlock, x, y, rot, L"WINDOW");
            Text(d, horizontal ? a + o.width / 2 : fixed - 450, horizontal ? fixed - 450 : a + o.width / 2,
                 L"C1518", kTextHeight, L"WINDOW", rot);
        }
    }
    seg(from, e - kColumn / 2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_floor OUT.dxf\n");
        return 2;
    }
    Drawing plan;
    plan.db()->setInsunits(AcDb::kUnitsMillimeters);
    SetStyleFonts(plan);
    const AcDbObjectId continuous = plan.db()->continuousLinetype();
    const AcDbObjectId dashdot = plan.Linetype(L"DASHDOT", L"Dash dot __ . __ . __", {1200, -300, 0, -300});
    const AcDbObjectId dashed = plan.Linetype(L"DASHED", L"Dashed __ __ __", {600, -300});
    plan.Layer(L"AXIS", 1, dashdot);
    plan.Layer(L"AXIS_TEXT", 3, continuous);
    plan.Layer(L"PUB_DIM", 3, continuous);
    plan.Layer(L"COLU", 7, continuous);
    plan.Layer(L"WALL", 2, continuous);
    plan.Layer(L"DOOR", 4, continuous);
    plan.Layer(L"WINDOW", 4, continuous);
    plan.Layer(L"BEAM", 6, dashed);
    plan.Layer(L"PUB_TEXT", 7, continuous);

    // Door and window symbols: a leaf and its swing; four lines across the wall.
    const AcDbObjectId door = plan.Block(L"M1021");
    plan.Line(0, 0, 0, 1000, L"0", door);
    plan.Arc(0, 0, 1000, 0, kPi / 2, L"0", door);
    const AcDbObjectId window = plan.Block(L"C1518");
    for (double y : {-120.0, -40.0, 40.0, 120.0})
        plan.Line(0, y, 1500, y, L"0", window);
    const AcDbObjectId north = plan.Block(L"NORTH");
    plan.Circle(0, 0, 1200, L"0", north);
    plan.Line(-150, -1200, 0, 1200, L"0", north);
    plan.Line(150, -1200, 0, 1200, L"0", north);
    Text(plan, 0, 1500, L"北", 500, L"0", 0, north);

    // Grid: axes, bubbles, names.
    const double x0 = kAxisX[0], x1 = kAxisX[4], y0 = kAxisY[0], y1 = kAxisY[3];
    for (int i = 0; i < 5; ++i) {
        const double x = kAxisX[i];
        plan.Line(x, y0 - 1500, x, y1 + 1500, L"AXIS");
        plan.Circle(x, y0 - 1500 - kBubble, kBubble, L"AXIS_TEXT");
        Text(plan, x, y0 - 1500 - kBubble, kAxisXNames[i], 500, L"AXIS_TEXT");
    }
    for (int j = 0; j < 4; ++j) {
        const double y = kAxisY[j];
        plan.Line(x0 - 1500, y, x1 + 1500, y, L"AXIS");
        plan.Circle(x0 - 1500 - kBubble, y, kBubble, L"AXIS_TEXT");
        Text(plan, x0 - 1500 - kBubble, y, kAxisYNames[j], 500, L"AXIS_TEXT");
    }
    // Dimension chains: bay by bay, then the whole length.
    for (int i = 0; i < 4; ++i)
        Dimension(plan, kAxisX[i], kAxisX[i + 1], y0 - 3000, true);
    Dimension(plan, x0, x1, y0 - 3800, true);
    for (int j = 0; j < 3; ++j)
        Dimension(plan, kAxisY[j], kAxisY[j + 1], x0 - 3000, false);
    Dimension(plan, y0, y1, x0 - 3800, false);

    // Columns at every crossing.
    for (double x : kAxisX)
        for (double y : kAxisY)
            Column(plan, x, y);

    // Outer walls 240 with windows, inner walls 200 with doors.
    using O = Opening;
    for (int i = 0; i < 4; ++i) {
        Wall(plan, kAxisX[i], kAxisX[i + 1], y0, true, 240, {O{1050, 1500, false}}, door, window);
        Wall(plan, kAxisX[i], kAxisX[i + 1], y1, true, 240, {O{1050, 1500, false}}, door, window);
    }
    for (int j = 0; j < 3; ++j) {
        const std::vector<O> win = j == 1 ? std::vector<O>{} : std::vector<O>{O{1650, 1500, false}};
        Wall(plan, kAxisY[j], kAxisY[j + 1], x0, false, 240, win, door, window);
        Wall(plan, kAxisY[j], kAxisY[j + 1], x1, false, 240, win, door, window);
    }
    for (int i = 0; i < 4; ++i) {
        Wall(plan, kAxisX[i], kAxisX[i + 1], kAxisY[1], true, 200, {O{600, 1000, true}}, door, window);
        Wall(plan, kAxisX[i], kAxisX[i + 1], kAxisY[2], true, 200, {O{2000, 1000, true}}, door, window);
    }
    for (int i : {2}) {
        Wall(plan, y0, kAxisY[1], kAxisX[i], false, 200, {}, door, window);
        Wall(plan, kAxisY[2], y1, kAxisX[i], false, 200, {}, door, window);
    }
    Wall(plan, kAxisY[2], y1, kAxisX[1], false, 200, {}, door, window);

    // Beams 300 wide along B and C, dashed, with their labels.
    for (int j : {1, 2}) {
        const double y = kAxisY[j];
        for (double off : {-150.0, 150.0})
            plan.Line(x0 + kColumn / 2, y + off, x1 - kColumn / 2, y + off, L"BEAM");
        Text(plan, (x0 + x1) / 2, y + 600, j == 1 ? L"KL1(2) 300x600" : L"KL2(2) 300x600", kTextHeight,
             L"BEAM");
    }

    // Rooms.
    Text(plan, 3600, 2400, L"客厅", 500, L"PUB_TEXT");
    Text(plan, 10800, 2400, L"卧室", 500, L"PUB_TEXT");
    Text(plan, 1800, 9000, L"厨房", 500, L"PUB_TEXT");
    Text(plan, 5400, 9000, L"卫生间", 500, L"PUB_TEXT");
    Text(plan, 10800, 9000, L"卧室", 500, L"PUB_TEXT");
    Insert(plan, north, x1 + 3500, y1, 0, L"PUB_TEXT");

    // The builder has said what it could not do.
    return plan.ok() && plan.Save(argv[1]) ? 0 : 1;
}
