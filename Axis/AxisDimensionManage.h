#pragma once
// Gathers the dimensions a drawing places between its grid axes: those on
// the selection's layers, those inside block references there (one or two
// levels deep, each once), or those of an id list. Each usable dimension becomes
// one DimensionData with its value, defining points, extension segments and
// a copy of the dimension, appended to the list of its type (DIMENSION_TYPE;
// seven lists, indexed by type). Ordinate, arc-length and three-point angular
// dimensions are refused.
//
// The value is the number the override text states, read as a distance in
// the drawing's linear units, when it reads as one; bValueOk then says
// whether it agrees with the measurement within "DefaultTol". Without such a
// text the value is the measurement.

#include "Axis/AxisRecords.h"

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"

class AcDb2LineAngularDimension;
class AcDb3PointAngularDimension;
class AcDbAlignedDimension;
class AcDbArcDimension;
class AcDbBlockReference;
class AcDbDiametricDimension;
class AcDbDimension;
class AcDbEntity;
class AcDbOrdinateDimension;
class AcDbRadialDimension;
class AcDbRadialDimensionLarge;
class AcDbRotatedDimension;
class CRecogniseSelSet;

class CAxisDimensionManage {
public:
    // Reads "DefaultTol" from the recognition context.
    CAxisDimensionManage();
    virtual ~CAxisDimensionManage() = default;
    CAxisDimensionManage(const CAxisDimensionManage&) = default;
    CAxisDimensionManage& operator=(const CAxisDimensionManage&) = default;

    // The lists are kDimensionListCount lists indexed by type; every form
    // appends and returns the number of records it added.

    // The dimensions on the selection's layers: the dimensions themselves
    // (selection order), those out of other exploded entities and out of
    // the references nested in block references, then those directly in
    // the block references (reference order). A dimension three levels
    // deep is not found.
    int Recognise(KxArray<DimensionData*>* lists, const CRecogniseSelSet* selSet) const;
    // The dimensions among the ids; other objects are skipped.
    int Recognise(KxArray<DimensionData*>* lists, const AcArray<AcDbObjectId>& ids) const;
    int Recognise(KxArray<DimensionData*>* lists, const KxArray<AcDbDimension*>& dims) const;
    // The dimensions directly inside the block references among the ids
    // (other objects are skipped); nested references are not opened.
    int RecogniseFromBlock(KxArray<DimensionData*>* lists, const AcArray<AcDbObjectId>& ids) const;
    int RecogniseFromBlock(KxArray<DimensionData*>* lists, const KxArray<AcDbBlockReference*>& refs) const;

    double GetDefaultTol() const { return m_dDefaultTol; }

private:
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDbDimension* dim) const;
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDbAlignedDimension* dim) const;
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDbRotatedDimension* dim) const;
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDb3PointAngularDimension* dim) const;
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDb2LineAngularDimension* dim) const;
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDbDiametricDimension* dim) const;
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDbRadialDimension* dim) const;
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDbRadialDimensionLarge* dim) const;
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDbOrdinateDimension* dim) const;
    bool AddToDatas(KxArray<DimensionData*>* lists, const AcDbArcDimension* dim) const;
    // The number of the override text when it reads as a distance.
    bool GetTextValue(const AcDbDimension* dim, double& value) const;
    // dValue and bValueOk of a record from the text and the measurement.
    bool GetDimValue(DimensionData& data, const AcDbDimension* dim, double measurement) const;
    // The dimensions two levels inside a block reference (in the references
    // it holds), and those out of its other pieces, appended (owned by the
    // caller); its own dimensions are left to RecogniseFromBlock.
    static void GatherNested(KxArray<AcDbEntity*>& dims, const AcDbBlockReference* ref);

    double m_dDefaultTol;
};
