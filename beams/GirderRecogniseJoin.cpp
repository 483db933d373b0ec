// The joining of beam ends: every beam's centre lengthened at both ends is
// a probe; the crossings of two probes move the ends that lie near them.
// Pairs of beams are visited in index order (i < j) as a plain scan would,
// but only those whose probe boxes meet, which an R-tree gives.
#include "beams/GirderRecognise.h"

#include "geometry/BoxIndex.h"
#include "services/RecigniseManage.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double k2Pi = 2 * std::numbers::pi;
// An arc's probe reaches at most this angle beyond each end.
constexpr double kMaxArcProbe = 0.08726646259971647; // 5 degrees
// A crossing on a beam's own centre cuts it back when it lies this much
// beyond half the width from the end, or closer.
constexpr double kCutBackReach = 20.0;

double Wrap(double angle) {
    angle = std::fmod(angle, k2Pi);
    return angle < 0 ? angle + k2Pi : angle;
}

struct Probe {
    bool arc = false;
    bool valid = false;
    AcGeLineSeg3d line;
    AcGeCircArc3d circle;
    AcDbExtents box;
    AcGePoint3d start, end;
    double bestStart = 0, bestEnd = 0;
    AcGePoint3d newStart, newEnd;
};

Probe MakeProbe(const GirderData* beam, double x) {
    Probe p;
    if (beam->m_pLine) {
        const AcGeLineSeg3d& c = beam->m_pLine->m_CenterLine;
        p.start = c.startPoint();
        p.end = c.endPoint();
        AcGeVector3d dir = p.end - p.start;
        dir = dir.isZeroLength() ? AcGeVector3d() : dir.normal() * x;
        p.line.set(p.start - dir, p.end + dir);
        p.box.addPoint(p.line.startPoint());
        p.box.addPoint(p.line.endPoint());
        p.valid = true;
    } else if (beam->m_pArc) {
        const AcGeCircArc3d& a = beam->m_pArc->m_CenterArc;
        p.arc = true;
        p.start = a.startPoint();
        p.end = a.endPoint();
        p.circle = a;
        if (a.radius() > 0) {
            const double e = std::min(x / a.radius(), kMaxArcProbe);
            double sweep = a.endAng() - a.startAng();
            if (sweep < 0)
                sweep += k2Pi;
            // An arc that almost closes is probed as it is.
            if (sweep < k2Pi - 2 * e)
                p.circle.setAngles(Wrap(a.startAng() - e), Wrap(a.endAng() + e));
        }
        p.box = CGeoBasicCalc::GetArcExtents(p.circle);
        p.valid = true;
    }
    p.bestStart = p.bestEnd = x + 1;
    return p;
}

// The crossings of two bounded probes; false when they cannot be had.
bool Crossings(const Probe& a, const Probe& b, const AcGeTol& tol, std::vector<AcGePoint3d>& out) {
    out.clear();
    AcGePoint3d p1, p2;
    int count = 0;
    bool ok = false;
    if (!a.arc && !b.arc) {
        ok = a.line.intersectWith(b.line, p1, tol);
        count = ok ? 1 : 0;
    } else if (a.arc && b.arc) {
        ok = a.circle.intersectWith(b.circle, count, p1, p2, tol);
    } else {
        const Probe& arc = a.arc ? a : b;
        const Probe& line = a.arc ? b : a;
        ok = arc.circle.intersectWith(line.line, count, p1, p2, tol);
    }
    if (!ok)
        return false;
    if (count > 0)
        out.push_back(p1);
    if (count > 1)
        out.push_back(p2);
    return true;
}

void Weigh(Probe& probe, const GirderData* beam, const AcGePoint3d& p, const AcGeTol& tol) {
    const double ds = p.distanceTo(probe.start), de = p.distanceTo(probe.end);
    const AcGeCurve3d* own = beam->GetCenterCurve();
    const bool on = own && own->isOn(p, tol);
    const double cutBack = beam->GetPairWidth() / 2.0 + kCutBackReach;
    if (de > ds) {
        if (ds < probe.bestStart && (!on || ds < cutBack)) {
            probe.bestStart = ds;
            probe.newStart = p;
        }
    } else if (de < probe.bestEnd && (!on || de < cutBack)) {
        probe.bestEnd = de;
        probe.newEnd = p;
    }
}

} // namespace

void CGirderRecognise::AdjustAllGirderCenterPoint(KxArray<GirderData*>& beams, double extendLen) {
    const int n = beams.length();
    if (n < 2)
        return;
    const AcGeTol tol = CRecigniseManage::Instance()->GetAcGeTol();
    std::vector<Probe> probes;
    probes.reserve(n);
    std::vector<AcDbExtents> boxes;
    for (const GirderData* beam : beams) {
        probes.push_back(MakeProbe(beam, extendLen));
        boxes.push_back(probes.back().valid ? probes.back().box : AcDbExtents());
    }
    const kx::BoxIndex index(boxes);
    std::vector<int> near;
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < n; ++i) {
        if (!probes[i].valid)
            continue;
        index.Near(probes[i].box, 1e-6, near);
        for (int j : near) {
            if (j <= i || !probes[j].valid ||
                CGeoBasicCalc::IsOutExtents2d(probes[i].box, probes[j].box, 0.0))
                continue;
            if (!Crossings(probes[i], probes[j], tol, points))
                continue;
            for (const AcGePoint3d& p : points) {
                Weigh(probes[i], beams[i], p, tol);
                Weigh(probes[j], beams[j], p, tol);
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        Probe& p = probes[i];
        const bool moveStart = p.bestStart < extendLen, moveEnd = p.bestEnd < extendLen;
        if (!p.valid || (!moveStart && !moveEnd))
            continue;
        const AcGePoint3d start = moveStart ? p.newStart : p.start, end = moveEnd ? p.newEnd : p.end;
        GirderData* beam = beams[i];
        if (beam->m_pLine) {
            beam->m_pLine->m_CenterLine.set(start, end);
        } else {
            AcGeCircArc3d& arc = beam->m_pArc->m_CenterArc;
            const AcGeVector3d ref = arc.refVec(), normal = arc.normal();
            const double startAngle = ref.angleTo(start - arc.center(), normal);
            const double endAngle = ref.angleTo(end - arc.center(), normal);
            arc.setAngles(startAngle, endAngle);
        }
    }
}
