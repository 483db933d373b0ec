#include "walls/openings/WindowsRecognise.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/ArcGeAction.h"
#include "geometry/BoxIndex.h"
#include "geometry/LineGeAction.h"
#include "services/RecigniseManage.h"

double CWindowsRecognise::s_dMaxDistance = 50;
double CWindowsRecognise::s_dMinLength = 400;
double CWindowsRecognise::s_dMaxLength = 8000;

namespace {

constexpr double kMinOpening = 100.0;

std::vector<AcDbExtents> BoxesOf(const KxArray<AcGeLineSeg3d*>& lines) {
    std::vector<AcDbExtents> boxes;
    boxes.reserve(lines.length());
    for (const AcGeLineSeg3d* line : lines)
        boxes.push_back(line ? kx::openings::BoxOf(*line) : AcDbExtents());
    return boxes;
}

std::vector<AcDbExtents> BoxesOf(const KxArray<AcGeCircArc3d*>& arcs) {
    std::vector<AcDbExtents> boxes;
    boxes.reserve(arcs.length());
    for (const AcGeCircArc3d* arc : arcs)
        boxes.push_back(arc ? kx::openings::BoxOf(*arc) : AcDbExtents());
    return boxes;
}

// A symbol point carried across onto the axis along the wall's normal.
bool Carry(AcGePoint3d& out, const AcGeLineSeg3d& axis, const AcGeVector3d& normal, const AcGePoint3d& p) {
    const AcGeTol onAxis(5.0, 0.01);
    const double d = axis.distanceTo(p);
    for (const AcGePoint3d& q : {p + normal * d, p - normal * d})
        if (axis.isOn(q, onAxis)) {
            out = q;
            return true;
        }
    return false;
}

// Each line goes to the nearest straight wall that takes it (parallel, its
// axis within the thickness, both ends carried onto the axis; the earlier
// wall at equal distances), so that a window beside a close parallel wall
// keeps all its lines. Where one wall takes a line this is the order of the
// walls: each wall takes the lines no earlier wall took.
void StraightWalls(DoorWinCandArray& out, const KxArray<AcGeLineSeg3d*>& lines,
                   const DoorWinWallArray& walls) {
    if (lines.isEmpty())
        return;
    const std::vector<AcDbExtents> boxes = BoxesOf(lines);
    const kx::BoxIndex index(boxes);
    struct Taken {
        int wall = -1;
        double distance = 0;
        AcGePoint3d a, b;
    };
    std::vector<Taken> taken(lines.length());
    const AcGeTol parallel = CRecigniseManage::Instance()->GetAcGeTol();
    std::vector<int> near;
    for (int k = 0; k < walls.length(); ++k) {
        const DoorWinWall* wall = walls[k];
        if (wall->m_nKind != DoorWinWall::kStraight || !wall->m_pLine)
            continue;
        const AcGeLineSeg3d& axis = *wall->m_pLine;
        AcGeVector3d normal =
            (axis.endPoint() - axis.startPoint()).rotateBy(kx::openings::kHalfPi, AcGeVector3d::kZAxis);
        if (normal.isZeroLength())
            continue;
        normal.normalize();
        const double reach = wall->m_dThickness;
        index.Near(kx::openings::BoxOf(axis), reach, near);
        for (int i : near) {
            const AcGeLineSeg3d* line = lines[i];
            if (!line || !line->isParallelTo(axis, parallel))
                continue;
            const double d = axis.distanceTo(*line);
            if (d > reach || (taken[i].wall >= 0 && d >= taken[i].distance))
                continue;
            AcGePoint3d a, b;
            if (Carry(a, axis, normal, line->startPoint()) && Carry(b, axis, normal, line->endPoint()))
                taken[i] = {k, d, a, b};
        }
    }
    std::vector<std::vector<int>> byWall(walls.length());
    for (int i = 0; i < lines.length(); ++i)
        if (taken[i].wall >= 0)
            byWall[taken[i].wall].push_back(i);
    for (int k = 0; k < walls.length(); ++k) {
        if (byWall[k].size() < 2)
            continue;
        KxArray<AcGeLineSeg3d*> carried, united;
        for (int i : byWall[k])
            carried.append(new AcGeLineSeg3d(taken[i].a, taken[i].b));
        CLineGeAction::UniteGeLineSeg(united, carried);
        for (AcGeLineSeg3d* piece : united) {
            if (piece->length() > kMinOpening) {
                auto* candidate = new DoorWinCandidate();
                candidate->m_pWall = walls[k];
                candidate->SetCurve(piece);
                out.append(candidate);
            } else
                delete piece;
        }
        carried.DeleteAll();
    }
}

// An arc's own span as angles about its centre, counter-clockwise.
void SpanAbout(const AcGeCircArc3d& arc, double& start, double& end) {
    start = kx::openings::AngleOf(arc.center(), arc.startPoint());
    end = kx::openings::AngleOf(arc.center(), arc.endPoint());
    if (arc.normal().z < 0)
        std::swap(start, end);
}

void ArcWalls(DoorWinCandArray& out, const KxArray<AcGeCircArc3d*>& arcs, const DoorWinWallArray& walls) {
    if (arcs.isEmpty())
        return;
    const std::vector<AcDbExtents> boxes = BoxesOf(arcs);
    const kx::BoxIndex index(boxes);
    std::vector<bool> used(arcs.length(), false);
    std::vector<int> near;
    for (DoorWinWall* wall : walls) {
        if (wall->m_nKind != DoorWinWall::kArc || !wall->m_pArc)
            continue;
        const AcGeCircArc3d& axis = *wall->m_pArc;
        const double half = wall->m_dThickness / 2, twice = 2 * wall->m_dThickness;
        const double radius = axis.radius();
        const AcGePoint3d c = axis.center();
        if (radius < half)
            continue;
        index.Near(kx::openings::BoxOf(axis), twice, near);
        KxArray<AcGeCircArc3d*> collected;
        for (int i : near) {
            const AcGeCircArc3d* arc = arcs[i];
            if (used[i] || !arc || arc->center().distanceTo(c) > half ||
                std::fabs(radius - arc->radius()) > twice || axis.distanceTo(arc->startPoint()) > twice ||
                axis.distanceTo(arc->endPoint()) > twice)
                continue;
            double s, e;
            SpanAbout(*arc, s, e);
            auto* copy = new AcGeCircArc3d(axis);
            copy->setAngles(s, e);
            collected.append(copy);
            used[i] = true;
        }
        if (collected.length() >= 2) {
            KxArray<AcGeCircArc3d*> united;
            CWindowsRecognise::UniteArcsByAngle(collected, united);
            for (AcGeCircArc3d* arc : united) {
                auto* candidate = new DoorWinCandidate();
                candidate->m_pWall = wall;
                candidate->SetCurve(arc);
                out.append(candidate);
            }
        }
        collected.DeleteAll();
    }
}

// Angles with their counts; an angle within the tolerance of a listed one counts for it.
struct AngleVotes {
    std::vector<std::pair<double, int>> votes;
    void Add(double angle) {
        for (auto& [a, n] : votes)
            if (std::fabs(a - angle) < CWindowsRecognise::kAngleTol) {
                ++n;
                return;
            }
        votes.emplace_back(angle, 1);
    }
    double Most() const {
        auto best = votes.begin();
        for (auto it = votes.begin(); it != votes.end(); ++it)
            if (it->second > best->second)
                best = it;
        return best->first;
    }
};

} // namespace

void CWindowsRecognise::SetTolerance(double maxDistance, double minLength, double maxLength) {
    s_dMaxDistance = maxDistance;
    s_dMinLength = minLength;
    s_dMaxLength = maxLength;
}

int CWindowsRecognise::Recognise(DoorWinCandArray& out, const KxArray<AcGeLineSeg3d*>& lines,
                                 const KxArray<AcGeCircArc3d*>& arcs, const DoorWinWallArray& walls) {
    if (walls.isEmpty())
        return 0;
    const int before = out.length();
    StraightWalls(out, lines, walls);
    ArcWalls(out, arcs, walls);
    return out.length() - before;
}

void CWindowsRecognise::UniteArcsByAngle(KxArray<AcGeCircArc3d*>& arcs, KxArray<AcGeCircArc3d*>& out) {
    for (int i = 0; i < arcs.length(); ++i) {
        AcGeCircArc3d* first = arcs[i];
        AngleVotes starts, ends;
        starts.Add(first->startAng());
        ends.Add(first->endAng());
        for (int j = arcs.length() - 1; j > i; --j) {
            AcGeCircArc3d* other = arcs[j];
            if (!CArcGeAction::IsAngleIntersect(first, other))
                continue;
            starts.Add(other->startAng());
            ends.Add(other->endAng());
            delete other;
            arcs.removeAt(j);
        }
        if (starts.votes.size() > 1 || ends.votes.front().second > 1) {
            auto* united = new AcGeCircArc3d(*first);
            united->setAngles(starts.Most(), ends.Most());
            out.append(united);
        }
    }
}
