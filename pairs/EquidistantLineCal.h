#pragma once
// CEquidistantLineCal: the line half of the pair search. Among the edge
// segments of a drawing it finds the pairs of parallel segments whose
// distance is an admissible width of the rule and turns each into a
// CEquidistantLine that carries the width and the centre segment (its edges
// are not filled).
//
// The road: segments shorter than 10 are dropped; the rest are grouped by
// direction (a segment joins the first group, in group order, whose first
// segment it is parallel to); each group is paired on its own, a group of
// an oblique direction turned to the horizontal first and its centres
// turned back. Inside a group collinear pieces are merged, a short piece
// lying between two longer parallel pieces is removed, every two lines at
// an admissible distance that overlap by 10 or more become candidates, the
// candidates are resolved against each other (LineSelection.h), each chosen
// candidate longer than 251 becomes a record centred midway over the common
// length, and collinear centres of equal width are united. Over the whole
// pair list, the records held before the call included, the removal hook
// runs, a short record lying inside another record's outline is removed,
// and the centres are snapped through the centre snapper (CentreSnapper.h).
//
// Every step keeps the results and order of the plain scans it replaces;
// spatial indexes only narrow which pieces are compared.

#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeTol.h"
#include "pairs/EquidistantData.h"
#include "pairs/EquidistantTol.h"
#include "suite/BaseClassLib/KxArray.h"

class CEquidistantLineCal {
public:
    // One candidate pair of lines of a group.
    struct SuperData {
        int nWidth = 0;
        // Index of the line with the smaller across position, and of the other.
        int nFirst = 0;
        int nSecond = 0;
        double dFirstPos = 0.0;
        double dSecondPos = 0.0;
        // The overlap of the two lines along their direction; the selection
        // may shorten it.
        double dStart = 0.0;
        double dEnd = 0.0;
    };
    // A client's removal step: takes the whole pair list and may delete
    // records from it (the list owns them).
    using RemoveInvalidQjFun = bool (*)(KxArray<CEquidistantData*>& pairs);

    CEquidistantLineCal() = default;
    CEquidistantLineCal(const CEquidistantLineCal&) = default;
    CEquidistantLineCal& operator=(const CEquidistantLineCal&) = default;
    virtual ~CEquidistantLineCal() = default;

    // Appends the records to pairs. With two or more segments it takes them
    // over: the list comes back empty and every segment is deleted. With
    // fewer it returns 0 and touches nothing. The count includes records
    // the containment cleanup deleted afterwards.
    static int Cal(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& lines,
                   const CEquidistantTol& rule);
    // Unites collinear centres of equal width whose segments come within
    // dist of each other, the later into the earlier; the centres must run
    // along increasing x (or y). Returns 0.
    static int UniteOneGroupLine(KxArray<CEquidistantData*>& pairs, const AcGeTol& tol, double dist);
    // Leaves the list as it is.
    static void UniteLine(KxArray<CEquidistantData*>& pairs, const AcGeTol& tol, double dist);

    // The containment cleanup: each record whose centre is at most maxWidth
    // long is tested, in list order, against the outlines of the other line
    // records (the centre widened by half the width plus 5 to each side) in
    // list order. At the first outline that holds both its centre ends the
    // shorter of the two records is deleted (the tested one when equal).
    // Arc records take no part. Returns 0.
    static int RemoveInvalid(KxArray<CEquidistantData*>& pairs, double maxWidth);

    // Stores the hook when none is stored; a stored hook stays until cleared.
    static void RegistRemoveInvalidQj(RemoveInvalidQjFun hook);
    static void UnRegistRemoveInvalidQj();
    // The hook's result; false when none is stored.
    static bool CallRemoveInvalidQj(KxArray<CEquidistantData*>& pairs);

private:
    enum { MODE_HORIZONTAL = 0, MODE_VERTICAL = 1 };

    static void GroupLines(KxArray<KxArray<AcGeLineSeg3d*>*>& groups, const KxArray<AcGeLineSeg3d*>& lines,
                           const CEquidistantTol& rule);
    static int CalOneGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                           const CEquidistantTol& rule);
    static int CalHorVerGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                              const CEquidistantTol& rule, int mode);
    static void UniteHorLines(KxArray<AcGeLineSeg3d*>& group, const CEquidistantTol& rule);
    static void UniteVerLines(KxArray<AcGeLineSeg3d*>& group, const CEquidistantTol& rule);
    static void RemoveShortBetweenTwo(KxArray<AcGeLineSeg3d*>& group, double dist, int mode);
    static void AdjustLineByAxis(const KxArray<CEquidistantData*>& pairs);

    static RemoveInvalidQjFun s_RemoveInvalidQj;
};
