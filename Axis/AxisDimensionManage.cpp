/*
 * Turns drawing dimensions into DimensionData records and appends each to the list of its kind.
 * All Recognise and RecogniseFromBlock forms end in AddToDatas for a plain AcDbDimension, which
 * finds the concrete class and passes on to the overload that fills the record. NewRecord takes
 * the id, clone, extents and measurement first; the overload adds points and segments, and for all
 * but angles GetDimValue weighs the override text against the measurement. Sources are only
 * borrowed: opened objects are closed and exploded pieces deleted once their records exist, so a
 * record may keep nothing but copies.
 */
#include "Axis/AxisDimensionManage.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbDimension.h"
#include "db/AcDbUnits.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseComFun.h"
#include "services/RecogniseSelSet.h"

#include <algorithm>
#include <cmath>

namespace {

// A text angle this close to the measured one agrees with it.
constexpr double kAngleAgreement = 1e-4;

// Ranges, feet and directions are worked out in plan; points drawn at different heights would
// otherwise bring a z part into them.
AcGePoint3d Flat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0);
}

// The parts every record takes from its source.
DimensionData* NewRecord(const AcDbDimension* dim, int type) {
    // The caller takes over the record and has to append it to a list. Extents and measurement
    // keep the record's initial values when the dimension cannot supply them.
    auto* data = new DimensionData;
    data->nType = type;
    // A dimension that came out of an explode is not in the database, so its id is null and the
    // clone is what remains of it.
    data->idDim = dim->objectId();
    data->pDimension = static_cast<AcDbDimension*>(dim->clone());
    AcDbExtents extents;
    if (dim->getGeomExtents(extents) == Acad::eOk)
        data->extents = extents;
    double measurement = 0;
    if (dim->measurement(measurement) == Acad::eOk)
        data->dMeasure = measurement;
    return data;
}

// Opens the objects of the class among the ids for reading (the others are
// passed over), gathers from them and closes them.
template <class T, class Gather>
int WithOpened(const AcArray<AcDbObjectId>& ids, Gather gather) {
    // Whatever gather keeps has to be a copy, because these objects are closed as soon as it
    // returns.
    KxArray<T*> opened;
    opened.OpenIds(ids);
    const int count = gather(opened);
    opened.CloseAll();
    return count;
}

// Orders the two coordinates, as a dimension may be drawn from either end: 6000 and 0 give dMin 0
// and dMax 6000.
void SetRange(DimensionData& data, double a, double b) {
    data.dMin = std::min(a, b);
    data.dMax = std::max(a, b);
}

} // namespace

// The tolerance is read once, so a change in the recognition context reaches only managers
// constructed later.
CAxisDimensionManage::CAxisDimensionManage()
    : m_dDefaultTol(CRecigniseManage::Instance()->GetTolerance()->GetDefaultTol()) {}

// Works in two passes that must not overlap: the first covers everything but the dimensions
// directly inside block references, the second only those. Without a selection nothing is added
// and the result is 0.
int CAxisDimensionManage::Recognise(KxArray<DimensionData*>* lists, const CRecogniseSelSet* selSet) const {
    if (!selSet)
        return 0;
    AcArray<AcDbObjectId> ids;
    selSet->SelAnyEntitys(ids, CString());
    KxArray<AcDbEntity*> opened;
    // Owns nothing: it points into opened and pieces, so neither may be closed or deleted before
    // the records are made.
    KxArray<AcDbDimension*> dims;
    KxArray<AcDbEntity*> pieces;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (!id.isValid() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
            continue;
        opened.append(entity);
        if (AcDbDimension* dim = AcDbDimension::cast(entity))
            dims.append(dim);
        else if (const AcDbBlockReference* ref = AcDbBlockReference::cast(entity))
            GatherNested(pieces, ref);
        else
            CRecogniseSelSet::ExplodeGetEntity(pieces, entity, AcDbDimension::desc());
    }
    // The cast holds because GatherNested and ExplodeGetEntity are both asked for dimensions
    // alone.
    for (AcDbEntity* piece : pieces)
        dims.append(static_cast<AcDbDimension*>(piece));
    int count = Recognise(lists, dims);
    opened.CloseAll();
    pieces.DeleteAll();
    AcArray<AcDbObjectId> refIds;
    // The second pass. GatherNested dropped the dimensions that lie directly in a reference, so
    // adding them here counts each one once.
    selSet->SelBlock(refIds, CString());
    count += RecogniseFromBlock(lists, refIds);
    return count;
}

// Explodes the reference and sorts its pieces by class. Each piece is either moved into dims,
// where the caller must delete it, or deleted here.
void CAxisDimensionManage::GatherNested(KxArray<AcDbEntity*>& dims, const AcDbBlockReference* ref) {
    AcDbVoidPtrArray pieces;
    if (ref->explode(pieces) != Acad::eOk) {
        // A failed explode may still have handed over some pieces; they belong to this function
        // and are freed without being used.
        for (void* p : pieces)
            delete static_cast<AcDbEntity*>(p);
        return;
    }
    for (void* p : pieces) {
        auto* piece = static_cast<AcDbEntity*>(p);
        if (AcDbDimension::cast(piece)) {
            // One level in: the block step records it.
        } else if (piece->isKindOf(AcDbBlockReference::desc())) {
            // Two levels in, and no deeper.
            AcDbVoidPtrArray inner;
            // The result is kept rather than acted on at once, so that the loop below frees the
            // inner pieces in either case.
            const bool exploded = piece->explode(inner) == Acad::eOk;
            for (void* q : inner) {
                auto* innerPiece = static_cast<AcDbEntity*>(q);
                if (exploded && AcDbDimension::cast(innerPiece))
                    dims.append(innerPiece);
                else
                    delete innerPiece;
            }
        } else {
            CRecogniseSelSet::ExplodeGetEntity(dims, piece, AcDbDimension::desc());
        }
        delete piece;
    }
}

int CAxisDimensionManage::Recognise(KxArray<DimensionData*>* lists, const AcArray<AcDbObjectId>& ids) const {
    // The lambda's parameter type selects the overload for opened dimensions; the ids themselves
    // are not looked at again.
    return WithOpened<AcDbDimension>(
        ids, [&](const KxArray<AcDbDimension*>& dims) { return Recognise(lists, dims); });
}

int CAxisDimensionManage::Recognise(KxArray<DimensionData*>* lists,
                                    const KxArray<AcDbDimension*>& dims) const {
    int count = 0;
    // A null entry or a refused kind makes AddToDatas return false, so the count equals the number
    // of records appended.
    for (const AcDbDimension* dim : dims)
        if (AddToDatas(lists, dim))
            ++count;
    return count;
}

int CAxisDimensionManage::RecogniseFromBlock(KxArray<DimensionData*>* lists,
                                             const AcArray<AcDbObjectId>& ids) const {
    return WithOpened<AcDbBlockReference>(
        ids, [&](const KxArray<AcDbBlockReference*>& refs) { return RecogniseFromBlock(lists, refs); });
}

int CAxisDimensionManage::RecogniseFromBlock(KxArray<DimensionData*>* lists,
                                             const KxArray<AcDbBlockReference*>& refs) const {
    int count = 0;
    for (const AcDbBlockReference* ref : refs) {
        if (!ref)
            continue;
        // One level: nested references are left to the selection step.
        AcDbVoidPtrArray pieces;
        // As in GatherNested, the pieces are freed whether or not the explode succeeded; after a
        // failure none of them is recorded.
        const bool exploded = ref->explode(pieces) == Acad::eOk;
        for (void* p : pieces) {
            const auto* piece = static_cast<AcDbEntity*>(p);
            // The cast yields null for a piece that is no dimension, and AddToDatas refuses null,
            // so no separate test is needed.
            if (exploded && AddToDatas(lists, AcDbDimension::cast(piece)))
                ++count;
            delete piece;
        }
    }
    return count;
}

// Each cast result has its own static type, and that type picks the overload. A concrete class
// added here needs an overload of its own: without one the call would resolve to this function
// again and never end.
bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>* lists, const AcDbDimension* dim) const {
    if (!dim)
        return false;
    // Here a rotated dimension is a kind of aligned one and a large radial
    // one a kind of radial one: the narrower kind is asked first.
    if (const auto* rotated = AcDbRotatedDimension::cast(dim))
        return AddToDatas(lists, rotated);
    if (const auto* aligned = AcDbAlignedDimension::cast(dim))
        return AddToDatas(lists, aligned);
    if (const auto* angular3 = AcDb3PointAngularDimension::cast(dim))
        return AddToDatas(lists, angular3);
    if (const auto* angular2 = AcDb2LineAngularDimension::cast(dim))
        return AddToDatas(lists, angular2);
    if (const auto* diametric = AcDbDiametricDimension::cast(dim))
        return AddToDatas(lists, diametric);
    if (const auto* large = AcDbRadialDimensionLarge::cast(dim))
        return AddToDatas(lists, large);
    if (const auto* radial = AcDbRadialDimension::cast(dim))
        return AddToDatas(lists, radial);
    if (const auto* arc = AcDbArcDimension::cast(dim))
        return AddToDatas(lists, arc);
    if (const auto* ordinate = AcDbOrdinateDimension::cast(dim))
        return AddToDatas(lists, ordinate);
    return false;
}

// Measures along the line from P1 to P2, so the direction of that line decides the list and which
// coordinate forms the range. Oblique ones go to DIMENSION_OTHER with their x range.
bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>* lists, const AcDbAlignedDimension* dim) const {
    const AcGePoint3d p1 = Flat(dim->xLine1Point()), p2 = Flat(dim->xLine2Point()),
                      d = Flat(dim->dimLinePoint());
    DimensionData* data = nullptr;
    switch (CRecogniseComFun::GetDirection(p1, p2)) {
    case DIR_HORIZONTAL:
        data = NewRecord(dim, DIMENSION_ALONG_X);
        SetRange(*data, p1.x, p2.x);
        break;
    case DIR_VERTICAL:
        data = NewRecord(dim, DIMENSION_ALONG_Y);
        SetRange(*data, p1.y, p2.y);
        break;
    default:
        data = NewRecord(dim, DIMENSION_OTHER);
        SetRange(*data, p1.x, p2.x);
        break;
    }
    data->ptFirst = p1;
    data->ptSecond = p2;
    data->ptThird = d;
    // The dimension line point is taken to lie on the extension line of P2, and its offset from P2
    // is carried over to P1. With P1 (0,0), P2 (6000,0) and the point at (6000,800), segFirst runs
    // (0,0) to (0,800) and segSecond (6000,0) to (6000,800).
    data->segFirst.set(p1, p1 + (d - p2));
    data->segSecond.set(p2, d);
    GetDimValue(*data, dim, data->dMeasure);
    lists[data->nType].append(data);
    return true;
}

// Measures along the dimension line, not from point to point, so P1 is first moved along its
// extension line until it is level with P2.
bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>* lists, const AcDbRotatedDimension* dim) const {
    const AcGePoint3d p1 = Flat(dim->xLine1Point()), p2 = Flat(dim->xLine2Point()),
                      d = Flat(dim->dimLinePoint());
    // The extension lines run from the dimension line to the points. With the
    // dimension line through P2 they have no length there, and run across the
    // dimension's rotation instead.
    AcGeVector3d ext = p2 - d;
    double extAngle = CRecogniseComFun::GetAngle(p2, d);
    if (ext.isZeroLength()) {
        ext = AcGeVector3d(-std::sin(dim->rotation()), std::cos(dim->rotation()), 0);
        extAngle = CRecogniseComFun::GetAngle(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + ext);
    }
    // With P1 (0,0), P2 (6000,500) and the dimension line point (6000,2000), v is (0,-1). The foot
    // becomes (0,500) and x becomes (0,2000), so the extension lines stand at x = 0 and x = 6000.
    const AcGeVector3d v = ext.normal();
    const AcGePoint3d p1Foot = p1 + v * (p2 - p1).dotProduct(v); // on the extension line of P1, level with P2
    const AcGePoint3d x = p1 + v * (d - p1).dotProduct(v);       // on the dimension line
    DimensionData* data = nullptr;
    double c1 = 0, c2 = 0;
    // The angle is that of the extension lines, which run across the measured direction:
    // horizontal ones belong to a dimension along y, vertical ones to a dimension along x.
    switch (CRecogniseComFun::GetDirection(extAngle)) {
    case DIR_HORIZONTAL:
        data = NewRecord(dim, DIMENSION_ALONG_Y);
        c1 = p1.y;
        c2 = p2.y;
        break;
    case DIR_VERTICAL:
        data = NewRecord(dim, DIMENSION_ALONG_X);
        c1 = p1.x;
        c2 = p2.x;
        break;
    default:
        data = NewRecord(dim, DIMENSION_OTHER);
        c1 = p1.x;
        c2 = p2.x;
        break;
    }
    SetRange(*data, c1, c2);
    data->ptFirst = p1Foot;
    data->ptSecond = p2;
    data->ptThird = d;
    // segFirst is always the extension line at dMax.
    const AcGeLineSeg3d seg1(p1Foot, x), seg2(p2, d);
    data->segFirst = c1 > c2 ? seg1 : seg2;
    data->segSecond = c1 > c2 ? seg2 : seg1;
    GetDimValue(*data, dim, data->dMeasure);
    lists[data->nType].append(data);
    return true;
}

// Refuses the kind by adding nothing. The overload has to stay, since the dispatcher would
// otherwise call itself for this class.
bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>*, const AcDb3PointAngularDimension*) const {
    return false;
}

bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>* lists,
                                      const AcDb2LineAngularDimension* dim) const {
    // Keeps the two measured lines whole in the segments; the end of the second line is found only
    // in segSecond, as there are three point fields.
    DimensionData* data = NewRecord(dim, DIMENSION_ANGLE);
    const AcGePoint3d s1 = Flat(dim->xLine1Start()), e1 = Flat(dim->xLine1End());
    const AcGePoint3d s2 = Flat(dim->xLine2Start()), e2 = Flat(dim->xLine2End());
    data->ptFirst = s1;
    data->ptSecond = e1;
    data->ptThird = s2;
    data->segFirst.set(s1, e1);
    data->segSecond.set(s2, e2);
    data->bValueOk = true;
    const ACHAR* text = dim->dimensionTextConst();
    // Angles are compared in radians, the unit acdbAngToF returns. A stated angle that differs
    // from the measured one by more than the limit takes its place in dMeasure and clears
    // bValueOk; a text that does not read as an angle changes nothing.
    double angle = 0;
    if (text[0] != 0 && acdbAngToF(text, -1, &angle) == RTNORM &&
        std::fabs(angle - data->dMeasure) > kAngleAgreement) {
        data->dMeasure = angle;
        data->bValueOk = false;
    }
    lists[DIMENSION_ANGLE].append(data);
    return true;
}

bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>* lists,
                                      const AcDbDiametricDimension* dim) const {
    DimensionData* data = NewRecord(dim, DIMENSION_DIAMETER);
    // The two points are the opposite ends of the diameter; ptThird and the segments are not set
    // for this kind.
    data->ptFirst = Flat(dim->farChordPoint());
    data->ptSecond = Flat(dim->chordPoint());
    GetDimValue(*data, dim, data->dMeasure);
    lists[DIMENSION_DIAMETER].append(data);
    return true;
}

bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>* lists, const AcDbRadialDimension* dim) const {
    DimensionData* data = NewRecord(dim, DIMENSION_RADIUS);
    // The centre comes first and the point on the curve second, so the distance between them is
    // the radius in plan.
    data->ptFirst = Flat(dim->center());
    data->ptSecond = Flat(dim->chordPoint());
    GetDimValue(*data, dim, data->dMeasure);
    lists[DIMENSION_RADIUS].append(data);
    return true;
}

bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>* lists,
                                      const AcDbRadialDimensionLarge* dim) const {
    // The cast selects the radial overload; without it this function would call itself without
    // end.
    return AddToDatas(lists, static_cast<const AcDbRadialDimension*>(dim));
}

bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>*, const AcDbOrdinateDimension*) const {
    return false;
}

bool CAxisDimensionManage::AddToDatas(KxArray<DimensionData*>*, const AcDbArcDimension*) const {
    return false;
}

bool CAxisDimensionManage::GetTextValue(const AcDbDimension* dim, double& value) const {
    // The unit argument -1 stands for the drawing's current linear units. Text that does not read
    // as a distance as a whole gives false.
    return acdbDisToF(dim->dimensionTextConst(), -1, &value) == RTNORM;
}

// Returns true when the value came from the text, false when it is the measurement. The text wins
// even where the two disagree: with a tolerance of 1 and a measurement of 6000.4, the text 6000
// gives 6000 and a true flag, while 6050 gives 6050 and a false one.
bool CAxisDimensionManage::GetDimValue(DimensionData& data, const AcDbDimension* dim,
                                       double measurement) const {
    double number = 0;
    if (GetTextValue(dim, number)) {
        data.dValue = number;
        data.bValueOk = std::fabs(measurement - number) <= m_dDefaultTol;
        return true;
    }
    data.dValue = measurement;
    data.bValueOk = true;
    return false;
}
