#include "geometry/BoundaryType.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "geometry/LineArcAction.h"
#include "geometry/TransToPolyline.h"
#include "services/RecogniseComFun.h"
#include "suite/CadBaseLib/GeoShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Arcs of one circle may differ in radius by this much.
constexpr double kCircleRadiusSlack = 5.0;
// Neighbours closer than this are one vertex.
constexpr double kNearVertex = 0.5;
// A segment is straight when its bulge is below this.
constexpr double kStraightBulge = 1e-6;

// The pieces of an explosion, deleted when the scope ends.
struct Pieces {
    AcDbVoidPtrArray items;
    bool ok = false;
    explicit Pieces(const AcDbPolyline* pline) { ok = pline->explode(items) == Acad::eOk; }
    ~Pieces() { kx::DeleteEntities(items); }
    int length() const { return items.length(); }
    const AcDbEntity* at(int i) const { return static_cast<const AcDbEntity*>(items[i]); }
};

struct Vertex {
    AcGePoint2d pt;
    double bulge = 0.0;
    double startWidth = 0.0, endWidth = 0.0;
    bool straight() const { return std::fabs(bulge) < kStraightBulge; }
};

std::vector<Vertex> ReadVertices(const AcDbPolyline* pline) {
    std::vector<Vertex> out(pline->numVerts());
    for (unsigned int i = 0; i < out.size(); ++i) {
        pline->getPointAt(i, out[i].pt);
        pline->getBulgeAt(i, out[i].bulge);
        pline->getWidthsAt(i, out[i].startWidth, out[i].endWidth);
    }
    return out;
}

void WriteVertices(AcDbPolyline* pline, const std::vector<Vertex>& vertices) {
    while (pline->numVerts() > 0)
        pline->removeVertexAt(pline->numVerts() - 1);
    for (unsigned int i = 0; i < vertices.size(); ++i)
        pline->addVertexAt(i, vertices[i].pt, vertices[i].bulge, vertices[i].startWidth,
                           vertices[i].endWidth);
}

double PolarAngle(const AcGePoint3d& from, const AcGePoint3d& to) {
    return AcGeVector2d(to.x - from.x, to.y - from.y).angle();
}

// The start (or end) point of a line or arc piece.
AcGePoint3d PieceEnd(const AcDbEntity* piece, bool start = false) {
    AcGePoint3d p;
    if (const AcDbLine* line = AcDbLine::cast(piece))
        p = start ? line->startPoint() : line->endPoint();
    else if (const AcDbCurve* curve = AcDbCurve::cast(piece))
        start ? curve->getStartPoint(p) : curve->getEndPoint(p);
    return p;
}

AcGePoint3d PieceStart(const AcDbEntity* piece) {
    return PieceEnd(piece, true);
}

bool FitsInt(double v) {
    return v >= static_cast<double>(std::numeric_limits<int>::min()) &&
           v <= static_cast<double>(std::numeric_limits<int>::max());
}

} // namespace

BoundaryType CBoundaryType::JudgeBoundaryType(const AcDbPolyline* pline, double& b, double& h,
                                              double* angle) {
    const Pieces pieces(pline);
    if (!pieces.ok || pieces.length() == 0)
        return kBoundaryOther;
    const AcDbArc* firstArc = AcDbArc::cast(pieces.at(0));
    const bool rectangle = AcDbLine::cast(pieces.at(0)) != nullptr;
    if (rectangle ? pieces.length() != 4 : !firstArc)
        return kBoundaryOther;
    for (int i = 1; i < pieces.length(); ++i) {
        if (AcDbLine::cast(pieces.at(i))) {
            if (!rectangle)
                return kBoundaryOther;
        } else if (const AcDbArc* arc = AcDbArc::cast(pieces.at(i))) {
            if (rectangle || !arc->center().isEqualTo(firstArc->center(), AcGeContext::gTol) ||
                std::fabs(arc->radius() - firstArc->radius()) > kCircleRadiusSlack)
                return kBoundaryOther;
        }
    }
    if (!rectangle) {
        b = firstArc->radius();
        return kBoundaryCircle;
    }
    CGeoShapeParam param;
    if (CGeoShapeManage::GetGeoParam(pline, param) != CGeoShapeParam::kRectangle)
        return kBoundaryOther;
    const AcDbLine* first = AcDbLine::cast(pieces.at(0));
    const AcDbLine* second = AcDbLine::cast(pieces.at(1));
    const double l1 = first->startPoint().distanceTo(first->endPoint());
    const double l2 = second->startPoint().distanceTo(second->endPoint());
    const AcDbLine* shorter = l1 <= l2 ? first : second;
    b = l1 <= l2 ? l1 : l2;
    h = l1 <= l2 ? l2 : l1;
    if (angle)
        *angle = PolarAngle(shorter->startPoint(), shorter->endPoint());
    return kBoundaryRectangle;
}

BoundaryType CBoundaryType::JudgeBoundaryType(const AcDbPolyline* pline, int& b, int& h, double* angle) {
    double db = 0.0, dh = 0.0;
    const BoundaryType type = JudgeBoundaryType(pline, db, dh, angle);
    const bool fillsB = type == kBoundaryRectangle || type == kBoundaryCircle;
    const bool fillsH = type == kBoundaryRectangle;
    const double rb = CRecogniseComFun::ReviseCoordinate(db), rh = CRecogniseComFun::ReviseCoordinate(dh);
    // A size an int cannot hold (an outline in survey units) is not written
    // at all rather than wrapped: the caller keeps what it had for both.
    if ((fillsB && !FitsInt(rb)) || (fillsH && !FitsInt(rh)))
        return type;
    if (fillsB)
        b = static_cast<int>(rb);
    if (fillsH)
        h = static_cast<int>(rh);
    return type;
}

BoundaryType CBoundaryType::JudgeBoundaryType(const AcDbPolyline* pline) {
    double b = 0.0, h = 0.0;
    return JudgeBoundaryType(pline, b, h, nullptr);
}

bool CBoundaryType::JudgeBoundaryType(BoundaryParamBase*& param, const AcDbPolyline& pline) {
    if (pline.numVerts() == 0 || !pline.isClosed())
        return false;
    return pline.hasBulges() ? JudegArcType(param, pline) : JudegLineType(param, pline);
}

bool CBoundaryType::JudegArcType(BoundaryParamBase*&, const AcDbPolyline&) {
    return true;
}
bool CBoundaryType::JudegLineType(BoundaryParamBase*&, const AcDbPolyline&) {
    return true;
}

bool CBoundaryType::StdAndJudgeBoundaryType(BoundaryParamBase*& param, AcDbPolyline& pline) {
    StandardizationPolyline(&pline);
    return JudgeBoundaryType(param, pline);
}

void CBoundaryType::StandardizationPolyline(const KxArray<AcDbPolyline*>& plines) {
    for (AcDbPolyline* pline : plines)
        StandardizationPolyline(pline);
}

void CBoundaryType::StandardizationPolyline(AcDbPolyline* pline) {
    pline->setElevation(0.0);
    if (pline->numVerts() < 2)
        return;
    const std::vector<Vertex> read = ReadVertices(pline);

    // A vertex within 0.5 of the last one kept takes its place.
    const AcGeTol near(kNearVertex, AcGeContext::gTol.equalVector());
    std::vector<Vertex> v;
    for (const Vertex& x : read) {
        if (!v.empty() && x.pt.isEqualTo(v.back().pt, near))
            v.back() = x;
        else
            v.push_back(x);
    }
    if (!v.empty() && v.back().pt.isEqualTo(v.front().pt, near))
        v.pop_back();

    // Straight middle vertices, walking the ring once; the first vertex is
    // preceded by the last one.
    const AcGeTol lineTol(1.0, 1e-4);
    for (size_t i = 0; i < v.size();) {
        const Vertex& prev = i == 0 ? v.back() : v[i - 1];
        const Vertex& cur = v[i];
        const Vertex& next = v[(i + 1) % v.size()];
        bool drop = false;
        if (prev.straight() && cur.straight()) {
            drop = std::fabs(cur.pt.x - prev.pt.x) < 1.0 && std::fabs(cur.pt.y - prev.pt.y) < 1.0;
            if (!drop)
                drop = AcGeLine2d(prev.pt, cur.pt).isOn(next.pt, lineTol);
        }
        if (drop)
            v.erase(v.begin() + static_cast<long>(i));
        else
            ++i;
    }

    // Counter-clockwise, keeping the first vertex first.
    WriteVertices(pline, v);
    const size_t m = v.size();
    if (m > 0 && CLineArcAction::IsClockWise(pline)) {
        std::vector<Vertex> r(m);
        for (size_t j = 0; j < m; ++j) {
            const Vertex& seg = v[(2 * m - 1 - j) % m]; // the segment that w_j to w_j+1 reverses
            r[j].pt = v[(m - j) % m].pt;
            r[j].bulge = -seg.bulge;
            r[j].startWidth = seg.endWidth;
            r[j].endWidth = seg.startWidth;
        }
        v = r;
    }

    // Vertex 0 at the lowest of the leftmost vertices, in the order met.
    size_t best = 0;
    for (size_t k = 1; k < m; ++k) {
        if (std::fabs(v[k].pt.x - v[best].pt.x) < 1.0) {
            if (v[k].pt.y < v[best].pt.y)
                best = k;
        } else if (v[k].pt.x < v[best].pt.x) {
            best = k;
        }
    }
    std::rotate(v.begin(), v.begin() + static_cast<long>(best), v.end());
    WriteVertices(pline, v);
}

void CBoundaryType::UnitePolyline(AcDbPolyline* pline) {
    if (pline->numVerts() < 2)
        return;
    std::vector<Vertex> v = ReadVertices(pline);
    const AcGePoint2d first = v.front().pt;
    bool changed = false;
    for (size_t i = 1; i < v.size();) {
        const AcGePoint2d next = i + 1 < v.size() ? v[i + 1].pt : first;
        if (v[i - 1].straight() && v[i].straight() &&
            AcGeLineSeg2d(v[i - 1].pt, next).isOn(v[i].pt, AcGeContext::gTol)) {
            v.erase(v.begin() + static_cast<long>(i));
            changed = true;
        } else {
            ++i;
        }
    }
    if (changed)
        WriteVertices(pline, v);
}

void CBoundaryType::RegenPolyline(AcDbPolyline* pline) {
    AcArray<AcGePoint3d> positions;
    for (unsigned int i = 0; i < pline->numVerts(); ++i) {
        AcGePoint3d p;
        pline->getPointAt(i, p);
        p.z = 0.0;
        positions.append(p);
    }
    const Pieces pieces(pline);
    if (!pieces.ok || pieces.length() == 0)
        return;
    if (IsPointIn(positions, PieceStart(pieces.at(0))) && IsPointIn(positions, PieceEnd(pieces.at(0))))
        return;
    const int n = pieces.length();
    for (int k = 0; k < n && k < static_cast<int>(pline->numVerts()); ++k) {
        const AcDbEntity* piece = pieces.at(k);
        const AcDbEntity* following = pieces.at((k + 1) % n);
        double bulge = 0.0;
        if (const AcDbArc* arc = AcDbArc::cast(piece))
            bulge = CTransToPolyline::GetBulge(arc->startAngle(), arc->endAngle());
        const AcGePoint3d end = PieceEnd(piece);
        const bool joinsNext = end.isEqualTo(PieceStart(following), AcGeContext::gTol) ||
                               end.isEqualTo(PieceEnd(following), AcGeContext::gTol);
        const AcGePoint3d at = joinsNext ? PieceStart(piece) : end;
        pline->setPointAt(static_cast<unsigned int>(k), AcGePoint2d(at.x, at.y));
        pline->setBulgeAt(static_cast<unsigned int>(k), joinsNext ? bulge : -bulge);
    }
}

bool CBoundaryType::IsWidth(const AcGeLineSeg3d& seg) {
    const double a = PolarAngle(seg.startPoint(), seg.endPoint());
    const bool upright = (a > kPi / 4 && a <= 3 * kPi / 4) || (a > 5 * kPi / 4 && a <= 7 * kPi / 4);
    return !upright;
}

bool CBoundaryType::IsPointIn(const AcArray<AcGePoint3d>& points, const AcGePoint3d& pt) {
    for (const AcGePoint3d& p : points)
        if (p.isEqualTo(pt, AcGeContext::gTol))
            return true;
    return false;
}
