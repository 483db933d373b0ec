#pragma once
// The trimming of walls at stronger neighbouring bodies: walls of every type
// but elevator-shaft walls (308) are to end at the outlines of shaft walls,
// and walls of the types other than 302, 303 and 308 at the outlines of
// concrete walls, both those already in the drawing and the new ones of
// this run. The column outlines are read too, but change no wall.
//
// Not built yet: nothing is loaded (every loading and adding operation
// returns 0) and the trims leave the walls as they are.

#include "suite/BaseClassLib/KxArray.h"

class CEquidistantData;

class CWallPillarCal {
public:
    CWallPillarCal() = default;
    CWallPillarCal(const CWallPillarCal&) = delete;
    CWallPillarCal& operator=(const CWallPillarCal&) = delete;
    virtual ~CWallPillarCal() = default;

    // The column outlines of the drawing; their number.
    int LoadColumns();
    void TrimAtColumns(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                       double extendLength);
    // The outlines of the drawing's walls of codes 302 and 303 (concrete) or
    // 308 (shaft); their number.
    int LoadConcreteWalls();
    int LoadShaftWalls();
    // The outlines of new pieces of those types; the number added.
    int AddConcreteWalls(const KxArray<CEquidistantData*>& linePairs,
                         const KxArray<CEquidistantData*>& arcPairs);
    int AddShaftWalls(const KxArray<CEquidistantData*>& linePairs,
                      const KxArray<CEquidistantData*>& arcPairs);
    void TrimAtConcreteWalls(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                             double extendLength);
    void TrimAtShaftWalls(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                          double extendLength);
};
