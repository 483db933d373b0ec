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

#include <vector>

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

    // The separate pairings of a horizontal and of a vertical group: no
    // short pieces are removed, and the second selection pass takes a pair
    // that covers most of both its lines (nine tenths, or eight tenths for
    // a vertical group, and within the conflict length) unless the partner
    // has a narrower pair across that covers it as well. The result is the
    // number of records appended after the centres are united.
    static int CalHorGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                           const CEquidistantTol& rule);
    static int CalVerGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                           const CEquidistantTol& rule);

    // The any-direction pairing works on points instead of along and across
    // coordinates: each two lines at an admissible distance get a twin pair
    // of records, one on each line, holding the common stretch as it lies on
    // that line. Its records carry both edges.
    struct OtherSuperData {
        int nWidth = 0;
        // The partner line's index in the group.
        int nOther = 0;
        AcGePoint3d ptStart;
        AcGePoint3d ptEnd;
        // The stretch's length as measured on the pair's first line (the
        // same in both twins).
        double dLength = 0.0;
        OtherSuperData* pOther = nullptr;
    };
    // The records of one line, which it owns.
    using OtherSuperList = KxArray<OtherSuperData*>;

    // Lone pairs, pairs covering both lines to within 50, the rest after
    // the overlapping stretches of a line are trimmed; no rotation.
    static int CalOtherGroup(KxArray<CEquidistantData*>& pairs, KxArray<AcGeLineSeg3d*>& group,
                             const CEquidistantTol& rule);
    // Merges collinear pieces (a piece that merges runs along the group's
    // axis; the others keep their direction) and sorts the group across.
    static void UniteOtherLines(KxArray<AcGeLineSeg3d*>& group, bool& alongX, const CEquidistantTol& rule);
    static void CalculateAllSuperData(std::vector<OtherSuperList>& lists,
                                      const KxArray<AcGeLineSeg3d*>& group, const CEquidistantTol& rule);
    // A record over both lines of the twins, centred between their stretches,
    // when its centre is longer than 251.
    static void CreateEquidistantData(KxArray<CEquidistantData*>& pairs, const OtherSuperData* record,
                                      const OtherSuperData* twin, const KxArray<AcGeLineSeg3d*>& group);
    static void SortByStartPoint(OtherSuperList& list, bool byX);
    // By width, then by start.
    static void SortByDistance(OtherSuperList& list, bool byX);
    // Every record of line k, then of line m, deleted with its twin.
    static void RemoveData(std::vector<OtherSuperList>& lists, int k, int m);
    static void RemoveData(std::vector<OtherSuperList>& lists, int k);
    // The record of record's partner line that pairs with line k.
    static void RemoveData(std::vector<OtherSuperList>& lists, const OtherSuperData* record, int k);
    static void SwapPoint(AcGePoint3d& a, AcGePoint3d& b);
    // Orders the two points along x (byX) or y.
    static void StandardPoint(AcGePoint3d& a, AcGePoint3d& b, bool byX);
    static void GetMidPoint(AcGePoint3d& result, const AcGePoint3d& a, const AcGePoint3d& b);

    static RemoveInvalidQjFun s_RemoveInvalidQj;

    friend struct EquidistantLineCalProbe;
};
