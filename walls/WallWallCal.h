#pragma once
// The alignment of wall pieces onto the lines of their neighbours: drawings
// put pieces of one wall a little off each other's line, and a drawing may
// already hold walls converted before. Nearly collinear straight centres go
// onto one line: an existing wall's centre line within the tolerance, else
// the line of the first piece of their group. Arc walls keep their centres.
//
// Groups: each piece (in list order, 5 long or more) that no earlier group
// took gathers every later piece parallel to it under the tolerance, in
// descending list order. Walking a group, each member still in it looks
// for the first existing wall line (in the gateway's order) parallel to it
// whose start lies within the tolerance's equal-point of its line; the
// later members whose starts lie within that of the line (the existing
// one's, when found) are projected onto it, end points by their feet, and
// leave the group, the member too when an existing line was found. Only
// the start of a later member is tested: one that starts on the line but is
// not quite parallel is still projected, end included. Directions and
// order of the centres stay; pieces shorter than 5 neither lead nor move.

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeTol.h"
#include "suite/BaseClassLib/KxArray.h"

class CEquidistantData;

class CWallWallCal {
public:
    virtual ~CWallWallCal() = default;

    // Pieces shorter than this neither lead a group nor move.
    static constexpr double kMinCentreLength = 5.0;

    // All line pairs and arc pairs of a conversion, with the drawing's walls
    // read through the model gateway for the call.
    static void AlignToWalls(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                             const AcGeTol& tol);
    // The straight pieces against the given existing centre lines.
    static void AlignLines(KxArray<CEquidistantData*>& linePairs, const KxArray<AcGeLineSeg3d*>& existing,
                           const AcGeTol& tol);
    // Arc walls keep their centres.
    static void AlignArcs(KxArray<CEquidistantData*>& arcPairs, const KxArray<AcGeCircArc3d*>& existing,
                          const AcGeTol& tol);
};
