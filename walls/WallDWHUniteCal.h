#pragma once
// The joins of wall pieces across door, window and hole openings. Where an
// opening interrupts a wall, the pair search gives a piece on each side; the
// pieces are stretched over the geometry on the opening layers so that the
// uniting step merges them into one wall:
// - a straight piece over the nearest parallel opening line within the
//   widest width (a window's lines), one end per line;
// - an arc piece over two or more opening arcs of its circle that chain to
//   it within an arc length of 10 (a curved window's arcs), which are used
//   up;
// - a piece over a door symbol (a swing arc chained with its leaf lines and
//   arcs, ends within 30 of each other) whose seed arc ends near the piece's
//   line or circle, which is used up when it stretched the piece.
// Only centre curves change; nothing is reported.

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "suite/BaseClassLib/KxArray.h"

class CEquidistantData;

class CWallDWHUniteCal {
public:
    virtual ~CWallDWHUniteCal() = default;

    // The wall parameter's pair lists (changed in place), the opening
    // geometry shared by the calls of one run (absorbed pieces removed and
    // deleted), and the parameter's largest admissible width.
    static void UniteAcrossOpenings(KxArray<CEquidistantData*>& linePairs,
                                    KxArray<CEquidistantData*>& arcPairs,
                                    KxArray<AcGeLineSeg3d*>& openingLines,
                                    KxArray<AcGeCircArc3d*>& openingArcs, double maxWidth);
};
