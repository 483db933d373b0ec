#pragma once
// Door candidates from door symbols: a swing arc (radius 200 or more)
// chained with its leaf lines and further arcs. Each chain goes to the wall
// whose axis it lies against, and its extent, carried onto that axis,
// becomes a door candidate when it is longer than 100.

#include "ge/AcGePoint3d.h"
#include "pairs/DistArc.h"
#include "pairs/DistLine.h"
#include "walls/openings/DoorWinData.h"

// One chain of door-symbol pieces. It points into the caller's curves and
// owns none of them.
struct DoorArcGroup {
    KxArray<AcGeLineSeg3d*> m_arrLines;
    KxArray<AcGeCircArc3d*> m_arrArcs; // the seed arc first
    AcGePoint3d m_ptA;                 // the chain's two free ends
    AcGePoint3d m_ptB;
    bool m_bClosed = false;
    // The seed's ends, then every new free end as the chain grew.
    AcArray<AcGePoint3d> m_arrPoints;
    AcDbExtents m_extents;
};

class CWallDWHUnite {
public:
    virtual ~CWallDWHUnite() = default;

    static constexpr double kMinDoorRadius = 200.0;
    static constexpr double kChainGap = 5.0;
    static constexpr int kMaxChainPieces = 20;

    // Appends one new chain per door symbol (the caller deletes them before
    // the curves) and returns how many; the arrays are left as they were.
    static int GroupDoorArcs(KxArray<DoorArcGroup*>& groups, const KxArray<AcGeLineSeg3d*>& lines,
                             const KxArray<AcGeCircArc3d*>& arcs);

    // The older pipeline's joins across openings (WallOlderJoin.cpp): the
    // window joins, the door join, the window joins again. Window joins
    // delete the opening pieces they take; the door join leaves them.
    static void Unite(KxArray<DistLine*>& lines, KxArray<DistArc*>& arcs, KxArray<AcGeLineSeg3d*>& segs,
                      KxArray<AcGeCircArc3d*>& openingArcs);
    // A wall line reaches over two or more parallel opening lines beyond one
    // end, each within its width; one that spans the whole centre is no piece.
    static void UniteLineByDW(KxArray<DistLine*>& lines, KxArray<AcGeLineSeg3d*>& segs);
    // A wall arc grows over two or more concentric opening arcs (radius
    // within half the width) whose spans meet it within 10 of arc length.
    static void UniteArcByDW(KxArray<DistArc*>& arcs, KxArray<AcGeCircArc3d*>& openingArcs);
    // Each door chain stretches the nearest wall one of its free ends meets.
    static void UniteByDoor(KxArray<DistLine*>& lines, KxArray<DistArc*>& arcs,
                            const KxArray<AcGeLineSeg3d*>& segs, const KxArray<AcGeCircArc3d*>& openingArcs);
    // Stretch a centre to the points from one side only; 1 when changed.
    static int ExtendLineToPoints(AcGeLineSeg3d& centre, const DoorArcGroup* group,
                                  const AcArray<AcGePoint3d>& points);
    static int ExtendArcToPoints(AcGeCircArc3d& centre, const DoorArcGroup* group,
                                 const AcArray<AcGePoint3d>& points);
};

class CDoorRecognise {
public:
    virtual ~CDoorRecognise() = default;

    // Candidates on one wall no farther apart than maxDistance are united;
    // the lengths are kept for the callers and not applied.
    static void SetTolerance(double maxDistance, double minLength, double maxLength);
    // Appends the door candidates of the symbols among the curves to out and
    // returns how many; the curves and walls stay the caller's.
    static int Recognise(DoorWinCandArray& out, const KxArray<AcGeLineSeg3d*>& lines,
                         const KxArray<AcGeCircArc3d*>& arcs, const DoorWinWallArray& walls);

    // Unites candidates on one wall whose curves lie within maxDistance: each
    // absorbs at most the first such later one. Lines become the span of
    // both, arcs the union of both spans.
    static void UniteCandidates(DoorWinCandArray& candidates, double maxDistance);

    static double s_dMaxDistance;
    static double s_dMinLength;
    static double s_dMaxLength;
    static constexpr double kWallTol = 5.0;
};
