#pragma once
// Window candidates from window symbols: two or more lines parallel to a
// straight wall within its thickness of the axis, or two or more arcs
// concentric with an arc wall. The pieces are carried onto the wall's axis
// and united; each united piece is a candidate. A line belongs to the
// nearest straight wall that takes it (the earlier one at equal distances),
// an arc to the first arc wall that takes it.

#include "walls/openings/DoorWinData.h"

class CWindowsRecognise {
public:
    virtual ~CWindowsRecognise() = default;

    // Stored for the callers; the finder applies none of them.
    static void SetTolerance(double maxDistance, double minLength, double maxLength);
    // Appends the candidates of straight walls, then those of arc walls, and
    // returns how many; the curves and walls stay the caller's.
    static int Recognise(DoorWinCandArray& out, const KxArray<AcGeLineSeg3d*>& lines,
                         const KxArray<AcGeCircArc3d*>& arcs, const DoorWinWallArray& walls);

    // Unites arcs of one centre by their angles (the collection is emptied of
    // what it absorbs); appends the united arcs to out.
    static void UniteArcsByAngle(KxArray<AcGeCircArc3d*>& arcs, KxArray<AcGeCircArc3d*>& out);

    static double s_dMaxDistance;
    static double s_dMinLength;
    static double s_dMaxLength;
    static constexpr double kAngleTol = 0.04;
};
