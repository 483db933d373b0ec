#pragma once
// The records of one door, window and hole run: the walls the drawing holds,
// the opening candidates found on them, the labels that name openings, and
// the shaped (corner) windows made of two windows. Each array of a run owns
// its records; a record owns its curves and texts.

#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "gateway/RegMemberInfo.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbPolyline;
class AcDbText;

// A door or window label: a text that names an opening, by a registered
// type or by the door and window identifiers.
struct DoorWinLabel {
    enum Kind : unsigned { kDoor = 1, kWindow = 2 };

    DoorWinLabel() = default;
    DoorWinLabel(const DoorWinLabel&) = delete;
    DoorWinLabel& operator=(const DoorWinLabel&) = delete;
    ~DoorWinLabel();

    unsigned m_nKind = 0;
    // Empty (0, 0, "", 0, 0) for a label found by an identifier only.
    CRegMemberInfo::GJInfo m_info;
    AcDbText* m_pText = nullptr; // owned
    // The type's component id is used as it is.
    bool m_bRegistered = false;
    bool m_bUsed = false;
    // The text of identifier labels and of the labels named by size.
    CString m_strRaw;
};

// A wall entity of the drawing, read once per run.
struct DoorWinWall {
    enum Kind { kStraight = 1, kArc = 2 };

    DoorWinWall() = default;
    DoorWinWall(const DoorWinWall&) = delete;
    DoorWinWall& operator=(const DoorWinWall&) = delete;
    ~DoorWinWall();

    // The axis of the wall from its begin point to its end point with its
    // bulge (arcs counter-clockwise about +Z, angles from +X), its outline
    // reaching the full thickness to each side, and that outline's box.
    void Set(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge, double thickness);
    const AcGeCurve3d* Centre() const;

    AcDbObjectId m_id;
    double m_dThickness = 0;
    int m_nKind = kStraight;
    AcGeLineSeg3d* m_pLine = nullptr; // owned, straight walls
    AcGeCircArc3d* m_pArc = nullptr;  // owned, arc walls
    AcDbPolyline* m_pOutline = nullptr;
    AcDbExtents m_extents;
    bool m_bHasExtents = false;
};

// An opening on a wall: its stretch of the wall's axis.
struct DoorWinCandidate {
    DoorWinCandidate() = default;
    DoorWinCandidate(const DoorWinCandidate&) = delete;
    DoorWinCandidate& operator=(const DoorWinCandidate&) = delete;
    ~DoorWinCandidate();

    bool IsLine() const { return m_pCurve && m_pCurve->type() == AcGe::kLineSeg3d; }
    AcGeLineSeg3d* Line() const { return IsLine() ? static_cast<AcGeLineSeg3d*>(m_pCurve) : nullptr; }
    AcGeCircArc3d* Arc() const {
        return m_pCurve && m_pCurve->type() == AcGe::kCircArc3d ? static_cast<AcGeCircArc3d*>(m_pCurve)
                                                                : nullptr;
    }
    // The curve's length, stored as the width.
    double CalcWidth();
    // The width, computed first when it is not yet.
    double Width() { return m_dWidth < 0 ? CalcWidth() : m_dWidth; }
    // The curve as a box (for the indexes).
    AcDbExtents Box() const;
    // Replaces the curve (the candidate owns the new one) and recomputes the width.
    void SetCurve(AcGeCurve3d* curve);

    DoorWinLabel* m_pLabel = nullptr; // not owned
    DoorWinWall* m_pWall = nullptr;   // not owned
    AcGeCurve3d* m_pCurve = nullptr;  // owned
    AcDbPolyline* m_pOutline = nullptr;
    AcGeVector3d m_direction{0, 0, 0};
    double m_dWidth = -1;
};

// A window across two walls at a corner.
struct DiffWinCandidate {
    DiffWinCandidate() = default;
    DiffWinCandidate(const DiffWinCandidate&) = delete;
    DiffWinCandidate& operator=(const DiffWinCandidate&) = delete;
    ~DiffWinCandidate() { m_arrCurves.DeleteAll(); }

    DoorWinLabel* m_pLabel = nullptr;
    KxArray<DoorWinWall*> m_arrWalls;  // not owned
    KxArray<AcGeCurve3d*> m_arrCurves; // owned, in the order of the walls
    double m_dLength = -1;
};

using DoorWinWallArray = KxArray<DoorWinWall*>;
using DoorWinCandArray = KxArray<DoorWinCandidate*>;
using DoorWinLabelArray = KxArray<DoorWinLabel*>;
using DiffWinArray = KxArray<DiffWinCandidate*>;

namespace kx::openings {

inline constexpr double kHalfPi = 1.57079632679489661923;
inline constexpr double kTwoPi = 6.28318530717958647692;

// The box of a curve of the plan (lines and arcs).
AcDbExtents BoxOf(const AcGeCurve3d& curve);
// A line's or an arc's length.
double LengthOf(const AcGeCurve3d& curve);
// The direction of p - c in the plan, in [0, 2pi).
double AngleOf(const AcGePoint3d& c, const AcGePoint3d& p);
// The extreme points of the four ends along the first segment's main axis:
// the segment spanning both.
AcGeLineSeg3d SpanOf(const AcGeLineSeg3d& a, const AcGeLineSeg3d& b);

} // namespace kx::openings
