#pragma once
// The uniting of the collinear pieces of one wall parameter: pieces of one
// width that lie on one line (or one circle) and overlap or leave a gap of
// at most the unite tolerance become one piece, the first of their run;
// the others are deleted and leave their list.
//
// Lines: within a width group (pairs of exactly equal width, in list order)
// every centre is first turned left to right (bottom to top when it runs
// more along y). Each piece still in the group gathers the later ones that
// run on the same axis, are parallel to it under the tolerance and start on
// its line within the equal-point; the run is then ordered by start along
// the axis (a selection sort) and swept: a piece starting more than the
// unite tolerance past the current end starts a new current piece, any
// other is absorbed, its end taken when it reaches further. A piece wholly
// inside another leaves the other's centre as it was.
// Arcs: pieces whose centres and radii agree within the equal-point join
// when their spans, as stored, overlap or lie within equal-point / radius.

#include "ge/AcGeTol.h"
#include "suite/BaseClassLib/KxArray.h"

class CEquidistantData;

class CWallUniteCal {
public:
    virtual ~CWallUniteCal() = default;

    // Stores the unite tolerance, then unites the lines and the arcs.
    static void Unite(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                      const AcGeTol& tol, double uniteTol);
    static void UniteLines(KxArray<CEquidistantData*>& linePairs, const AcGeTol& tol);
    static void UniteArcs(KxArray<CEquidistantData*>& arcPairs, const AcGeTol& tol);

    // The gap along a line within which straight pieces join; the last value
    // Unite was given.
    static double s_dUniteTol;
};
