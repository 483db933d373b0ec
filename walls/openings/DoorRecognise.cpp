/*
 * Finds door openings from the arcs and lines of door symbols and places them on known walls.
 * GroupDoorArcs joins pieces that meet end to end into chains, FindWall looks for the wall a chain
 * lies against, and OnStraightWall or OnArcWall turns the chain into a span along that wall's
 * axis. UniteCandidates then merges spans on the same wall that lie close together. The chains are
 * temporary and freed in Recognise, while the candidates pass to the caller and keep pointers to
 * the walls, which must outlive them.
 */
#include "walls/openings/DoorRecognise.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "geometry/ArcGeAction.h"
#include "geometry/BoxIndex.h"
#include "geometry/GeoCompute.h"

// The largest gap between two candidates on one wall at which Recognise still merges them.
double CDoorRecognise::s_dMaxDistance = 50;
double CDoorRecognise::s_dMinLength = 400;
double CDoorRecognise::s_dMaxLength = 8000;

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
// An opening must be wider than this; exactly 100 is refused.
constexpr double kMinOpening = 100.0;

// A box without size around one point, the form in which BoxIndex takes piece ends and queries.
AcDbExtents PointBox(const AcGePoint3d& p) {
    AcDbExtents box;
    box.addPoint(p);
    return box;
}

} // namespace

// Grows a chain from each unused arc by attaching pieces at its two free ends, and returns how
// many groups were added. The groups are allocated here and must be deleted by the caller; their
// arcs and lines are the caller's own objects, not copies.
int CWallDWHUnite::GroupDoorArcs(KxArray<DoorArcGroup*>& groups, const KxArray<AcGeLineSeg3d*>& lines,
                                 const KxArray<AcGeCircArc3d*>& arcs) {
    // A chain starts from an arc, so lines alone can never give a group.
    if (arcs.isEmpty())
        return 0;
    // One of line and arc is set, the other is null; s and e are the end points in the piece's own
    // direction.
    struct Piece {
        AcGeLineSeg3d* line;
        AcGeCircArc3d* arc;
        AcGePoint3d s, e;
        bool taken = false;
    };
    // Arcs first, then lines, as one list; its ends in an index.
    std::vector<Piece> pieces;
    // Null entries and arcs with too small a radius are left out, so they can neither start a
    // chain nor extend one.
    for (AcGeCircArc3d* arc : arcs)
        if (arc && arc->radius() >= kMinDoorRadius)
            pieces.push_back({nullptr, arc, arc->startPoint(), arc->endPoint()});
    // Arcs fill the list up to this index; the seed loop stops here so that no line starts a
    // chain.
    const int arcCount = static_cast<int>(pieces.size());
    for (AcGeLineSeg3d* line : lines)
        if (line)
            pieces.push_back({line, nullptr, line->startPoint(), line->endPoint()});
    std::vector<AcDbExtents> ends;
    // Piece j has its start at 2j and its end at 2j + 1, so halving an index gives back the piece:
    // 6 and 7 both lead to piece 3.
    ends.reserve(pieces.size() * 2);
    for (const Piece& p : pieces) {
        ends.push_back(PointBox(p.s));
        ends.push_back(PointBox(p.e));
    }
    kx::BoxIndex index(ends);
    // Removes both ends from the index, so that a piece joins one chain at most and later queries
    // do not return it.
    auto take = [&](int j) {
        pieces[j].taken = true;
        index.Remove(ends[2 * j], 2 * j);
        index.Remove(ends[2 * j + 1], 2 * j + 1);
    };
    auto near = [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < kChainGap; };

    int count = 0;
    std::vector<int> found, more;
    for (int seed = 0; seed < arcCount; ++seed) {
        if (pieces[seed].taken)
            continue;
        auto* group = new DoorArcGroup();
        group->m_arrArcs.append(pieces[seed].arc);
        group->m_ptA = pieces[seed].s;
        group->m_ptB = pieces[seed].e;
        for (const AcGePoint3d& p : {pieces[seed].s, pieces[seed].e}) {
            group->m_arrPoints.append(p);
            group->m_extents.addPoint(p);
        }
        take(seed);
        // Each round takes one piece out of the index, so the loop must end.
        for (;;) {
            // The first piece in list order with an end at a free end of the chain.
            index.Near(PointBox(group->m_ptA), kChainGap, found);
            index.Near(PointBox(group->m_ptB), kChainGap, more);
            found.insert(found.end(), more.begin(), more.end());
            // A short piece can be found by both of its ends, or near both free ends, so the
            // indices are reduced to pieces, sorted and made unique. The sorting also makes the
            // choice follow list order.
            for (int& item : found)
                item /= 2;
            std::sort(found.begin(), found.end());
            found.erase(std::unique(found.begin(), found.end()), found.end());
            int match = -1, rule = 0;
            for (int j : found) {
                const Piece& p = pieces[j];
                // Tests the true distance and records which ends meet: 1 and 2 extend the chain at
                // A, 3 and 4 at B; odd means the piece's start, even its end.
                rule = near(group->m_ptA, p.s)   ? 1
                       : near(group->m_ptA, p.e) ? 2
                       : near(group->m_ptB, p.s) ? 3
                       : near(group->m_ptB, p.e) ? 4
                                                 : 0;
                if (rule) {
                    match = j;
                    break;
                }
            }
            if (match < 0)
                break;
            const Piece& p = pieces[match];
            AcGePoint3d& end = rule <= 2 ? group->m_ptA : group->m_ptB;
            const AcGePoint3d& other = rule <= 2 ? group->m_ptB : group->m_ptA;
            // The chain moves on to the far end of the piece: if its start touched the chain, the
            // new free end is its end, and the other way round.
            const AcGePoint3d next = (rule == 1 || rule == 3) ? p.e : p.s;
            end = next;
            // Reaching the other free end closes the chain. The point is practically there
            // already, so it is not added a second time.
            if (near(next, other))
                group->m_bClosed = true;
            else {
                group->m_arrPoints.append(next);
                group->m_extents.addPoint(next);
            }
            if (p.arc)
                group->m_arrArcs.append(p.arc);
            else
                group->m_arrLines.append(p.line);
            take(match);
        }
        const int nArcs = group->m_arrArcs.length(), nLines = group->m_arrLines.length();
        // A lone arc is no door symbol; it takes a second arc or at least one line. A chain is
        // dropped as clutter only when both its arcs and its lines reach the limit, so many lines
        // with few arcs still pass.
        const bool symbol = nArcs > 1 || nLines >= 1;
        const bool clutter = nArcs >= kMaxChainPieces && nLines >= kMaxChainPieces;
        if (symbol && !clutter) {
            groups.append(group);
            ++count;
        } else
            delete group;
    }
    return count;
}

// These values are static, so a change holds for later recognitions too, not for one object.
void CDoorRecognise::SetTolerance(double maxDistance, double minLength, double maxLength) {
    s_dMaxDistance = maxDistance;
    s_dMinLength = minLength;
    s_dMaxLength = maxLength;
}

namespace {

// The wall a chain lies against, or null; may move the chain's ends onto
// the leaf of a closed symbol.
DoorWinWall* FindWall(DoorArcGroup& chain, const DoorWinWallArray& walls, const kx::BoxIndex& index,
                      double maxReach, std::vector<int>& near) {
    const AcGeTol parallel(CDoorRecognise::kWallTol, 0.01);
    DoorWinWall* best = nullptr;
    double bestDist = 100000.0;
    // maxReach is the largest reach among all walls, so the query cannot miss a thick wall; the
    // test with the wall's own reach below narrows the result.
    index.Near(chain.m_extents, maxReach, near);
    for (int k : near) {
        DoorWinWall* wall = walls[k];
        const AcGeCurve3d* centre = wall->Centre();
        if (!centre)
            continue;
        const double reach =
            std::max(CDoorRecognise::kWallTol, wall->m_dThickness / 2 + CDoorRecognise::kWallTol);
        if (CGeoCompute::IsOutExtent(chain.m_extents, wall->m_extents, reach))
            continue;
        // Distances are taken from the centre line, so half the thickness leads to the wall face.
        // A 240 wall allows 120 plus the tolerance.
        const double limit = wall->m_dThickness / 2 + CDoorRecognise::kWallTol;
        // One point within the limit and closer than the best so far is enough for a wall to take
        // the lead; its remaining points are then skipped.
        for (const AcGePoint3d& p : chain.m_arrPoints) {
            const double d = centre->distanceTo(p);
            if (d <= limit && d < bestDist) {
                best = wall;
                bestDist = d;
                break;
            }
        }
        // An open chain is judged by distance alone. The free ends of a closed one have met and
        // span nothing, so below they are moved onto the piece that runs along the wall.
        if (!chain.m_bClosed)
            continue;
        if (wall->m_nKind == DoorWinWall::kStraight) {
            for (const AcGeLineSeg3d* leaf : chain.m_arrLines)
                if (leaf->isParallelTo(*wall->m_pLine, parallel) &&
                    wall->m_pLine->distanceTo(leaf->startPoint()) <= limit) {
                    chain.m_ptA = leaf->startPoint();
                    chain.m_ptB = leaf->endPoint();
                    return wall;
                }
        } else {
            // On a curved wall the matching piece is an arc about nearly the same centre, with a
            // radius that keeps it within the wall.
            for (const AcGeCircArc3d* arc : chain.m_arrArcs)
                if (arc->center().distanceTo(wall->m_pArc->center()) <= CDoorRecognise::kWallTol &&
                    std::fabs(arc->radius() - wall->m_pArc->radius()) <= limit) {
                    chain.m_ptA = arc->startPoint();
                    chain.m_ptB = arc->endPoint();
                    return wall;
                }
        }
    }
    return best;
}

DoorWinCandidate* OnStraightWall(DoorArcGroup& chain, DoorWinWall* wall) {
    const AcGeLineSeg3d& axis = *wall->m_pLine;
    const AcGeVector3d d = axis.endPoint() - axis.startPoint();
    // Points are ordered by the coordinate in which the axis runs further: an axis from (0,0) to
    // (100,3000) compares y. This avoids equal keys on a vertical wall.
    const bool byY = std::fabs(d.y) > std::fabs(d.x);
    auto key = [byY](const AcGePoint3d& p) { return byY ? p.y : p.x; };
    AcGePoint3d low = chain.m_ptA, high = chain.m_ptA;
    auto consider = [&](const AcGePoint3d& p) {
        if (key(p) < key(low))
            low = p;
        if (key(p) > key(high))
            high = p;
    };
    consider(chain.m_ptB);
    // Takes in every chain point, since the widest extent along the wall need not lie at the free
    // ends.
    for (const AcGePoint3d& p : chain.m_arrPoints)
        consider(p);
    chain.m_ptA = low;
    chain.m_ptB = high;
    AcGePoint3d from, to;
    // The opening is measured on the wall axis, not on the symbol. Extremes at x 1000 and 1900
    // beside a horizontal wall give a span of 900.
    if (!CGeoCompute::CetProjection(from, &axis, low) || !CGeoCompute::CetProjection(to, &axis, high))
        return nullptr;
    if (from.distanceTo(to) <= kMinOpening)
        return nullptr;
    auto* candidate = new DoorWinCandidate();
    candidate->m_pWall = wall;
    candidate->SetCurve(new AcGeLineSeg3d(from, to));
    if (candidate->m_dWidth > kMinOpening)
        return candidate;
    delete candidate;
    return nullptr;
}

DoorWinCandidate* OnArcWall(const DoorArcGroup& chain, DoorWinWall* wall) {
    const AcGeCircArc3d& axis = *wall->m_pArc;
    const AcGePoint3d c = axis.center();
    const double a0 = axis.startAng();
    double a1 = axis.endAng();
    // Lifts the end angle when the arc runs through zero: from 5.5 to 0.5 becomes 5.5 to about
    // 6.783. The small addition then absorbs rounding at the far end.
    if (a1 < a0)
        a1 += kTwoPi;
    a1 += 1e-6;
    const double b = kx::openings::AngleOf(c, chain.m_ptA), e = kx::openings::AngleOf(c, chain.m_ptB);
    // Brings both chain angles into the same turn as the wall. With a start of 5.5, an angle of
    // 0.2 becomes about 6.483 and lies inside the sweep.
    const double tb = b < a0 ? b + kTwoPi : b, te = e < a0 ? e + kTwoPi : e;
    // Both ends must fall on the wall's sweep; a chain that reaches past it gives no candidate.
    if (tb > a1 || te > a1)
        return nullptr;
    // A copy of the axis keeps centre and radius, so only the angles change. They are set from the
    // smaller lifted angle to the larger, which keeps the opening inside the wall's sweep instead
    // of running round the other side.
    auto* arc = new AcGeCircArc3d(axis);
    if (te > tb)
        arc->setAngles(b, e);
    else
        arc->setAngles(e, b);
    auto* candidate = new DoorWinCandidate();
    candidate->m_pWall = wall;
    candidate->SetCurve(arc);
    if (candidate->m_dWidth > kMinOpening)
        return candidate;
    delete candidate;
    return nullptr;
}

} // namespace

int CDoorRecognise::Recognise(DoorWinCandArray& out, const KxArray<AcGeLineSeg3d*>& lines,
                              const KxArray<AcGeCircArc3d*>& arcs, const DoorWinWallArray& walls) {
    if (walls.isEmpty())
        return 0;
    KxArray<DoorArcGroup*> chains;
    // Only counted groups are appended, so a result of 0 leaves no chains to free.
    if (CWallDWHUnite::GroupDoorArcs(chains, lines, arcs) == 0)
        return 0;
    std::vector<AcDbExtents> boxes;
    double maxReach = kWallTol;
    for (const DoorWinWall* wall : walls) {
        boxes.push_back(wall->m_extents);
        maxReach = std::max(maxReach, wall->m_dThickness / 2 + kWallTol);
    }
    // The boxes were added in wall order, so the numbers found in the index serve directly as
    // indices into walls.
    const kx::BoxIndex index(boxes);
    DoorWinCandArray kept;
    std::vector<int> near;
    for (DoorArcGroup* chain : chains) {
        DoorWinWall* wall = FindWall(*chain, walls, index, maxReach, near);
        if (!wall)
            continue;
        DoorWinCandidate* candidate =
            wall->m_nKind == DoorWinWall::kStraight ? OnStraightWall(*chain, wall) : OnArcWall(*chain, wall);
        if (candidate)
            kept.append(candidate);
    }
    // The candidates have curves of their own by now, so the chains can go, including those that
    // matched no wall.
    for (DoorArcGroup* chain : chains)
        delete chain;
    if (kept.isEmpty())
        return 0;
    // Merging deletes candidates, so it runs on the local array before anything reaches out;
    // entries already in out are not touched.
    UniteCandidates(kept, s_dMaxDistance);
    for (DoorWinCandidate* candidate : kept)
        out.append(candidate);
    return kept.length();
}

void CDoorRecognise::UniteCandidates(DoorWinCandArray& candidates, double maxDistance) {
    const int n = candidates.length();
    // Limits comparison to candidates on the same wall. The pointers serve just for lookup; the
    // order of results comes from the loop over i.
    std::map<const DoorWinWall*, std::vector<int>> byWall;
    for (int i = 0; i < n; ++i)
        byWall[candidates[i]->m_pWall].push_back(i);
    // Marks deleted candidates, whose pointers remain in the array until the compaction and must
    // not be followed.
    std::vector<bool> gone(n, false);
    for (int i = 0; i < n; ++i) {
        if (gone[i])
            continue;
        DoorWinCandidate* first = candidates[i];
        for (int j : byWall[first->m_pWall]) {
            // Pairs with an earlier candidate were already considered in that one's turn.
            if (j <= i || gone[j])
                continue;
            DoorWinCandidate* second = candidates[j];
            if (first->m_pCurve->distanceTo(*second->m_pCurve) > maxDistance)
                continue;
            if (first->IsLine() && second->IsLine())
                first->SetCurve(new AcGeLineSeg3d(kx::openings::SpanOf(*first->Line(), *second->Line())));
            else if (first->Arc() && second->Arc()) {
                // The first arc widened over both.
                AcGeCircArc3d* arc = first->Arc();
                double s = arc->startAng(), e = arc->endAng();
                const AcGeCircArc3d* other = second->Arc();
                // Converts the allowed gap into an angle: 50 at a radius of 1000 is 0.05 radians.
                // A radius of 0 allows no gap and avoids the division.
                const double gap = arc->radius() > 0 ? maxDistance / arc->radius() : 0.0;
                if (CArcGeAction::IsUnited(s, e, other->startAng(), other->endAng(), gap)) {
                    // The end is capped at one full turn from the start, so the widened arc cannot
                    // overlap itself.
                    arc->setAngles(s, std::min(e, s + kTwoPi));
                    // The arc was changed in place, without SetCurve, so the width has to be
                    // worked out again.
                    first->CalcWidth();
                }
            }
            delete second;
            gone[j] = true;
            break;
        }
    }
    // Moves the survivors forward in their old order; at never passes i, so nothing unread is
    // overwritten. Shortening the array then drops the leftover pointers at the tail.
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (!gone[i])
            candidates[at++] = candidates[i];
    candidates.setLogicalLength(at);
}
