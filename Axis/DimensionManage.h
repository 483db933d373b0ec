#pragma once
// The dimension chains of the older conversion of orthogonal grids. The
// row of linear dimensions along the top or bottom of a plan gives the x
// positions of the vertical axes, the row along a side the y positions of
// the horizontal ones, and the dimension values give each position a
// coordinate counted from the start of its chain. Per direction only the
// largest chain of touching dimensions counts. The recogniser holds one and
// releases it at the start of every run.

#include "Axis/AxisRecords.h"

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"

class AcDbAlignedDimension;
class AcDbDimension;
class AcDbRotatedDimension;
class CRecogniseSelSet;

class CDimensionManage {
public:
    // Reads "DefaultTol" from the recognition context.
    CDimensionManage();
    virtual ~CDimensionManage();
    CDimensionManage(const CDimensionManage&) = delete;
    CDimensionManage& operator=(const CDimensionManage&) = delete;

    // Replaces what the last gathering left: the dimensions on the
    // selection's layers, reduced per direction to the largest chain, and
    // the two chain tables.
    void Gather(CRecogniseSelSet* selSet);
    // Forgets the selection, deletes the id groups and the dimension
    // records and empties every list and table.
    void Release();

    // For the coordinate x: the table position nearer than "DefaultTol"
    // (the first of equally near ones) and its chain coordinate, and true;
    // else the position x and, as coordinate, its distance from the table's
    // first position (x itself for an empty table), and false.
    bool ReviseX(double& pos, double& coordinate, double x) const;
    bool ReviseY(double& pos, double& coordinate, double y) const;

    double GetTol() const { return m_dTol; }
    // The records by kind (kDimensionListCount lists): linear ones along x
    // (1), along y (2) and in other directions (3).
    const KxArray<DimensionData*>* GetDims() const { return m_arrDims; }
    // The chain tables: positions and, at the same index, coordinates.
    const AcArray<double>& GetXPos() const { return m_arrXPos; }
    const AcArray<double>& GetXValue() const { return m_arrXValue; }
    const AcArray<double>& GetYPos() const { return m_arrYPos; }
    const AcArray<double>& GetYValue() const { return m_arrYValue; }

private:
    void Build();
    bool Classify(const AcDbAlignedDimension* dim);
    bool Classify(const AcDbRotatedDimension* dim);
    // Completes a classified record and files it under its kind.
    bool Append(DimensionData* data, const AcDbDimension* dim, const AcGePoint3d& p1, const AcGePoint3d& p2,
                const AcGePoint3d& p3, double measurement);
    // The record's value from its text, or its rounded measurement.
    void SetValue(DimensionData& data, const AcDbDimension* dim, double measurement) const;
    // Keeps only the records of the largest chain of touching dimensions.
    void KeepLargestChain(KxArray<DimensionData*>& list) const;
    void BuildTable(const KxArray<DimensionData*>& list, AcArray<double>& pos, AcArray<double>& value) const;
    bool Revise(const AcArray<double>& table, const AcArray<double>& values, double& pos, double& coordinate,
                double x) const;

    CRecogniseSelSet* m_pSelSet = nullptr;
    KxArray<AcArray<AcDbObjectId>*> m_arrChainIds;
    AcArray<AcDbObjectId> m_arrWorkIds;
    AcArray<AcDbObjectId> m_arrDimIds;
    KxArray<DimensionData*> m_arrDims[kDimensionListCount];
    AcArray<double> m_arrXPos;
    AcArray<double> m_arrXValue;
    AcArray<double> m_arrYPos;
    AcArray<double> m_arrYValue;
    AcArray<AcDbObjectId> m_arrDiffIds;
    double m_dTol;
};
