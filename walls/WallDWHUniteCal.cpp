/*
 * Extends wall centres across openings, using the lines and arcs drawn there. An opening line
 * stretches the nearest parallel wall, opening arcs widen a wall arc around nearly the same
 * centre, and pieces chained into a door symbol extend the wall nearest to them; the line and arc
 * steps then run again on the longer walls. One Joins object holds the shared state: box indexes
 * whose item numbers are list positions, and counts of the pieces left. Used arcs and symbol
 * pieces are deleted and leave a null in their slot until the destructor closes the gaps, while
 * the wall lists keep their length and order.
 */
#include "walls/WallDWHUniteCal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "db/AcDbArc.h"
#include "ge/AcGeLine3d.h"
#include "geometry/ArcGeAction.h"
#include "geometry/GeoCompute.h"
#include "geometry/PointIndex.h"
#include "walls/CentreCurves.h"
#include "walls/CentreLineIndex.h"

namespace {

using kx::walls::Along;
using kx::walls::AngleOn;
using kx::walls::ArcOf;
using kx::walls::BoxScan;
using kx::walls::kTwoPi;
using kx::walls::LineOf;
using kx::walls::RunsAlongX;
using Pairs = KxArray<CEquidistantData*>;

// Boxes farther apart than this are never compared.
constexpr double kApart = 0.5;
// An opening line is parallel to a wall within this.
const AcGeTol kParallel(5.0, 0.5);
// Opening arcs of a wall's circle: centres within this, chained within an arc length of kArcGap.
constexpr double kArcCentreTol = 5.0;
constexpr double kArcGap = 10.0;
// The pieces of a door symbol chain at ends closer than this.
constexpr double kChain = 30.0;
// A symbol this big is a drawing's hatch or ornament, not a door.
constexpr int kMaxSymbolPieces = 20;
constexpr double kNoCandidate = 10000.0;
// Above kNoCandidate, where the best distance starts, so a distance that no piece has lowered
// cannot win.
constexpr double kNoPieces = 90000.0;

AcDbExtents EndsBox(const AcGePoint3d& a, const AcGePoint3d& b, double grow = 0.0) {
    AcDbExtents box;
    box.addPoint(a);
    box.addPoint(b);
    if (grow != 0.0) {
        const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
        box = AcDbExtents(AcGePoint3d(lo.x - grow, lo.y - grow, lo.z),
                          AcGePoint3d(hi.x + grow, hi.y + grow, hi.z));
    }
    return box;
}

AcDbExtents ArcBox(const AcGeCircArc3d& arc) {
    AcDbExtents box;
    if (kx::walls::ProbeArc(arc).getGeomExtents(box) != Acad::eOk)
        box = EndsBox(arc.startPoint(), arc.endPoint());
    return box;
}

// The true extents of a wall centre, for the door symbols' distances.
AcDbExtents CurveBox(CEquidistantData* pair) {
    if (pair->m_eType == CEquidistantData::EQUIDISTANT_LINE)
        return EndsBox(LineOf(pair).startPoint(), LineOf(pair).endPoint());
    return ArcBox(ArcOf(pair));
}

// The span of another arc in the frame of a wall's arc, its end above its start.
void SpanIn(const AcGeCircArc3d& frame, const AcGeCircArc3d& arc, double& start, double& end) {
    if (arc.normal() == frame.normal() && arc.refVec() == frame.refVec()) {
        start = arc.startAng();
        end = arc.endAng();
    } else if (arc.endAng() - arc.startAng() >= kTwoPi) {
        // A full circle starts and ends at one point, so angles taken from its ends would give it
        // no span.
        start = 0.0;
        end = kTwoPi;
    } else {
        // An arc with the opposite normal runs the other way in this frame, so its ends change
        // places: one drawn clockwise from 90 to 30 degrees spans 30 to 90.
        const bool reversed = arc.normal().dotProduct(frame.normal()) < 0;
        start = AngleOn(frame, reversed ? arc.endPoint() : arc.startPoint());
        end = AngleOn(frame, reversed ? arc.startPoint() : arc.endPoint());
    }
    // A span across angle 0 is unrolled: 350 to 10 degrees becomes 350 to 370.
    if (end < start)
        end += kTwoPi;
}

// A door symbol: opening pieces chained end to end, seeded by an arc.
struct Symbol {
    // Positions stay valid while the symbols are worked through, since a used piece leaves a null
    // in its slot and nothing shifts.
    std::vector<int> arcs, lines; // positions in the opening lists, the seed first
    AcGePoint3d start, end;       // the chain's free ends
};

class Joins {
public:
    // The opening lists must come in without nulls, as each piece is read here and counted as
    // live. Opening boxes are grown by maxWidth so that an opening beside a wall still meets the
    // wall's own box, which is not grown.
    Joins(Pairs& lines, Pairs& arcs, KxArray<AcGeLineSeg3d*>& openLines, KxArray<AcGeCircArc3d*>& openArcs,
          double maxWidth)
        : m_lines(lines), m_arcs(arcs), m_openLines(openLines), m_openArcs(openArcs), m_maxWidth(maxWidth) {
        std::vector<AcDbExtents> boxes;
        for (CEquidistantData* p : lines)
            boxes.push_back(EndsBox(LineOf(p).startPoint(), LineOf(p).endPoint()));
        m_lineBoxes = BoxScan(boxes);
        boxes.clear();
        for (CEquidistantData* p : arcs)
            boxes.push_back(EndsBox(ArcOf(p).startPoint(), ArcOf(p).endPoint()));
        m_arcBoxes = BoxScan(boxes);
        boxes.clear();
        for (const AcGeLineSeg3d* l : openLines)
            boxes.push_back(EndsBox(l->startPoint(), l->endPoint(), maxWidth));
        m_openLineBoxes = BoxScan(boxes);
        boxes.clear();
        for (const AcGeCircArc3d* a : openArcs)
            boxes.push_back(EndsBox(a->startPoint(), a->endPoint(), maxWidth));
        m_openArcBoxes = BoxScan(boxes);
        m_liveLines = openLines.length();
        m_liveArcs = openArcs.length();
    }
    Joins(const Joins&) = delete;
    Joins& operator=(const Joins&) = delete;

    // The opening lists without the pieces used up, in their order.
    ~Joins() {
        // Runs when UniteAcrossOpenings returns; until then, positions in these lists match the
        // box indexes.
        Compact(m_openLines);
        Compact(m_openArcs);
    }

    void LinesToOpeningLines();
    void ArcsToOpeningArcs();
    void ToOpeningSymbols();

private:
    template <class T>
    static void Compact(KxArray<T*>& list) {
        KxArray<T*> kept(0, list.length());
        for (T* p : list)
            if (p)
                kept.append(p);
        list = kept;
    }
    void DropLine(int i) {
        // Frees the piece, so pointers to it held elsewhere end here. The null and the box removal
        // go together: searches return present boxes only, and their callers read the piece
        // without a null test.
        delete m_openLines[i];
        m_openLines[i] = nullptr;
        m_openLineBoxes.Remove(i);
        --m_liveLines;
    }
    void DropArc(int i) {
        delete m_openArcs[i];
        m_openArcs[i] = nullptr;
        m_openArcBoxes.Remove(i);
        --m_liveArcs;
    }
    void StretchOverLine(AcGeLineSeg3d& centre, const AcGeLineSeg3d& opening) const;
    std::vector<Symbol> BuildSymbols() const;
    bool CoverByLine(int pair, const Symbol& symbol);
    void CoverByArc(int pair, const Symbol& symbol);
    // The new ends of a piece that took a symbol, in its working box and in
    // the index of the true extents.
    void Grown(int candidate);

    Pairs& m_lines;
    Pairs& m_arcs;
    KxArray<AcGeLineSeg3d*>& m_openLines;
    KxArray<AcGeCircArc3d*>& m_openArcs;
    const double m_maxWidth;
    // The boxes of the two end points of each wall centre (kept as the rules
    // keep them: not updated when a window line stretches the centre), and
    // of each opening piece's ends grown by the widest width.
    BoxScan m_lineBoxes, m_arcBoxes, m_openLineBoxes, m_openArcBoxes;
    int m_liveLines = 0, m_liveArcs = 0;
    // The door symbols' step: the true extents of all pieces, lines first.
    BoxScan m_curveBoxes;
};

// Lengthens the centre at one end at most. With the centre from 0 to 1000 and the opening's feet
// at 900 and 1800, the end moves to 1800; feet at -200 and 300 move the start to -200; feet at 200
// and 600 change nothing.
void Joins::StretchOverLine(AcGeLineSeg3d& centre, const AcGeLineSeg3d& opening) const {
    AcGePoint3d s = centre.startPoint(), e = centre.endPoint();
    const bool alongX = RunsAlongX(s, e);
    if (Along(s, alongX) > Along(e, alongX))
        std::swap(s, e);
    AcGePoint3d foot;
    if (CGeoCompute::GetProjectionNoExtend(foot, &opening, s) &&
        CGeoCompute::GetProjectionNoExtend(foot, &opening, e))
        return; // the opening line covers the whole centre
    AcGePoint3d a, b;
    if (!CGeoCompute::CetProjection(a, &centre, opening.startPoint()) ||
        !CGeoCompute::CetProjection(b, &centre, opening.endPoint()))
        return;
    if (Along(a, alongX) > Along(b, alongX))
        std::swap(a, b);
    if (Along(s, alongX) > Along(a, alongX))
        s = a;
    else if (Along(b, alongX) > Along(e, alongX))
        e = b;
    else
        return;
    // The centre now runs toward the larger coordinate, so one drawn the other way is turned
    // round.
    centre.set(s, e);
}

void Joins::LinesToOpeningLines() {
    if (m_lines.isEmpty() || m_liveLines == 0)
        return;
    std::vector<int> near;
    // Each opening line picks one wall and stays in the list afterwards. The stretch takes effect
    // at once, so later opening lines measure against the longer centre.
    for (int i = 0; i < m_openLines.length(); ++i) {
        const AcGeLineSeg3d* opening = m_openLines[i];
        if (!opening)
            continue;
        m_lineBoxes.NotApart(m_openLineBoxes.Box(i), kApart, near);
        int best = -1;
        double bestDist = m_maxWidth;
        for (int k : near) {
            const AcGeLineSeg3d& centre = LineOf(m_lines[k]);
            if (!centre.isParallelTo(*opening, kParallel))
                continue;
            const double d = centre.distanceTo(*opening);
            // Strict, so a wall at exactly maxWidth is refused, and of two equally near walls the
            // one earlier in the list wins.
            if (d < bestDist) {
                best = k;
                bestDist = d;
            }
        }
        if (best >= 0)
            StretchOverLine(LineOf(m_lines[best]), *opening);
    }
}

void Joins::ArcsToOpeningArcs() {
    if (m_arcs.isEmpty() || m_liveArcs == 0)
        return;
    std::vector<int> near, taken;
    for (int k = 0; k < m_arcs.length(); ++k) {
        AcGeCircArc3d& wall = ArcOf(m_arcs[k]);
        if (!(wall.radius() > 0))
            continue;
        // An angle instead of a length: 10 along a radius of 500 is 0.02.
        const double gap = kArcGap / wall.radius();
        // Each round searches again, as the widened wall may now meet further arcs. The loop ends
        // because a round that goes on deletes at least two.
        for (;;) {
            double sa = wall.startAng(), ea = wall.endAng();
            if (ea < sa)
                ea += kTwoPi;
            m_openArcBoxes.NotApart(m_arcBoxes.Box(k), kApart, near);
            taken.clear();
            for (int j : near) {
                const AcGeCircArc3d& opening = *m_openArcs[j];
                if (!(opening.center().distanceTo(wall.center()) <= kArcCentreTol) ||
                    !(std::fabs(wall.radius() - opening.radius()) <= m_maxWidth))
                    continue;
                double os = 0, oe = 0;
                SpanIn(wall, opening, os, oe);
                if (CArcGeAction::IsUnited(sa, ea, os, oe, gap))
                    taken.push_back(j);
            }
            // A single arc is not enough: the wall keeps its angles and the arc stays in the list.
            if (taken.size() < 2)
                break;
            wall.setAngles(sa, ea);
            for (int j : taken)
                DropArc(j);
            if (m_liveArcs < 2)
                return;
        }
    }
}

std::vector<Symbol> Joins::BuildSymbols() const {
    // The pool: arcs first, then lines, each by its two ends.
    struct Entry {
        bool arc;
        int at;
        AcGePoint3d start, end;
    };
    // With the arcs in front, the seed loop can stop at the first line, since a symbol starts from
    // an arc.
    std::vector<Entry> pool;
    for (int i = 0; i < m_openArcs.length(); ++i)
        if (m_openArcs[i])
            pool.push_back({true, i, m_openArcs[i]->startPoint(), m_openArcs[i]->endPoint()});
    for (int i = 0; i < m_openLines.length(); ++i)
        if (m_openLines[i])
            pool.push_back({false, i, m_openLines[i]->startPoint(), m_openLines[i]->endPoint()});
    std::vector<kx::PointIndex<2>::Coords> ends;
    // Entry e owns index items 2e and 2e + 1, which is why items are halved below and leave
    // removes both.
    for (const Entry& e : pool) {
        ends.push_back({e.start.x, e.start.y});
        ends.push_back({e.end.x, e.end.y});
    }
    kx::PointIndex<2> index(ends);
    std::vector<char> inPool(pool.size(), 1);
    auto leave = [&](size_t e) {
        inPool[e] = 0;
        index.Remove(static_cast<int>(2 * e));
        index.Remove(static_cast<int>(2 * e + 1));
    };
    // Slightly wider than the distance test. The index knows x and y only, but a distance in the
    // plane is never more than the one in space, so no neighbour is missed.
    const double reach = kChain * (1 + 1e-9);
    std::vector<Symbol> symbols;
    std::vector<int> near, more;
    for (size_t seed = 0; seed < pool.size() && pool[seed].arc; ++seed) {
        if (!inPool[seed])
            continue;
        leave(seed);
        Symbol symbol;
        symbol.arcs.push_back(pool[seed].at);
        symbol.start = pool[seed].start;
        symbol.end = pool[seed].end;
        for (;;) {
            // The first entry after the seed, in pool order, that meets a free end.
            const double slack = 1e-9 * std::max({std::fabs(symbol.start.x), std::fabs(symbol.start.y),
                                                  std::fabs(symbol.end.x), std::fabs(symbol.end.y), 1.0});
            index.Near({symbol.start.x, symbol.start.y}, {reach + slack, reach + slack}, near);
            index.Near({symbol.end.x, symbol.end.y}, {reach + slack, reach + slack}, more);
            near.insert(near.end(), more.begin(), more.end());
            for (int& item : near)
                item /= 2;
            std::sort(near.begin(), near.end());
            near.erase(std::unique(near.begin(), near.end()), near.end());
            bool joined = false;
            // Joins only the first fit, then searches again, because a free end has moved. With
            // free ends (0,0) and (900,900), a line from (10,0) to (0,900) lies 10 from the start,
            // and the start moves on to (0,900).
            for (int e : near) {
                if (static_cast<size_t>(e) <= seed || !inPool[e])
                    continue;
                const Entry& entry = pool[e];
                if (symbol.start.distanceTo(entry.start) < kChain)
                    symbol.start = entry.end;
                else if (symbol.start.distanceTo(entry.end) < kChain)
                    symbol.start = entry.start;
                else if (symbol.end.distanceTo(entry.start) < kChain)
                    symbol.end = entry.end;
                else if (symbol.end.distanceTo(entry.end) < kChain)
                    symbol.end = entry.start;
                else
                    continue;
                (entry.arc ? symbol.arcs : symbol.lines).push_back(entry.at);
                leave(e);
                joined = true;
                break;
            }
            if (!joined)
                break;
        }
        const int arcs = static_cast<int>(symbol.arcs.size()), lines = static_cast<int>(symbol.lines.size());
        // Refuses a lone arc, and a chain with 20 or more of both kinds; 25 arcs with 19 lines
        // still pass. Pieces of a refused chain have left the pool and join no other symbol, but
        // they stay in the opening lists.
        if ((arcs <= 1 && lines == 0) || (arcs >= kMaxSymbolPieces && lines >= kMaxSymbolPieces))
            continue;
        symbols.push_back(std::move(symbol));
    }
    return symbols;
}

void Joins::Grown(int candidate) {
    const int nLines = m_lines.length();
    CEquidistantData* pair = candidate < nLines ? m_lines[candidate] : m_arcs[candidate - nLines];
    BoxScan& boxes = candidate < nLines ? m_lineBoxes : m_arcBoxes;
    const int at = candidate < nLines ? candidate : candidate - nLines;
    // The working box gains the new ends and keeps the old ones, whereas the true extents are
    // computed afresh. Otherwise later symbols and the second round would search around the old
    // ends.
    AcDbExtents box = boxes.Box(at);
    box.addPoint(pair->GetCenterStartPt());
    box.addPoint(pair->GetCenterEndPt());
    boxes.Set(at, box);
    m_curveBoxes.Set(candidate, CurveBox(pair));
}

// Moves exactly one end or reports failure. For a centre from 0 to 1000, feet at 950 and 1900 move
// the end to 1900; feet at -50 and 1900 would move both, so the centre is left as it was.
bool Joins::CoverByLine(int pair, const Symbol& symbol) {
    AcGeLineSeg3d& centre = LineOf(m_lines[pair]);
    AcGePoint3d s = centre.startPoint(), e = centre.endPoint();
    const bool alongX = RunsAlongX(s, e);
    if (Along(s, alongX) > Along(e, alongX))
        std::swap(s, e);
    bool startMoved = false, endMoved = false;
    for (const AcGePoint3d& free : {symbol.start, symbol.end}) {
        AcGePoint3d foot;
        if (!CGeoCompute::CetProjection(foot, &centre, free))
            continue;
        if (Along(foot, alongX) < Along(s, alongX)) {
            s = foot;
            startMoved = true;
        } else if (Along(foot, alongX) > Along(e, alongX)) {
            e = foot;
            endMoved = true;
        }
    }
    if (startMoved == endMoved)
        return false; // the symbol lies within the piece, or reaches past both ends
    centre.set(s, e);
    return true;
}

// Widens the span until it holds both free ends: with 60 to 120 degrees and free ends at 30 and
// 150, the start goes back to 30 and the end on to 150.
void Joins::CoverByArc(int pair, const Symbol& symbol) {
    AcGeCircArc3d& centre = ArcOf(m_arcs[pair]);
    double sa = centre.startAng(), ea = centre.endAng();
    if (ea < sa)
        ea += kTwoPi;
    std::vector<AcGePoint3d> points{symbol.start, symbol.end};
    for (size_t i = 0; i < points.size();) {
        const double a = AngleOn(centre, points[i]);
        bool changed = false;
        if (a > sa) {
            if (!(a < ea)) {
                ea = a;
                changed = true;
            }
        } else {
            // The point lies before the start, but the end could also reach it one turn later, and
            // the nearer end moves. For 200 to 350 degrees and a point at 10, going back is 190
            // and going on 20, so the end becomes 370.
            const double d1 = sa - a, d2 = std::fabs(a + kTwoPi - ea);
            if (d2 > d1) {
                sa = a;
                changed = true;
            } else if (ea < a + kTwoPi) {
                ea = a + kTwoPi;
                changed = true;
            }
        }
        if (changed) {
            // Each point moves an end once at most; the one left is then judged against the new
            // span.
            points.erase(points.begin() + static_cast<long>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    centre.setAngles(sa, ea);
}

void Joins::ToOpeningSymbols() {
    const int nLines = m_lines.length(), nArcs = m_arcs.length();
    if (m_liveArcs == 0 || nLines + nArcs == 0)
        return;
    const std::vector<Symbol> symbols = BuildSymbols();
    if (symbols.empty())
        return;
    // Candidates: line pairs, then arc pairs.
    std::vector<AcDbExtents> boxes;
    double reach = 0;
    for (int c = 0; c < nLines + nArcs; ++c) {
        CEquidistantData* pair = c < nLines ? m_lines[c] : m_arcs[c - nLines];
        boxes.push_back(CurveBox(pair));
        // The largest tolerance of all: a width of 240 gives 240 for a line and 125 for an arc.
        // One query with it covers every candidate, and each is then held to its own t.
        reach = std::max(reach, c < nLines ? pair->m_nWidth : pair->m_nWidth / 2.0 + 5);
    }
    m_curveBoxes = BoxScan(boxes);
    std::vector<int> near;
    for (const Symbol& symbol : symbols) {
        // A candidate's centre lies nearer than its tolerance to a piece of the symbol.
        AcDbExtents reachBox;
        for (int a : symbol.arcs)
            reachBox.addExt(ArcBox(*m_openArcs[a]));
        for (int l : symbol.lines)
            reachBox.addExt(EndsBox(m_openLines[l]->startPoint(), m_openLines[l]->endPoint()));
        m_curveBoxes.NotApart(reachBox, reach, near);
        const AcGeCircArc3d& seed = *m_openArcs[symbol.arcs.front()];
        const AcGePoint3d seedStart = seed.startPoint(), seedEnd = seed.endPoint();
        int best = -1;
        double bestDist = kNoCandidate;
        for (int c : near) {
            CEquidistantData* pair = c < nLines ? m_lines[c] : m_arcs[c - nLines];
            const bool line = c < nLines;
            const double t = line ? pair->m_nWidth : pair->m_nWidth / 2.0 + 5;
            // Measures to the unbounded line or the full circle, so a door past the wall's end can
            // still pass this test. The bounded centre is compared afterwards, piece by piece.
            auto toReference = [&](const AcGePoint3d& p) {
                if (line)
                    return AcGeLine3d(LineOf(pair).startPoint(), LineOf(pair).endPoint()).distanceTo(p);
                const AcGeCircArc3d& arc = ArcOf(pair);
                return std::fabs(p.distanceTo(arc.center()) - arc.radius());
            };
            if (!(toReference(seedStart) <= t) && !(toReference(seedEnd) <= t))
                continue;
            const AcGeCurve3d& curve = *pair->GetCenter();
            double dist = kNoPieces;
            for (int a : symbol.arcs)
                dist = std::min(dist, curve.distanceTo(*m_openArcs[a]));
            for (int l : symbol.lines)
                dist = std::min(dist, curve.distanceTo(*m_openLines[l]));
            if (dist < t && dist < bestDist) {
                best = c;
                bestDist = dist;
            }
        }
        if (best < 0)
            continue;
        if (best < nLines) {
            // On refusal the symbol is given up without trying the next best wall, and its pieces
            // stay in the opening lists.
            if (!CoverByLine(best, symbol))
                continue;
        } else {
            CoverByArc(best - nLines, symbol);
        }
        // Done inside the loop, so the next symbol already meets the grown wall and several doors
        // in a row can be bridged one after another.
        Grown(best);
        for (int a : symbol.arcs)
            DropArc(a);
        for (int l : symbol.lines)
            DropLine(l);
    }
}

} // namespace

void CWallDWHUniteCal::UniteAcrossOpenings(KxArray<CEquidistantData*>& linePairs,
                                           KxArray<CEquidistantData*>& arcPairs,
                                           KxArray<AcGeLineSeg3d*>& openingLines,
                                           KxArray<AcGeCircArc3d*>& openingArcs, double maxWidth) {
    Joins joins(linePairs, arcPairs, openingLines, openingArcs, maxWidth);
    joins.LinesToOpeningLines();
    joins.ArcsToOpeningArcs();
    joins.ToOpeningSymbols();
    // The symbols may have grown some walls and their boxes, so opening lines and arcs out of
    // reach in the first round can be met now.
    joins.LinesToOpeningLines();
    joins.ArcsToOpeningArcs();
}
