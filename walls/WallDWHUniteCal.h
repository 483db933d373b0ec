#pragma once
// The joins of wall pieces across door, window and hole openings: where an
// opening interrupts a wall, the pieces on both sides are to be stretched
// over the lines, arcs and door symbols of the opening layers, so that the
// uniting step merges them into one wall.
//
// Not built yet: the operation leaves the pieces and the opening geometry as
// they are, so walls stay broken at their openings.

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
