// The leader form of CGirderSymbolManage::Recognise and its costs. Three
// phases: direct leaders (a line from the text towards the beam) by least
// cost, then lines that cross a text's box, then lines under a text; after
// each phase the leaders found are followed through the pieces that meet
// their ends. Pairs of labels and segments whose boxes lie apart cost more
// than any threshold, so the costs are held for the pairs whose boxes come
// near (an R-tree of label boxes) and the assignment is that of the full
// matrix; the later scans ask R-trees of the segments for what can meet.
#include "beams/GirderSymbolManage.h"

#include "db/AcDbText.h"
#include "ge/AcGeLine3d.h"
#include "geometry/BoxIndex.h"
#include "services/TextManage.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDirectAngleTol = 0.17453292519943295;    // 10 degrees
constexpr double kCrossingAngleTol = 0.2617993877991494;   // 15 degrees
constexpr double kUnderlineAngleTol = 0.08726646259971647; // 5 degrees
// Leader pieces whose ends lie this close continue one another.
constexpr double kChainTol = 5.0;
// What the index queries add to a margin, so that boxes at the margin itself
// are offered to the exact tests.
constexpr double kQuerySlack = 1e-6;

AcGePoint3d Flat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

// A text's rotation in [0, 2pi).
double Rotation(const AcDbText* text) {
    double r = std::fmod(text->rotation(), 2 * kPi);
    return r < 0 ? r + 2 * kPi : r;
}

AcDbExtents SegmentBox(const AcGeLineSeg3d& s) {
    AcDbExtents e;
    e.addPoint(s.startPoint());
    e.addPoint(s.endPoint());
    return e;
}

// Positive when b turns counter-clockwise from a, negative when clockwise, zero when parallel.
// Extend compares such signs to tell the sides of a line.
double Cross2d(const AcGeVector3d& a, const AcGeVector3d& b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

// One run of the leader form over the labels and the caller's segments.
class GirderLeaderLinker {
public:
    // Label arrays share the numbering of m_labels, segment arrays that of the caller's list, and
    // the indexes return these numbers, so nothing may be reordered afterwards.
    GirderLeaderLinker(KxArray<GirderSymbol*>& labels, const KxArray<AcGeLineSeg3d*>& segments,
                       double linkDist)
        : m_labels(labels), m_d(linkDist) {
        const int nl = labels.length();
        m_boxes.resize(nl);
        m_labelExt.resize(nl);
        for (int i = 0; i < nl; ++i) {
            const GirderSymbol* label = labels[i];
            AcDbExtents e;
            if (label->m_pText) {
                CTextManage::GetTextBox(m_boxes[i], label->m_pText);
                if (label->m_pText->getGeomExtents(e) != Acad::eOk || !e.isValidExtents()) {
                    // The box starts anew so that it holds the position alone, and a text without
                    // usable extents can still be found.
                    e = AcDbExtents();
                    e.addPoint(label->m_ptPos);
                }
            } else {
                e.addPoint(label->m_ptPos);
            }
            m_labelExt[i] = AcDbExtents(Flat(e.minPoint()), Flat(e.maxPoint()));
        }
        // The plan's copies: leaders are measured in the plane of the texts.
        for (const AcGeLineSeg3d* s : segments)
            m_segs.emplace_back(Flat(s->startPoint()), Flat(s->endPoint()));
        const int ns = static_cast<int>(m_segs.size());
        m_segExt.resize(ns);
        m_segBox.resize(ns);
        for (int i = 0; i < ns; ++i) {
            const AcGeLineSeg3d& s = m_segs[i];
            // m_segExt is the segment lengthened by m_d at both ends, so it can reach a text the
            // line stops short of: (0,0)-(100,0) with m_d 50 spans x from -50 to 150. m_segBox
            // keeps the true length, for following pieces. A zero-length segment has no direction
            // and is not lengthened.
            AcGeVector3d dir = s.endPoint() - s.startPoint();
            dir = dir.isZeroLength() ? AcGeVector3d() : dir.normal() * m_d;
            m_segExt[i] = SegmentBox(AcGeLineSeg3d(s.startPoint() - dir, s.endPoint() + dir));
            m_segBox[i] = SegmentBox(s);
        }
        m_alive.assign(ns, 1);
        m_labelIndex = kx::BoxIndex(m_labelExt);
        m_segExtIndex = kx::BoxIndex(m_segExt);
        m_segBoxIndex = kx::BoxIndex(m_segBox);
    }

    // The order of the phases decides who gets a disputed line, since a phase sees only segments
    // still free and the later two only labels without a leader. Continuing pieces are taken
    // before the next phase, so they cannot become leaders there.
    void Run() {
        if (m_labels.isEmpty() || m_segs.empty())
            return;
        const int nl = m_labels.length();

        // Direct leaders.
        std::vector<int> linked;
        Assign(
            m_d, m_d + 10,
            [&](int l, int s) {
                return CGirderSymbolManage::DistanceFun(m_labels[l], m_boxes[l], &m_segs[s], m_d);
            },
            [](int) { return true; }, linked, false);
        SetSymbolLine(linked);

        // Lines across the text's box, the last label first.
        std::vector<int> unlinked;
        for (int i = 0; i < nl; ++i)
            if (!m_labels[i]->HasLeader())
                unlinked.push_back(i);
        if (!unlinked.empty() && AnyAlive()) {
            linked.clear();
            std::vector<int> near;
            // A segment is taken as soon as it is linked, so with this order the last label wins a
            // line that crosses two texts. Following the leaders waits until the loop is over;
            // otherwise a line across another text could be used up as a continuation.
            for (auto it = unlinked.rbegin(); it != unlinked.rend(); ++it) {
                const int l = *it;
                m_segExtIndex.Near(m_labelExt[l], kQuerySlack, near);
                for (int s : near) {
                    if (!m_alive[s] || CGeoBasicCalc::IsOutExtents2d(m_segExt[s], m_labelExt[l], 0.0) ||
                        !CGirderSymbolManage::IsDistanceOther(m_labels[l], m_boxes[l], &m_segs[s]))
                        continue;
                    CGirderSymbolManage::SetLinkFun(m_labels[l], &m_segs[s]);
                    Take(s);
                    linked.push_back(l);
                    break;
                }
            }
            SetSymbolLine(linked);
        }

        // Lines under the text.
        const double reach = std::min(4 * (m_d + 10), 1500.0);
        linked.clear();
        Assign(
            reach, reach,
            [&](int l, int s) {
                return CGirderSymbolManage::UnderSymbolLineDistanceFun(m_labels[l], m_boxes[l], &m_segs[s]);
            },
            [&](int l) { return !m_labels[l]->HasLeader(); }, linked, true);
        SetSymbolLine(linked);
    }

private:
    bool AnyAlive() const { return std::find(m_alive.begin(), m_alive.end(), 1) != m_alive.end(); }

    // The boxes passed are those the indexes were built from, so m_segExt and m_segBox must not
    // change after construction.
    void Take(int s) {
        m_alive[s] = 0;
        m_segExtIndex.Remove(m_segExt[s], s);
        m_segBoxIndex.Remove(m_segBox[s], s);
    }

    // One assignment phase over the labels that may take part and the
    // remaining segments: pairs whose boxes lie farther apart than `apart`
    // cost more than the threshold and are left out. The labels linked in
    // it are appended to `linked` (from the last label when lastFirst).
    template <class CostFn, class TakesPart>
    void Assign(double threshold, double apart, CostFn&& cost, TakesPart&& takesPart,
                std::vector<int>& linked, bool lastFirst) {
        const int ns = static_cast<int>(m_segs.size());
        // A taken segment keeps an empty list, so that positions in costs remain segment numbers.
        CGirderSymbolManage::SegmentCosts costs(ns);
        std::vector<int> near;
        for (int s = 0; s < ns; ++s) {
            if (!m_alive[s])
                continue;
            m_labelIndex.Near(m_segExt[s], apart + kQuerySlack, near);
            for (int l : near) {
                if (!takesPart(l) || CGeoBasicCalc::IsOutExtents2d(m_labelExt[l], m_segExt[s], apart))
                    continue;
                const double c = cost(l, s);
                if (c < threshold + 0.001)
                    costs[s].push_back({l, c});
            }
        }
        std::vector<int> leader(m_labels.length(), -1);
        // A label may be linked more than once, so the last segment recorded counts, and a
        // replaced one stays free for later phases. The costs are complete by now, which matters
        // because the underline cost tests HasLeader.
        CGirderSymbolManage::AssignByDistance(m_labels.length(), costs, threshold, [&](int l, int s) {
            CGirderSymbolManage::SetLinkFun(m_labels[l], &m_segs[s]);
            leader[l] = s;
        });
        std::vector<int> now;
        for (int l = 0; l < m_labels.length(); ++l)
            if (leader[l] >= 0)
                now.push_back(l);
        // The order matters to SetSymbolLine, where the first label gets a piece that could
        // continue two leaders.
        if (lastFirst)
            std::reverse(now.begin(), now.end());
        for (int l : now) {
            Take(leader[l]);
            linked.push_back(l);
        }
    }

    // Follows each linked label's leader through the remaining pieces that
    // meet one of its two far ends, the first such piece in list order each
    // time, until none does.
    void SetSymbolLine(const std::vector<int>& linked) {
        const AcGeTol tol(kChainTol, 0.0001);
        std::vector<int> near, more;
        for (int l : linked) {
            GirderSymbol* label = m_labels[l];
            // A round moves one far end and takes one piece, so the ends are looked up afresh, and
            // the loop stops at the latest when the pieces run out.
            for (;;) {
                AcDbExtents a, b;
                a.addPoint(Flat(label->m_ptLine1));
                b.addPoint(Flat(label->m_ptLine2));
                m_segBoxIndex.Near(a, kChainTol + kQuerySlack, near);
                m_segBoxIndex.Near(b, kChainTol + kQuerySlack, more);
                // A piece near both ends is in both answers. Sorting and removing repeats tries it
                // once and puts the lowest number first.
                near.insert(near.end(), more.begin(), more.end());
                std::sort(near.begin(), near.end());
                near.erase(std::unique(near.begin(), near.end()), near.end());
                int moved = -1;
                for (int s : near)
                    if (m_alive[s] && Extend(label, m_segs[s], tol)) {
                        moved = s;
                        break;
                    }
                if (moved < 0)
                    break;
                Take(moved);
            }
        }
    }

    // Moves a far end that meets one end of the piece to the piece's other end. A far end at
    // (100,0) lies 3 from the start of (103,0)-(103,80), within the tolerance of 5, and goes to
    // (103,80). On success the label is already changed, so the caller must stop there.
    static bool Extend(GirderSymbol* label, const AcGeLineSeg3d& seg, const AcGeTol& tol) {
        const AcGePoint3d start = seg.startPoint(), end = seg.endPoint();
        AcGePoint3d* ends[2] = {&label->m_ptLine1, &label->m_ptLine2};
        for (AcGePoint3d* p : ends) {
            if (p->isEqualTo(start, tol)) {
                *p = end;
                return true;
            }
            if (p->isEqualTo(end, tol)) {
                *p = start;
                return true;
            }
        }
        // A piece that only passes by a far end continues the leader on the
        // side of its text.
        AcGePoint3d* at = nullptr;
        if (seg.distanceTo(Flat(label->m_ptLine1)) <= kChainTol)
            at = &label->m_ptLine1;
        else if (seg.distanceTo(Flat(label->m_ptLine2)) <= kChainTol)
            at = &label->m_ptLine2;
        if (!at || !label->m_pText || !label->m_pLine)
            return false;
        // Sides are judged against m_pLine, which Extend leaves as it is while the far ends move.
        // A text on that line has no side, and the piece is refused.
        const AcGePoint3d from = Flat(label->m_pLine->startPoint());
        const AcGeVector3d dir = Flat(label->m_pLine->endPoint()) - from;
        const AcGePoint3d text = Flat(label->m_pText->position());
        if (dir.isZeroLength() || AcGeLine3d(from, dir).isOn(text, tol))
            return false;
        // Equal signs put start on the text's side. Leader (0,0)-(100,0), text (50,20) and piece
        // (100,-30)-(100,40) give 2000 and -3000, so the far end moves to (100,40). A start on the
        // line itself gives 0, and end is chosen.
        const double side = Cross2d(dir, text - from) * Cross2d(dir, start - from);
        *at = side > 0 ? start : end;
        return true;
    }

    KxArray<GirderSymbol*>& m_labels;
    double m_d;
    std::vector<TextBoxData> m_boxes;
    std::vector<AcDbExtents> m_labelExt;
    std::vector<AcGeLineSeg3d> m_segs;
    std::vector<AcDbExtents> m_segExt;
    std::vector<AcDbExtents> m_segBox;
    std::vector<char> m_alive;
    kx::BoxIndex m_labelIndex, m_segExtIndex, m_segBoxIndex;
};

void CGirderSymbolManage::Recognise(KxArray<GirderSymbol*>& labels, const KxArray<AcGeLineSeg3d*>& segments,
                                    double linkDist) {
    if (labels.isEmpty() || segments.isEmpty())
        return;
    GirderLeaderLinker(labels, segments, linkDist).Run();
}

void CGirderSymbolManage::SetLinkFun(GirderSymbol* label, const AcGeLineSeg3d* segment) {
    label->SetLeader(*segment);
}

// Goes through the segments once. A segment takes its cheapest free label, and may replace another
// segment only when it has no free one. With threshold 200, segment 0 costs 30 for label 0 and
// gets it. Segment 1 costs 10 for label 0 and 80 for label 1, and gets label 1 because it is free.
// Segment 2 costs 10 for label 0 alone, less than 30, so it replaces segment 0, which is not tried
// again.
void CGirderSymbolManage::AssignByDistance(int labelCount, const SegmentCosts& costs, double threshold,
                                           const std::function<void(int label, int segment)>& link) {
    if (!link || labelCount <= 0 || costs.empty())
        return;
    const double bound = threshold + 0.001;
    std::vector<char> taken(labelCount, 0);
    std::vector<double> best(labelCount, -1.0);
    for (int s = 0; s < static_cast<int>(costs.size()); ++s) {
        int freeLabel = -1, takenLabel = -1;
        double freeCost = 0, takenCost = 0;
        for (const Cost& c : costs[s]) {
            if (c.label < 0 || c.label >= labelCount || !(c.cost < bound))
                continue;
            if (!taken[c.label]) {
                if (freeLabel < 0 || c.cost < freeCost) {
                    freeLabel = c.label;
                    freeCost = c.cost;
                }
            } else if (takenLabel < 0 || c.cost < takenCost) {
                takenLabel = c.label;
                takenCost = c.cost;
            }
        }
        int chosen = -1;
        double cost = 0;
        if (freeLabel >= 0) {
            chosen = freeLabel;
            cost = freeCost;
        } else if (takenLabel >= 0 && takenCost < best[takenLabel]) {
            chosen = takenLabel;
            cost = takenCost;
        }
        if (chosen < 0)
            continue;
        // This may be a second call for the same label, so the callback has to let the later one
        // win.
        link(chosen, s);
        taken[chosen] = 1;
        best[chosen] = cost;
    }
}

double CGirderSymbolManage::DistanceFun(const GirderSymbol* label, const TextBoxData& box,
                                        const AcGeLineSeg3d* segment, double dimLineDist) {
    AcGePoint3d p = label->m_ptPos;
    double r = 0.0;
    if (label->m_pText) {
        p = Flat(label->m_pText->position());
        r = Rotation(label->m_pText) + kPi / 2;
        while (r > kPi)
            r -= kPi;
    }
    const double c = segment->distanceTo(p);
    const double a = CXYAngleCal::GetPIXAngle(*segment, 0.0001);
    double delta = std::fabs(a - r);
    // Half a turn does not change a line's direction, so 178 degrees apart counts as 2.
    if (delta > kPi / 2)
        delta = std::fabs(kPi - delta);
    // With a limit of 200, the added 300 rules out a line in another direction at whatever
    // distance.
    if (delta > kDirectAngleTol)
        return c + 300;
    if (c <= dimLineDist)
        return c;
    double least = c;
    if (label->m_pText && box.bValid) {
        for (const AcGePoint3d& corner : box.ptCorner)
            least = std::min(least, segment->distanceTo(Flat(corner)));
        // A segment may end beside the middle of an edge, far from the corners, so the edges are
        // measured when no corner is within the limit.
        if (least > dimLineDist)
            for (const AcGeLineSeg3d& edge : box.lineEdge) {
                const AcGeLineSeg3d flat(Flat(edge.startPoint()), Flat(edge.endPoint()));
                least = std::min(
                    {least, flat.distanceTo(segment->startPoint()), flat.distanceTo(segment->endPoint())});
            }
    }
    return least + 50;
}

bool CGirderSymbolManage::IsDistanceOther(const GirderSymbol* label, const TextBoxData& box,
                                          const AcGeLineSeg3d* segment) {
    if (!label->m_pText || !box.bValid)
        return false;
    double r = Rotation(label->m_pText) + kPi / 2;
    while (r > kPi)
        r -= kPi;
    // Text at 90 degrees gives r = pi, the same direction as 0, and 0 is the form compared with
    // lines along x.
    if (std::fabs(r - kPi) < 0.000001)
        r = 0;
    const AcGeVector3d dir = segment->endPoint() - segment->startPoint();
    if (dir.isZeroLength())
        return false;
    const double b = dir.angleTo(AcGeVector3d::kXAxis);
    double delta = std::fabs(b - r);
    while (delta > kPi)
        delta -= kPi;
    // A line drawn from right to left has b = pi; against r = 0 that is half a turn, which is no
    // difference in direction.
    if (std::fabs(delta - kPi) < 0.000001)
        delta = 0;
    if (delta > kCrossingAngleTol)
        return false;
    // The segment must cut an edge of the box; one lying wholly inside meets none and is not
    // accepted.
    for (const AcGeLineSeg3d& edge : box.lineEdge) {
        AcGePoint3d at;
        if (AcGeLineSeg3d(Flat(edge.startPoint()), Flat(edge.endPoint())).intersectWith(*segment, at))
            return true;
    }
    return false;
}

double CGirderSymbolManage::UnderSymbolLineDistanceFun(const GirderSymbol* label, const TextBoxData& box,
                                                       const AcGeLineSeg3d* segment) {
    if (label->HasLeader() || !label->m_pText || !box.bValid)
        return kNoUnderline;
    // Folds the rotation into 0 to pi/2, so that 2, 178 and 358 degrees count alike as 2 degrees
    // off horizontal.
    double a = Rotation(label->m_pText);
    while (a > kPi)
        a -= kPi;
    if (a > kPi / 2)
        a = kPi - a;
    const bool horizontal = a < kUnderlineAngleTol;
    const bool vertical = !horizontal && kPi / 2 - a < kUnderlineAngleTol;
    if (!horizontal && !vertical)
        return kNoUnderline;
    const AcGePoint3d s = segment->startPoint(), e = segment->endPoint();
    const AcGePoint3d text = label->m_pText->position();
    const AcGePoint3d centre((box.ptCorner[1].x + box.ptCorner[3].x) / 2,
                             (box.ptCorner[1].y + box.ptCorner[3].y) / 2, 0.0);
    // The line has to be level within 1, not above the text's position, and pass below the centre.
    // With the centre at (80,130), the position at y 100 and a line at y 90 from x 0 to 200, the
    // cost is 40.
    if (horizontal) {
        if (std::fabs(s.y - e.y) > 1.0 || e.y > text.y)
            return kNoUnderline;
        if (centre.x < std::min(s.x, e.x) || centre.x > std::max(s.x, e.x))
            return kNoUnderline;
        return centre.y - e.y;
    }
    // Text turned by 90 degrees has its underside towards greater x, so the line must stand at or
    // right of the position, with the centre's y inside its span.
    if (std::fabs(s.x - e.x) > 1.0 || text.x > e.x)
        return kNoUnderline;
    if (centre.y < std::min(s.y, e.y) || centre.y > std::max(s.y, e.y))
        return kNoUnderline;
    return e.x - centre.x;
}
