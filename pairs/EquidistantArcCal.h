#pragma once
// CEquidistantArcCal: the arc half of the pair search. It drops tiny arcs,
// groups the arcs that share a centre, merges the arcs of one circle that
// overlap or nearly touch, and pairs two arcs of one group whose radii
// differ by an admissible width and whose spans overlap. Each arc is in at
// most one pair, and an arc takes the first admissible partner in group
// order, not the nearest one. Curved walls and beams are found this way.

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeTol.h"
#include "pairs/EquidistantData.h"
#include "pairs/EquidistantTol.h"
#include "suite/BaseClassLib/KxArray.h"

class CEquidistantArcCal {
public:
    CEquidistantArcCal() = default;
    CEquidistantArcCal(const CEquidistantArcCal&) = default;
    CEquidistantArcCal& operator=(const CEquidistantArcCal&) = default;
    virtual ~CEquidistantArcCal() = default;

    // Appends CEquidistantArc records and returns their number. When it runs
    // it takes the arcs over: every arc is deleted and the list left empty.
    // With a rule that is not valid, or fewer than two arcs, it returns 0
    // and leaves the arcs as they are.
    static int Cal(KxArray<CEquidistantData*>& pairs, KxArray<AcGeCircArc3d*>& arcs,
                   const CEquidistantTol& rule);
    // Leaves the list as it is.
    static void UniteArc(KxArray<CEquidistantData*>& pairs, const AcGeTol& tol, double dist);

private:
    // Merges the arcs of one circle inside a group of one centre.
    static void UniteArc(KxArray<AcGeCircArc3d*>& group, const CEquidistantTol& rule);
    // Unites the span (start2, end2) into (start, end) when they overlap or
    // lie less than gap apart, also across the zero direction; ends may lie
    // past 2pi and start may fall below 0, so that the span stays one
    // ascending range. A union of more than a full turn becomes the circle.
    static bool IsUnited(double& start, double& end, double start2, double end2, double gap);
    static int GetSameCenterDistArcs(KxArray<CEquidistantData*>& pairs, KxArray<AcGeCircArc3d*>& group,
                                     const CEquidistantTol& rule);

    friend struct EquidistantArcCalProbe;
};
