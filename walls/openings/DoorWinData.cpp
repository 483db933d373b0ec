/*
 * Builds the geometry of walls and opening candidates and measures it for the rest of the run. A
 * wall turns its end points and bulge into an axis, an outline and a box, while a candidate keeps
 * its width in step with the curve it owns. Both rest on the helpers at the end, which handle
 * lines and arcs in plan.
 */
#include "walls/openings/DoorWinData.h"

#include <cmath>

#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "ge/AcGeBoundBlock3d.h"
#include "geometry/LineGeAction.h"
#include "geometry/TransToPolyline.h"
#include "suite/CadBaseLib/GeEdge.h"

namespace {
constexpr double kTwoPi = 6.28318530717958647692;
}

DoorWinLabel::~DoorWinLabel() {
    delete m_pText;
}

DoorWinWall::~DoorWinWall() {
    delete m_pLine;
    delete m_pArc;
    delete m_pOutline;
}

void DoorWinWall::Set(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge, double thickness) {
    m_dThickness = thickness;
    delete m_pLine;
    delete m_pArc;
    delete m_pOutline;
    m_pLine = nullptr;
    m_pArc = nullptr;
    m_pOutline = nullptr;
    // A bulge under 0.001 either way is treated as straight, so nearly flat walls do not become
    // arcs of huge radius.
    const CGeEdge edge(begin, end, std::fabs(bulge) < 0.001 ? 0.0 : bulge);
    if (!edge.IsArc()) {
        m_nKind = kStraight;
        m_pLine = new AcGeLineSeg3d(begin, end);
        m_pOutline = CTransToPolyline::Trans(m_pLine, thickness);
    } else {
        m_nKind = kArc;
        const double start = edge.GetStartAngle(), sweep = edge.GetSweep();
        // A clockwise arc is stored from its other end so that it runs counter-clockwise: start 90
        // and sweep -90 degrees become 0 to 90.
        const double a0 = sweep > 0 ? start : start + sweep;
        m_pArc = new AcGeCircArc3d(edge.GetCenter(), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                   edge.GetRadius(), 0.0, kTwoPi);
        // fmod keeps the sign of its first argument, so two turns are added first to bring a
        // negative start into one turn. The end may pass a full turn, as in 350 to 370 degrees.
        const double from = std::fmod(a0 + 2 * kTwoPi, kTwoPi);
        m_pArc->setAngles(from, from + std::fabs(sweep));
        m_pOutline = CTransToPolyline::Trans(m_pArc, thickness);
    }
    m_bHasExtents = m_pOutline && m_pOutline->getGeomExtents(m_extents) == Acad::eOk;
    // Without a usable outline the box covers the bare axis, with no thickness.
    if (!m_bHasExtents)
        m_extents = kx::openings::BoxOf(*Centre());
    m_bHasExtents = true;
}

const AcGeCurve3d* DoorWinWall::Centre() const {
    if (m_nKind == kStraight)
        return m_pLine;
    return m_pArc;
}

DoorWinCandidate::~DoorWinCandidate() {
    delete m_pCurve;
    delete m_pOutline;
}

double DoorWinCandidate::CalcWidth() {
    // No curve gives 0 and not -1, so Width() does not compute it again.
    m_dWidth = m_pCurve ? kx::openings::LengthOf(*m_pCurve) : 0.0;
    return m_dWidth;
}

AcDbExtents DoorWinCandidate::Box() const {
    return m_pCurve ? kx::openings::BoxOf(*m_pCurve) : AcDbExtents();
}

void DoorWinCandidate::SetCurve(AcGeCurve3d* curve) {
    // Passing the curve already held keeps it and just refreshes the width, which suits a curve
    // changed in place.
    if (curve != m_pCurve)
        delete m_pCurve;
    m_pCurve = curve;
    CalcWidth();
}

namespace kx::openings {

AcDbExtents BoxOf(const AcGeCurve3d& curve) {
    const AcGeBoundBlock3d block = curve.orthoBoundBlock();
    AcDbExtents box;
    box.addPoint(block.minPoint());
    box.addPoint(block.maxPoint());
    return box;
}

double LengthOf(const AcGeCurve3d& curve) {
    if (curve.type() == AcGe::kLineSeg3d)
        return static_cast<const AcGeLineSeg3d&>(curve).length();
    if (curve.type() == AcGe::kCircArc3d) {
        const auto& arc = static_cast<const AcGeCircArc3d&>(curve);
        double sweep = arc.endAng() - arc.startAng();
        if (sweep < 0)
            sweep += kTwoPi;
        return arc.radius() * sweep;
    }
    return 0.0;
}

double AngleOf(const AcGePoint3d& c, const AcGePoint3d& p) {
    double a = std::atan2(p.y - c.y, p.x - c.x);
    if (a < 0)
        a += kTwoPi;
    return a;
}

AcGeLineSeg3d SpanOf(const AcGeLineSeg3d& a, const AcGeLineSeg3d& b) {
    const bool useX = CLineGeAction::IsUseX(a.startPoint(), a.endPoint());
    auto key = [useX](const AcGePoint3d& p) { return useX ? p.x : p.y; };
    // Both extremes start at the same point, so one comparison per end is enough. The result runs
    // towards the rising coordinate whatever the direction of a: (900,0) to (0,0) with (1000,0) to
    // (1500,0) gives (0,0) to (1500,0).
    AcGePoint3d low = a.startPoint(), high = a.startPoint();
    for (const AcGePoint3d& p : {a.endPoint(), b.startPoint(), b.endPoint()}) {
        if (key(p) < key(low))
            low = p;
        else if (key(p) > key(high))
            high = p;
    }
    return AcGeLineSeg3d(low, high);
}

} // namespace kx::openings
