#include "db/AcDbPolyline.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/DbGeom.h"
#include "db/DbInternal.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"

#include <algorithm>

using namespace kx::geom;

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, L"LWPOLYLINE", L"KxDb");

namespace kx {

bool BulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, AcGePoint2d& center, double& radius,
              double& startAngle, double& endAngle, bool& clockwise) {
    const AcGeVector2d d = b - a;
    const double len = d.length();
    if (len == 0 || std::fabs(bulge) < 1e-12 || !std::isfinite(bulge))
        return false;
    const AcGeVector2d left(-d.y / len, d.x / len);
    const AcGePoint2d mid(a.x + d.x / 2, a.y + d.y / 2);
    center = mid + left * (len * (1 - bulge * bulge) / (4 * bulge));
    radius = len * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    startAngle = std::atan2(a.y - center.y, a.x - center.x);
    endAngle = std::atan2(b.y - center.y, b.x - center.x);
    clockwise = bulge < 0;
    return true;
}

namespace {
// The pieces of a chain of bulged segments one at a time, in order; point(i)
// and bulge(i) give vertex i.
template <class Point, class Bulge, class F>
void visitBulgeChain(std::size_t n, Point&& point, Bulge&& bulge, bool closed,
                     const AcGeMatrix3d& planeToWorld, bool keepDegenerate, F&& f) {
    if (n == 0)
        return;
    if (n == 1) {
        const AcGePoint2d& a = point(0);
        const AcGePoint3d p = planeToWorld * AcGePoint3d(a.x, a.y, 0);
        f(CurvePiece::segment(p, p));
        return;
    }
    const AcGeVector3d X = planeToWorld * AcGeVector3d::kXAxis;
    const AcGeVector3d Y = planeToWorld * AcGeVector3d::kYAxis;
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const AcGePoint2d& a = point(i);
        const AcGePoint2d& b = point((i + 1) % n);
        const AcGePoint3d pa = planeToWorld * AcGePoint3d(a.x, a.y, 0);
        const AcGePoint3d pb = planeToWorld * AcGePoint3d(b.x, b.y, 0);
        if (!keepDegenerate && a.isEqualTo(b))
            continue;
        AcGePoint2d c;
        double r, a0, a1;
        bool cw;
        const double bu = bulge(i);
        if (!BulgeArc(a, b, bu, c, r, a0, a1, cw)) {
            f(CurvePiece::segment(pa, pb));
            continue;
        }
        const AcGePoint3d pc = planeToWorld * AcGePoint3d(c.x, c.y, 0);
        const double sweep = 4 * std::atan(std::fabs(bu));
        if (cw)
            f(CurvePiece::conic(pc, X * r, -Y * r, -a0, sweep));
        else
            f(CurvePiece::conic(pc, X * r, Y * r, a0, sweep));
    }
}
} // namespace

void BulgeChainPieces(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges, bool closed,
                      const AcGeMatrix3d& planeToWorld, CurvePieces& pieces, bool keepDegenerate) {
    const std::size_t first = pieces.size();
    visitBulgeChain(
        points.size(), [&](std::size_t i) -> const AcGePoint2d& { return points[i]; },
        [&](std::size_t i) { return i < bulges.size() ? bulges[i] : 0.0; }, closed, planeToWorld,
        keepDegenerate, [&](const CurvePiece& piece) { pieces.push_back(piece); });
    if (!closed && points.size() > 1 && pieces.size() > first) {
        pieces[first].extendStart = true;
        pieces.back().extendEnd = true;
    }
}

} // namespace kx

AcDbPolyline::AcDbPolyline(unsigned int numVerts) {
    mVertices.reserve(numVerts);
}

Acad::ErrorStatus AcDbPolyline::copyFrom(const AcRxObject* other) {
    const AcDbPolyline* source = AcDbPolyline::cast(other);
    if (!source)
        return Acad::eWrongObjectType;
    if (source == this)
        return Acad::eOk;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    mVertices = source->mVertices;
    mClosed = source->mClosed;
    mPlinegen = source->mPlinegen;
    mHasConstantWidth = source->mHasConstantWidth;
    mConstantWidth = source->mConstantWidth;
    mElevation = source->mElevation;
    mThickness = source->mThickness;
    mNormal = source->mNormal;
    return Acad::eOk;
}

unsigned int AcDbPolyline::numSegments() const {
    const auto n = numVerts();
    return n < 2 ? 0 : (mClosed ? n : n - 1);
}

AcGeMatrix3d AcDbPolyline::planeToWorld() const {
    return AcGeMatrix3d::planeToWorld(mNormal) * AcGeMatrix3d::translation({0, 0, mElevation});
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& p) const {
    return AcGeMatrix3d::planeToWorld(mNormal) * AcGePoint3d(p.x, p.y, mElevation);
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double startWidth, double endWidth,
                                            Adesk::Int32 vertexIdentifier) {
    if (index > mVertices.size())
        return Acad::eInvalidIndex;
    if (!std::isfinite(pt.x) || !std::isfinite(pt.y) || !std::isfinite(bulge))
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    Vertex v;
    v.point = pt;
    v.bulge = bulge;
    v.startWidth = startWidth < 0 ? mConstantWidth : startWidth;
    v.endWidth = endWidth < 0 ? mConstantWidth : endWidth;
    v.id = vertexIdentifier;
    if (startWidth >= 0 || endWidth >= 0)
        if (v.startWidth != mConstantWidth || v.endWidth != mConstantWidth)
            mHasConstantWidth = false;
    // Vertices come one by one; most polylines have a handful of them.
    if (mVertices.size() == mVertices.capacity())
        mVertices.reserve(std::max<std::size_t>(4, 2 * mVertices.size()));
    mVertices.insert(mVertices.begin() + index, v);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
    if (!validIndex(index))
        return Acad::eInvalidIndex;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    mVertices.erase(mVertices.begin() + index);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
    if (!validIndex(index))
        return Acad::eInvalidIndex;
    pt = mVertices[index].point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
    if (!validIndex(index))
        return Acad::eInvalidIndex;
    pt = toWorld(mVertices[index].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
    if (!validIndex(index))
        return Acad::eInvalidIndex;
    KX_SET(mVertices[index].point, pt);
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
    if (!validIndex(index))
        return Acad::eInvalidIndex;
    bulge = mVertices[index].bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
    if (!validIndex(index))
        return Acad::eInvalidIndex;
    if (!std::isfinite(bulge))
        return Acad::eInvalidInput;
    KX_SET(mVertices[index].bulge, bulge);
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
    if (!validIndex(index))
        return Acad::eInvalidIndex;
    startWidth = mVertices[index].startWidth;
    endWidth = mVertices[index].endWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
    if (!validIndex(index))
        return Acad::eInvalidIndex;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    mVertices[index].startWidth = startWidth < 0 ? mConstantWidth : startWidth;
    mVertices[index].endWidth = endWidth < 0 ? mConstantWidth : endWidth;
    mHasConstantWidth = false;
    return Acad::eOk;
}

Adesk::Int32 AcDbPolyline::getVertexIdentifierAt(unsigned int index) const {
    return validIndex(index) ? mVertices[index].id : 0;
}

Acad::ErrorStatus AcDbPolyline::setVertexIdentifierAt(unsigned int index, Adesk::Int32 id) {
    if (!validIndex(index))
        return Acad::eInvalidIndex;
    KX_SET(mVertices[index].id, id);
}

Acad::ErrorStatus AcDbPolyline::reset(bool reuse, unsigned int numVerts) {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    if (reuse)
        mVertices.resize(std::min<std::size_t>(numVerts, mVertices.size()));
    else
        mVertices.clear();
    return Acad::eOk;
}

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
    if (mVertices.size() == 1 && index == 0)
        return kPoint;
    if (index >= numSegments())
        return kEmpty;
    const Vertex& a = mVertices[index];
    const Vertex& b = mVertices[(index + 1) % mVertices.size()];
    if (a.point.isEqualTo(b.point))
        return kCoincident;
    return std::fabs(a.bulge) < 1e-12 ? kLine : kArc;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& line) const {
    const SegType t = segType(index);
    if (t == kEmpty || t == kPoint)
        return Acad::eInvalidIndex;
    if (t == kArc)
        return Acad::eNotApplicable;
    line.set(mVertices[index].point, mVertices[(index + 1) % mVertices.size()].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const {
    AcGeLineSeg2d flat;
    if (Acad::ErrorStatus es = getLineSegAt(index, flat); es != Acad::eOk)
        return es;
    line.set(toWorld(flat.startPoint()), toWorld(flat.endPoint()));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const {
    const SegType t = segType(index);
    if (t == kEmpty || t == kPoint)
        return Acad::eInvalidIndex;
    if (t != kArc)
        return Acad::eNotApplicable;
    arc.set(mVertices[index].point, mVertices[(index + 1) % mVertices.size()].point, mVertices[index].bulge,
            false);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
    const SegType t = segType(index);
    if (t == kEmpty || t == kPoint)
        return Acad::eInvalidIndex;
    if (t != kArc)
        return Acad::eNotApplicable;
    const AcGePoint2d& a = mVertices[index].point;
    const AcGePoint2d& b = mVertices[(index + 1) % mVertices.size()].point;
    AcGePoint2d c;
    double r, a0, a1;
    bool cw;
    kx::BulgeArc(a, b, mVertices[index].bulge, c, r, a0, a1, cw);
    // About the normal (counter-clockwise) or its opposite (clockwise), from the start point.
    const AcGeVector3d n = cw ? -mNormal : mNormal;
    const AcGeVector3d ref = (toWorld(a) - toWorld(c)) / r;
    arc.set(toWorld(c), n, ref, r, 0.0, 4 * std::atan(std::fabs(mVertices[index].bulge)));
    return Acad::eOk;
}

bool AcDbPolyline::onSegAt(unsigned int index, const AcGePoint2d& pt, double& param) const {
    if (index >= numSegments())
        return false;
    kx::CurvePieces pieces;
    const std::vector<AcGePoint2d> pts{mVertices[index].point,
                                       mVertices[(index + 1) % mVertices.size()].point};
    kx::BulgeChainPieces(pts, {mVertices[index].bulge}, false, AcGeMatrix3d(), pieces, true);
    const AcGePoint3d q(pt.x, pt.y, 0);
    if (kx::DistanceToPieces(pieces, q) >
        AcGeContext::gTol.equalPoint() * std::max(1.0, pt.asVector().length()))
        return false;
    const kx::CurvePiece& p = pieces.front();
    double f = 0;
    if (p.kind == kx::CurvePiece::kSegment) {
        const AcGeVector3d v = p.p1 - p.p0;
        f = v.lengthSqrd() > 0 ? (q - p.p0).dotProduct(v) / v.lengthSqrd() : 0.0;
    } else {
        const AcGeVector3d rel = q - p.center;
        const double t = std::atan2(rel.dotProduct(p.axisB) / p.axisB.lengthSqrd(),
                                    rel.dotProduct(p.axisA) / p.axisA.lengthSqrd());
        f = Norm2Pi(t - p.t0) / p.sweep;
    }
    param = index + std::clamp(f, 0.0, 1.0);
    return true;
}

Acad::ErrorStatus AcDbPolyline::setClosed(bool closed) {
    KX_SET(mClosed, closed);
}
Acad::ErrorStatus AcDbPolyline::setPlinegen(bool plinegen) {
    KX_SET(mPlinegen, plinegen);
}
Acad::ErrorStatus AcDbPolyline::setElevation(double elevation) {
    KX_SET(mElevation, elevation);
}
Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
    KX_SET(mThickness, thickness);
}
Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
    if (normal.length() == 0)
        return Acad::eInvalidInput;
    KX_SET(mNormal, Unit(normal));
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
    if (mVertices.empty() || mHasConstantWidth) {
        width = mConstantWidth;
        return Acad::eOk;
    }
    const double w = mVertices.front().startWidth;
    for (unsigned int i = 0; i < numSegments(); ++i)
        if (mVertices[i].startWidth != w || mVertices[i].endWidth != w)
            return Acad::eNotApplicable;
    width = w;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
    if (!(width >= 0))
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    mConstantWidth = width;
    mHasConstantWidth = true;
    for (Vertex& v : mVertices)
        v.startWidth = v.endWidth = width;
    return Acad::eOk;
}

bool AcDbPolyline::hasBulges() const {
    return std::any_of(mVertices.begin(), mVertices.end(), [](const Vertex& v) { return v.bulge != 0.0; });
}

bool AcDbPolyline::hasWidth() const {
    return std::any_of(mVertices.begin(), mVertices.end(),
                       [](const Vertex& v) { return v.startWidth != 0.0 || v.endWidth != 0.0; });
}

Acad::ErrorStatus AcDbPolyline::getCurvePieces(kx::CurvePieces& pieces) const {
    if (mVertices.empty())
        return Acad::eDegenerateGeometry;
    std::vector<AcGePoint2d> pts;
    std::vector<double> bulges;
    pts.reserve(mVertices.size());
    bulges.reserve(mVertices.size());
    for (const Vertex& v : mVertices) {
        pts.push_back(v.point);
        bulges.push_back(v.bulge);
    }
    kx::BulgeChainPieces(pts, bulges, mClosed, planeToWorld(), pieces, true);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
    if (mVertices.empty())
        return Acad::eInvalidExtents;
    // Piece by piece as getCurvePieces makes them, without gathering them:
    // every polyline of a drawing is measured when it is opened.
    extents = AcDbExtents();
    kx::visitBulgeChain(
        mVertices.size(), [&](std::size_t i) -> const AcGePoint2d& { return mVertices[i].point; },
        [&](std::size_t i) { return mVertices[i].bulge; }, mClosed, planeToWorld(), true,
        [&](const kx::CurvePiece& piece) { kx::AddPieceExtents(piece, extents); });
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& entitySet) const {
    const unsigned int segments = numSegments();
    if (segments == 0)
        return Acad::eNotApplicable;
    for (unsigned int i = 0; i < segments; ++i) {
        const Vertex& a = mVertices[i];
        const Vertex& b = mVertices[(i + 1) % mVertices.size()];
        if (a.point.isEqualTo(b.point))
            continue;
        AcGePoint2d c;
        double r, a0, a1;
        bool cw;
        AcDbCurve* piece = nullptr;
        if (kx::BulgeArc(a.point, b.point, a.bulge, c, r, a0, a1, cw)) {
            const AcGePoint3d center = toWorld(c);
            // An arc runs counter-clockwise: a clockwise bulge starts at its end.
            auto* arc =
                cw ? new AcDbArc(center, mNormal, r, a1, a0) : new AcDbArc(center, mNormal, r, a0, a1);
            arc->setThickness(mThickness);
            piece = arc;
        } else {
            auto* line = new AcDbLine(toWorld(a.point), toWorld(b.point));
            line->setNormal(mNormal);
            line->setThickness(mThickness);
            piece = line;
        }
        piece->setPropertiesFrom(this);
        entitySet.append(piece);
    }
    return Acad::eOk;
}

void AcDbPolyline::getEcs(AcGeMatrix3d& retVal) const {
    retVal = AcGeMatrix3d::planeToWorld(mNormal);
}

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const {
    kx::CurvePieces pieces;
    if (mVertices.size() < 2) {
        area = 0;
        return Acad::eOk;
    }
    getCurvePieces(pieces);
    area = std::fabs(kx::SignedPieceArea(pieces, mNormal));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reverseCurve() {
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    const std::size_t n = mVertices.size();
    if (n < 2)
        return Acad::eOk;
    // Closed chains keep vertex 0 first. New segment k is an old segment run
    // backwards: its bulge changes sign and its widths swap ends.
    std::vector<Vertex> out(n);
    for (std::size_t k = 0; k < n; ++k) {
        out[k] = mVertices[mClosed ? (n - k) % n : n - 1 - k];
        out[k].bulge = 0;
        if (mClosed || k + 1 < n) {
            const Vertex& seg = mVertices[mClosed ? n - 1 - k : n - 2 - k];
            out[k].bulge = -seg.bulge;
            out[k].startWidth = seg.endWidth;
            out[k].endWidth = seg.startWidth;
        }
    }
    mVertices = std::move(out);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& xform) {
    if (!IsSimilarity(xform) && hasBulges())
        return Acad::eCannotScaleNonUniformly;
    const PlanarTransform t(xform, mNormal, mElevation);
    mElevation = t.map(0.0, 0.0).z;
    for (Vertex& v : mVertices) {
        const AcGePoint3d w = t.map(v.point.x, v.point.y);
        v.point.set(w.x, w.y);
        if (t.flipped)
            v.bulge = -v.bulge;
        v.startWidth *= t.lengthScale;
        v.endWidth *= t.lengthScale;
    }
    mConstantWidth *= t.lengthScale;
    mThickness *= (xform * mNormal).length();
    mNormal = t.newNormal;
    return Acad::eOk;
}
