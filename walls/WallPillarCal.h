#pragma once
// The trimming of walls at stronger neighbouring bodies: walls of every type
// but lift-shaft walls (308) end at the outlines of shaft walls, and walls
// of the types other than 302, 303 and 308 at the outlines of concrete
// walls (302, 303); the outlines are those of the walls the drawing already
// holds and those of the new pieces of this run.
//
// A straight piece whose end stops short of an outline within the extension
// length is extended to its near face; one that runs into an outline is
// cut back to the face it enters by; one that an outline crosses in its
// middle is cut around it into pieces of the same width; one lying wholly
// inside an outline is removed, and so is one shorter than 1. An arc piece
// is extended over what lies just beyond its ends (its crossings within its
// span are not used). Columns change no wall, so they are not read.

#include "db/AcDbExtents.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbPolyline;
class CEquidistantData;

class CWallPillarCal {
public:
    CWallPillarCal() = default;
    CWallPillarCal(const CWallPillarCal&) = delete;
    CWallPillarCal& operator=(const CWallPillarCal&) = delete;
    virtual ~CWallPillarCal();

    // The column outlines of the drawing: none are read (they would change
    // no wall); the set is emptied and 0 returned.
    int LoadColumns();
    // Leaves the walls as they are.
    void TrimAtColumns(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                       double extendLength);
    // The outlines of the drawing's walls of codes 302 and 303 (concrete) or
    // 308 (shaft), in place of what the set held; their number.
    int LoadConcreteWalls();
    int LoadShaftWalls();
    // The outlines of new pieces of those types (each centre widened by half
    // its width on both sides) added to the set; the number added.
    int AddConcreteWalls(const KxArray<CEquidistantData*>& linePairs,
                         const KxArray<CEquidistantData*>& arcPairs);
    int AddShaftWalls(const KxArray<CEquidistantData*>& linePairs,
                      const KxArray<CEquidistantData*>& arcPairs);
    // Extends, trims and cuts the pieces at the set's outlines (nothing
    // happens with an empty set); new pieces are appended to the lists.
    void TrimAtConcreteWalls(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                             double extendLength);
    void TrimAtShaftWalls(KxArray<CEquidistantData*>& linePairs, KxArray<CEquidistantData*>& arcPairs,
                          double extendLength);

    // Closed outlines with their boxes, index-parallel, owned.
    struct ObstacleSet {
        KxArray<AcDbPolyline*> outlines;
        KxArray<AcDbExtents*> boxes;
        void Release();
        int Add(const KxArray<CEquidistantData*>& linePairs, const KxArray<CEquidistantData*>& arcPairs);
    };

private:
    ObstacleSet m_columns, m_concrete, m_shaft;
};
