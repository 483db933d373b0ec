#include "walls/WallDivideCal.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "geometry/SelectionSort.h"
#include "walls/CentreCurves.h"
#include "walls/CentreLineIndex.h"

namespace {

using kx::walls::Along;
using kx::walls::AngleOn;
using kx::walls::ArcOf;
using kx::walls::BoxScan;
using kx::walls::kTwoPi;
using kx::walls::LineOf;
using Pairs = KxArray<CEquidistantData*>;

constexpr double kApart = 0.5;
// An arc is extended by at most this angle (5 degrees).
constexpr double kMaxArcExtension = 0.08726646259971647;
// A straight end snaps to crossings within half its width, but never less than this.
constexpr double kMinSnap = 300.0;

struct Piece {
    CEquidistantData* pair = nullptr;
    int list = 0;                       // the parameter it belongs to
    std::unique_ptr<AcDbCurve> reach;   // the extended centre; none for one that is left alone
    AcDbExtents box;                    // empty without an extended centre
    double reference = 0.0;             // an arc's extended start angle
    std::vector<AcGePoint3d> crossings; // in the order found
};

void Extend(Piece& piece, double x) {
    if (piece.pair->m_eType == CEquidistantData::EQUIDISTANT_LINE) {
        const AcGeLineSeg3d& centre = LineOf(piece.pair);
        const double length = centre.length();
        if (!(length > 0))
            return;
        const AcGePoint3d a = centre.evalPoint(-x / length), b = centre.evalPoint(1 + x / length);
        piece.reach = std::make_unique<AcDbLine>(a, b);
        piece.box.addPoint(a);
        piece.box.addPoint(b);
        return;
    }
    const AcGeCircArc3d& centre = ArcOf(piece.pair);
    const double r = centre.radius();
    if (!(r > 0))
        return;
    double sa = 0, ea = 0;
    kx::walls::SpanOf(centre, sa, ea);
    const double e = std::min(x / r, kMaxArcExtension);
    double sweep = ea - sa;
    if (sweep < 0)
        sweep += kTwoPi;
    if (kTwoPi - 2 * e > sweep) {
        sa -= e;
        if (sa < 0)
            sa += kTwoPi;
        ea += e;
        if (ea > kTwoPi)
            ea -= kTwoPi;
    }
    auto arc = std::make_unique<AcDbArc>(kx::walls::ProbeArc(centre, sa, ea));
    if (arc->getGeomExtents(piece.box) != Acad::eOk)
        return;
    piece.reference = sa;
    piece.reach = std::move(arc);
}

void AddCrossing(std::vector<AcGePoint3d>& points, const AcGePoint3d& p) {
    for (const AcGePoint3d& q : points)
        if (q.isEqualTo(p))
            return;
    points.push_back(p);
}

void FindDividePoints(std::vector<Piece>& pieces, double x) {
    std::vector<AcDbExtents> boxes;
    for (Piece& piece : pieces) {
        Extend(piece, x);
        boxes.push_back(piece.box);
    }
    const BoxScan scan(boxes);
    std::vector<int> near;
    AcGePoint3dArray points;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].reach)
            continue;
        scan.NotApart(pieces[i].box, kApart, near);
        for (int j : near) {
            if (static_cast<size_t>(j) <= i || !pieces[j].reach)
                continue;
            points.removeAll();
            if (pieces[i].reach->intersectWith(pieces[j].reach.get(), AcDb::kOnBothOperands, points) !=
                Acad::eOk)
                continue;
            for (const AcGePoint3d& p : points) {
                AddCrossing(pieces[i].crossings, p);
                AddCrossing(pieces[j].crossings, p);
            }
        }
    }
}

// Sorts the values ascending as a selection sort does and follows two of
// them (positions in, positions out).
template <class T, class Key>
void SortTracking(std::vector<T>& values, Key key, int& first, int& second) {
    AcArray<int> order;
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        order.append(i);
    kx::SelectionSortBy(order, [&](int i) { return key(values[i]); });
    std::vector<T> sorted;
    int newFirst = first, newSecond = second;
    for (int i = 0; i < order.length(); ++i) {
        sorted.push_back(values[order[i]]);
        if (order[i] == first)
            newFirst = i;
        if (order[i] == second)
            newSecond = i;
    }
    values.swap(sorted);
    first = newFirst;
    second = newSecond;
    if (first > second)
        std::swap(first, second);
}

// The points of a straight centre as the division leaves them; fewer than
// two when the centre stays as it is.
std::vector<AcGePoint3d> LinePoints(const Piece& piece) {
    const AcGeLineSeg3d& centre = LineOf(piece.pair);
    const double t = std::max(piece.pair->m_nWidth / 2.0, kMinSnap);
    std::vector<AcGePoint3d> p = piece.crossings;
    int iS = static_cast<int>(p.size()), iE = iS + 1;
    p.push_back(centre.startPoint());
    p.push_back(centre.endPoint());
    // The axis from the first point and the first later one at least 1 away from it.
    bool alongX = true;
    for (size_t k = 1; k < p.size(); ++k)
        if (p[k].distanceTo(p[0]) >= 1) {
            alongX = !(std::fabs(p[k].x - p[0].x) < std::fabs(p[k].y - p[0].y));
            break;
        }
    SortTracking(
        p, [&](const AcGePoint3d& q) { return Along(q, alongX); }, iS, iE);
    const AcGePoint3d s = p[iS], e = p[iE];
    auto erase = [&](int from, int to) { p.erase(p.begin() + from, p.begin() + to); };
    const int n = static_cast<int>(p.size());

    // The end: out to a crossing beyond it, else back to one before it.
    int end = iE;
    if (iE + 2 < n && p[iE + 2].distanceTo(e) < t) {
        erase(iE, iE + 2);
    } else if (iE + 1 < n && p[iE + 1].distanceTo(e) < t) {
        erase(iE, iE + 1);
    } else if (iE - 1 >= 0 && p[iE - 1].distanceTo(e) < t) {
        erase(iE, iE + 1);
        end = iE - 1;
    }
    erase(end + 1, static_cast<int>(p.size()));

    // The start: back to the farthest crossing before it within reach, else forward.
    if (iS != static_cast<int>(p.size()) - 1) {
        int start = iS;
        int j = 0;
        while (j < iS && !(p[j].distanceTo(s) < t))
            ++j;
        if (j < iS) {
            erase(j + 1, iS + 1);
            start = j;
        } else if (p[iS + 1].distanceTo(s) < t) {
            erase(0, iS + 1);
            start = 0;
        }
        erase(0, start);
    }

    if (p.size() >= 2) {
        for (size_t k = 1; k + 1 < p.size();) {
            if (p[k].distanceTo(p[k - 1]) < t)
                p.erase(p.begin() + static_cast<long>(k));
            else
                ++k;
        }
        if (p[p.size() - 1].distanceTo(p[p.size() - 2]) < t)
            p.erase(p.end() - 2);
    }
    return p;
}

void DivideLines(std::vector<Piece>& pieces, const KxArray<Pairs*>& lists) {
    for (Piece& piece : pieces) {
        if (piece.crossings.empty() || piece.pair->m_eType != CEquidistantData::EQUIDISTANT_LINE)
            continue;
        const std::vector<AcGePoint3d> p = LinePoints(piece);
        if (p.size() < 2)
            continue;
        LineOf(piece.pair).set(p[0], p[1]);
        for (size_t j = 2; j < p.size(); ++j)
            lists[piece.list]->append(kx::walls::NewLinePair(piece.pair->m_nWidth, p[j - 1], p[j]));
    }
}

// The angles of an arc as the division leaves them; fewer than two when the
// arc stays as it is.
std::vector<double> ArcAngles(const Piece& piece) {
    const AcGeCircArc3d& centre = ArcOf(piece.pair);
    std::vector<double> a;
    for (const AcGePoint3d& p : piece.crossings)
        a.push_back(AngleOn(centre, p));
    double sa = 0, ea = 0;
    kx::walls::SpanOf(centre, sa, ea);
    int iS = static_cast<int>(a.size()), iE = iS + 1;
    a.push_back(sa);
    a.push_back(ea);
    for (double& v : a)
        if (v < piece.reference)
            v += kTwoPi;
    SortTracking(
        a, [](double v) { return v; }, iS, iE);
    const double d = piece.pair->m_nWidth / 2.0 / centre.radius();
    auto erase = [&](int from, int to) { a.erase(a.begin() + from, a.begin() + to); };
    const int n = static_cast<int>(a.size());

    // The end: to the farthest angle within d beyond it, or the one just
    // before it. The other crossings within d of the old end go as well: a
    // piece between two of them would be a stub at the junction.
    if ((iE - 1 >= 0 && a[iE] - a[iE - 1] < d) || (iE + 1 < n && a[iE + 1] - a[iE] < d)) {
        const double end = a[iE];
        int k = static_cast<int>(a.size()) - 1;
        while (k > iE && a[k] - a[iE] >= d)
            erase(k, k + 1), --k;
        erase(iE, iE + 1);
        for (int j = static_cast<int>(a.size()) - 2; j > iS; --j)
            if (std::fabs(a[j] - end) < d)
                erase(j, j + 1);
    } else {
        erase(iE + 1, static_cast<int>(a.size()));
    }
    if (iS == static_cast<int>(a.size()) - 1)
        return {};

    // The start likewise.
    if ((a[iS + 1] - a[iS] < d) || (iS - 1 >= 0 && a[iS] - a[iS - 1] < d)) {
        const double start = a[iS];
        while (iS > 0 && a[iS] - a[0] >= d)
            erase(0, 1), --iS;
        erase(iS, iS + 1);
        for (int j = static_cast<int>(a.size()) - 2; j > 0; --j)
            if (std::fabs(a[j] - start) < d)
                erase(j, j + 1);
    } else {
        erase(0, iS);
    }
    return a;
}

void DivideArcs(std::vector<Piece>& pieces, const KxArray<Pairs*>& lists) {
    // Angles were raised by a turn to sort them; a turn or more goes back.
    auto once = [](double v) { return v >= kTwoPi ? v - kTwoPi : v; };
    for (Piece& piece : pieces) {
        if (piece.crossings.empty() || piece.pair->m_eType != CEquidistantData::EQUIDISTANT_ARC)
            continue;
        const std::vector<double> a = ArcAngles(piece);
        if (a.size() < 2)
            continue;
        AcGeCircArc3d& centre = ArcOf(piece.pair);
        const AcGeCircArc3d whole = centre;
        centre.setAngles(once(a[0]), once(a[1]));
        for (size_t j = 2; j < a.size(); ++j)
            lists[piece.list]->append(
                kx::walls::NewArcPair(piece.pair->m_nWidth, whole, once(a[j - 1]), once(a[j])));
    }
}

} // namespace

void CWallDivideCal::Divide(const KxArray<KxArray<CEquidistantData*>*>& lineArrays,
                            const KxArray<KxArray<CEquidistantData*>*>& arcArrays, double extendLength,
                            int count) {
    if (count <= 0)
        return;
    std::vector<Piece> pieces;
    for (int list = 0; list < count; ++list)
        for (CEquidistantData* pair : *lineArrays[list])
            pieces.push_back({pair, list, nullptr, AcDbExtents(), 0.0, {}});
    for (int list = 0; list < count; ++list)
        for (CEquidistantData* pair : *arcArrays[list])
            pieces.push_back({pair, list, nullptr, AcDbExtents(), 0.0, {}});
    if (pieces.size() < 2)
        return;
    FindDividePoints(pieces, extendLength);
    DivideLines(pieces, lineArrays);
    DivideArcs(pieces, arcArrays);
}
