// The older pipeline's joins of wall centres across window and door symbols.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeTol.h"
#include "geometry/ArcGeAction.h"
#include "walls/openings/DoorRecognise.h"

namespace {

// Lengthens wall centres over the gaps that window and door symbols fill. Unite sets the order:
// symbol lines for straight walls, symbol arcs for arc walls, then doors, then the first two steps
// again, which now meet the walls as the door step left them. The line and arc steps remove and
// delete the symbols they use from the shared arrays, so a symbol serves one wall and the door
// step works with what is left. The door step itself changes just the centres. Positions are
// compared along a line's main axis or as plan angles on an arc's circle.
constexpr double kTwoPi = 6.283185307179586;

// A segment's ends ordered along its main axis (x when it runs more in x).
struct Ordered {
    AcGePoint3d s, e;
    bool byX = true;
    double Along(const AcGePoint3d& p) const { return byX ? p.x : p.y; }
};

// A segment from (900, 100) to (0, 0) runs more in x and comes back with (0, 0) first, so callers
// can read a smaller Along as lying before the wall.
Ordered Order(const AcGeLineSeg3d& seg) {
    Ordered o{seg.startPoint(), seg.endPoint(), true};
    o.byX = std::fabs(o.s.x - o.e.x) > std::fabs(o.s.y - o.e.y);
    if (o.Along(o.s) > o.Along(o.e))
        std::swap(o.s, o.e);
    return o;
}

// Whether the point's perpendicular foot lies on the bounded segment.
bool FootOn(const AcGeLineSeg3d& seg, const AcGePoint3d& p) {
    const AcGeVector3d d = seg.endPoint() - seg.startPoint();
    const double len2 = d.dotProduct(d);
    if (!(len2 > 0))
        return false;
    // The foot's share of the segment, 0 at its start and 1 at its end, both counted as on it. The
    // test above keeps a segment of no length out of the division.
    const double t = (p - seg.startPoint()).dotProduct(d) / len2;
    return t >= 0.0 && t <= 1.0;
}

template <class T>
void RemoveAndDelete(KxArray<T*>& from, const std::vector<T*>& gone) {
    // Callers collect the items first and remove them afterwards, because removing while they walk
    // the same array would shift it under their loop.
    for (T* item : gone) {
        from.remove(item);
        delete item;
    }
}

double PlanAngle(const AcGePoint3d& c, const AcGePoint3d& p) {
    double a = std::atan2(p.y - c.y, p.x - c.x);
    return a < 0 ? a + kTwoPi : a;
}

// The arc's span as the joins read it: start, end past it.
void Span(const AcGeCircArc3d& arc, double& a0, double& a1) {
    CArcGeAction::GetSpan(&arc, a0, a1);
    // An arc over the zero direction, read as 350 and 10 degrees, becomes 350 and 370, so that a1
    // - a0 is the sweep.
    if (a1 < a0)
        a1 += kTwoPi;
}

void SetSpan(AcGeCircArc3d& arc, double a0, double a1) {
    // A span grown to a full turn or more is held to exactly one circle.
    if (a1 - a0 >= kTwoPi) {
        a0 = 0;
        a1 = kTwoPi;
    }
    while (a0 >= kTwoPi) {
        a0 -= kTwoPi;
        a1 -= kTwoPi;
    }
    // Both angles shift by the same turn, so the sweep survives: -10 to 30 degrees becomes 350 to
    // 390.
    while (a0 < 0) {
        a0 += kTwoPi;
        a1 += kTwoPi;
    }
    // With the normal up and the x axis as reference, the angles given are plan angles, whichever
    // way the arc's normal pointed before.
    arc = AcGeCircArc3d(arc.center(), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, arc.radius(), a0, a1);
}

} // namespace

void CWallDWHUnite::Unite(KxArray<DistLine*>& lines, KxArray<DistArc*>& arcs, KxArray<AcGeLineSeg3d*>& segs,
                          KxArray<AcGeCircArc3d*>& openingArcs) {
    UniteLineByDW(lines, segs);
    UniteArcByDW(arcs, openingArcs);
    UniteByDoor(lines, arcs, segs, openingArcs);
    UniteLineByDW(lines, segs);
    UniteArcByDW(arcs, openingArcs);
}

void CWallDWHUnite::UniteLineByDW(KxArray<DistLine*>& lines, KxArray<AcGeLineSeg3d*>& segs) {
    if (lines.isEmpty() || segs.isEmpty())
        return;
    const AcGeTol tol(5.0, 0.5);
    const int count = lines.length();
    for (int i = 0; i < count; ++i) {
        // The same wall is tried again after it grows, since its new end may come within one width
        // of symbols that were too far off. A repeat follows the removal of at least two symbols,
        // so the loop ends.
        for (bool again = true; again;) {
            again = false;
            AcGeLineSeg3d& centre = lines[i]->m_CenterLine;
            const Ordered o = Order(centre);
            const AcGeLine3d through(o.s, o.e);
            AcGePoint3d newStart = o.s, newEnd = o.e;
            const double width = lines[i]->m_nWidth;
            // The two ends are counted apart: one symbol line at each end does not make a pair.
            std::vector<AcGeLineSeg3d*> before, after;
            for (AcGeLineSeg3d* g : segs) {
                // The distance is taken to the bounded centre, so a symbol must come within one
                // wall width of the wall itself. A symbol line that covers both wall ends is
                // passed over.
                if (!centre.isParallelTo(*g, tol) || centre.distanceTo(*g) > width ||
                    (FootOn(*g, o.s) && FootOn(*g, o.e)))
                    continue;
                AcGePoint3d p1 = through.closestPointTo(g->startPoint()),
                            p2 = through.closestPointTo(g->endPoint());
                if (o.Along(p1) > o.Along(p2))
                    std::swap(p1, p2);
                if (o.Along(p1) < o.Along(o.s)) {
                    before.push_back(g);
                    if (o.Along(p1) < o.Along(newStart))
                        newStart = p1;
                } else if (o.Along(p2) > o.Along(o.e)) {
                    after.push_back(g);
                    if (o.Along(p2) > o.Along(newEnd))
                        newEnd = p2;
                }
            }
            // One line is no window: its symbol has at least two.
            if (before.size() > 1) {
                // For a centre from 0 to 1000 and two symbol lines from -900 to 0, newStart is
                // -900 and the centre becomes -900 to 1000. A single line would stay in segs for
                // another wall.
                RemoveAndDelete(segs, before);
                centre.set(newStart, o.e);
                again = true;
            }
            if (after.size() > 1) {
                RemoveAndDelete(segs, after);
                centre.set(centre.startPoint(), newEnd);
                again = true;
            }
            // Fewer than two symbols can give no later wall a pair, so the whole step stops.
            if (again && segs.length() < 2)
                return;
        }
    }
}

void CWallDWHUnite::UniteArcByDW(KxArray<DistArc*>& arcs, KxArray<AcGeCircArc3d*>& openingArcs) {
    if (arcs.isEmpty() || openingArcs.isEmpty())
        return;
    const AcGeTol tol(5.0, 0.5);
    for (int i = 0; i < arcs.length(); ++i) {
        for (bool again = true; again;) {
            again = false;
            AcGeCircArc3d& wall = arcs[i]->m_CenterArc;
            if (!(wall.radius() > 0))
                break;
            double a0 = 0, a1 = 0;
            Span(wall, a0, a1);
            // The gap is 10 drawing units along the arc as an angle: 0.005 at radius 2000.
            const double h = arcs[i]->m_nWidth / 2.0, gap = 10.0 / wall.radius();
            std::vector<AcGeCircArc3d*> used;
            for (AcGeCircArc3d* o : openingArcs) {
                if (!o->center().isEqualTo(wall.center(), tol) || std::fabs(o->radius() - wall.radius()) > h)
                    continue;
                double b0 = 0, b1 = 0;
                Span(*o, b0, b1);
                if (CArcGeAction::IsUnited(a0, a1, b0, b1, gap))
                    used.push_back(o);
            }
            // The wall takes a0 and a1 as the loop left them. With fewer than two symbols they are
            // dropped, the wall keeps its arc and the symbol stays in the array.
            if (used.size() > 1) {
                SetSpan(wall, a0, a1);
                RemoveAndDelete(openingArcs, used);
                again = openingArcs.length() >= 2;
            }
        }
        if (openingArcs.length() < 2)
            return;
    }
}

void CWallDWHUnite::UniteByDoor(KxArray<DistLine*>& lines, KxArray<DistArc*>& arcs,
                                const KxArray<AcGeLineSeg3d*>& segs,
                                const KxArray<AcGeCircArc3d*>& openingArcs) {
    if (openingArcs.isEmpty() || (lines.isEmpty() && arcs.isEmpty()))
        return;
    KxArray<DoorArcGroup*> groups;
    if (GroupDoorArcs(groups, segs, openingArcs) == 0)
        return;
    struct Wall {
        AcGePoint3d s, e;
        double reach = 0;
        bool arc = false;
        AcGeLine3d line;
        AcGePoint3d centre;
        double radius = 0;
        // Measured to the endless line or the full circle, so a door point out in the gap beyond
        // the wall's end can still count as on the wall.
        double DistanceTo(const AcGePoint3d& p) const {
            return arc ? std::fabs(p.distanceTo(centre) - radius) : line.distanceTo(p);
        }
    };
    // Lines first, then arcs, so an index below lines.length() is a line and the rest map to arcs.
    // The ends are copies taken before the first join, and later groups are matched against these
    // same ends.
    std::vector<Wall> walls;
    for (const DistLine* l : lines) {
        Wall w;
        w.s = l->m_CenterLine.startPoint();
        w.e = l->m_CenterLine.endPoint();
        w.reach = l->m_nWidth / 2.0;
        w.line = AcGeLine3d(w.s, w.e);
        walls.push_back(w);
    }
    for (const DistArc* a : arcs) {
        Wall w;
        w.s = a->m_CenterArc.startPoint();
        w.e = a->m_CenterArc.endPoint();
        // Arcs get 5 more than lines: width 200 gives a reach of 105 against 100.
        w.reach = a->m_nWidth / 2.0 + 5.0;
        w.arc = true;
        w.centre = a->m_CenterArc.center();
        w.radius = a->m_CenterArc.radius();
        walls.push_back(w);
    }
    for (const DoorArcGroup* group : groups) {
        const AcGeCircArc3d* seed = group->m_arrArcs[0];
        int best = -1;
        double bestDist = 10000.0;
        for (int k = 0; k < static_cast<int>(walls.size()); ++k) {
            const Wall& w = walls[k];
            if (!(w.DistanceTo(seed->startPoint()) <= w.reach || w.DistanceTo(seed->endPoint()) <= w.reach))
                continue;
            // One door point must be near a wall end and the other on the wall's line or circle.
            // Once m_ptA is near an end, the opposite pairing is not tried for this wall, even
            // when m_ptB fails its test.
            const double d = std::min(group->m_ptA.distanceTo(w.s), group->m_ptA.distanceTo(w.e));
            if (d < w.reach) {
                if (d < bestDist && w.DistanceTo(group->m_ptB) <= w.reach) {
                    best = k;
                    bestDist = d;
                }
                continue;
            }
            const double d2 = std::min(group->m_ptB.distanceTo(w.s), group->m_ptB.distanceTo(w.e));
            if (d2 < w.reach && d2 < bestDist && w.DistanceTo(group->m_ptA) <= w.reach) {
                best = k;
                bestDist = d2;
            }
        }
        if (best < 0)
            continue;
        AcArray<AcGePoint3d> points;
        points.append(group->m_ptA);
        points.append(group->m_ptB);
        if (best < lines.length())
            ExtendLineToPoints(lines[best]->m_CenterLine, group, points);
        else
            ExtendArcToPoints(arcs[best - lines.length()]->m_CenterArc, group, points);
    }
    // The groups are held by pointer and freed here, after their last use.
    groups.DeleteAll();
}

int CWallDWHUnite::ExtendLineToPoints(AcGeLineSeg3d& centre, const DoorArcGroup* /*group*/,
                                      const AcArray<AcGePoint3d>& points) {
    if (points.isEmpty())
        return 0;
    Ordered o = Order(centre);
    const AcGeLine3d through(o.s, o.e);
    bool startMoved = false, endMoved = false;
    for (const AcGePoint3d& p : points) {
        const AcGePoint3d foot = through.closestPointTo(p);
        if (o.Along(foot) < o.Along(o.s)) {
            o.s = foot;
            startMoved = true;
        } else if (o.Along(foot) > o.Along(o.e)) {
            o.e = foot;
            endMoved = true;
        }
    }
    // A door is joined to a wall from one end only.
    if (startMoved == endMoved)
        return 0;
    // The ends moved on a copy, so a refused join leaves the centre as it was. For a wall from 0
    // to 1000, feet at 1000 and 1900 move one end and give 0 to 1900; feet at -50 and 1900 move
    // both and change nothing.
    centre.set(o.s, o.e);
    return 1;
}

int CWallDWHUnite::ExtendArcToPoints(AcGeCircArc3d& centre, const DoorArcGroup* /*group*/,
                                     const AcArray<AcGePoint3d>& points) {
    if (points.isEmpty())
        return 0;
    double a0 = 0, a1 = 0;
    Span(centre, a0, a1);
    std::vector<AcGePoint3d> left(points.begin(), points.end());
    for (std::size_t k = 0; k < left.size();) {
        const double a = PlanAngle(centre.center(), left[k]);
        bool changed = false;
        if (a > a0) {
            if (!(a < a1)) {
                a1 = a;
                changed = true;
            }
        } else if (std::fabs(a + kTwoPi - a1) > a0 - a) {
            // The point is nearer the start going backwards than the end going forwards: for an
            // arc of 100 to 200 degrees and a point at 90, the distances are 10 and 250, so the
            // start moves to 90.
            a0 = a;
            changed = true;
        } else if (a + kTwoPi > a1) {
            // For an arc of 300 to 350 degrees and a point at 5, the end is 15 away and the start
            // 295, so the end becomes 365. A point inside a span that passes 360 fits neither
            // branch and changes nothing.
            a1 = a + kTwoPi;
            changed = true;
        }
        if (changed) {
            left.erase(left.begin() + static_cast<long>(k));
            // The moved span changes how the remaining points compare, so they are tested from the
            // first again; a move uses up one point, which bounds the loop.
            k = 0;
        } else {
            ++k;
        }
    }
    // The result is 1 even when no point moved the span; 0 means that there were no points.
    SetSpan(centre, a0, a1);
    return 1;
}
