#pragma once
// The axis record of the older conversion of orthogonal grids: one record
// per bubble, with the bubble's circle and name, the axis line given to it
// and its positions. Its static names the extended data in which the grid
// correction records its corrections on straight axis lines.

#include "Axis/AxisRecords.h"

#include "base/AcadErrorStatus.h"
#include "db/AcDbExtents.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbCircle;

class CAxisData {
public:
    // No operation sets another kind.
    enum AxisType { kNoType = 0 };

    // "KX_ADJUST_AXIS_APP".
    static const CString s_strAxisAdjustAppName;

    CAxisData() = default;
    // The circle is read, not kept.
    CAxisData(const AcDbCircle* circle, const CString& name);
    virtual ~CAxisData() = default;
    CAxisData(const CAxisData&) = default;
    CAxisData& operator=(const CAxisData&) = default;

    void SetZF(const AcDbCircle* circle, const CString& name);
    // Copies the line's type, positions, ends and arc; the rest of the
    // record's line stays as it is.
    void SetZX(const AxisLineData& line);
    void SetPos(double pos, double distance) {
        m_dPos = pos;
        m_dDistance = distance;
    }
    void SetCenterHigh(double value) { m_dCenterHigh = value; }

    CString GetName() const { return m_strName; }
    AcGePoint3d GetCenter() const { return m_ptCenter; }
    double GetRadius() const { return m_dRadius; }
    AxisType GetZXType() const { return m_nZXType; }
    double GetPos() const { return m_dPos; }
    double GetCenterHigh() const { return m_dCenterHigh; }
    AxisLineData* GetZXData() { return &m_zxData; }
    const AxisLineData* GetZXData() const { return &m_zxData; }

    // The same axis name, letter case ignored.
    bool IsSameZH(const CAxisData* other) const;
    // The square around the bubble; eInvalidExtents (extents untouched) for
    // a radius below 0.1.
    Acad::ErrorStatus GetGeomExtents(AcDbExtents& extents) const;
    // The union of the squares; false for an empty list or when a record
    // has none.
    static bool GetAllGeomExtents(AcDbExtents& extents, const KxArray<CAxisData*>& records);
    // 0 for none; the mean radius of fewer than four; otherwise the radius
    // that agrees within 1 % with the most others, the first on ties.
    static double GetCommonRadius(const KxArray<CAxisData*>& records);
    // By the centre's x (y), in the order a selection sort gives.
    static void SortByX(KxArray<CAxisData*>& records);
    static void SortByY(KxArray<CAxisData*>& records);

private:
    double GetDistance() const { return m_dDistance; }

    AcGePoint3d m_ptCenter;
    double m_dRadius = 0.0;
    CString m_strName;
    AxisType m_nZXType = kNoType;
    AxisLineData m_zxData;
    double m_dPos = 0.0;
    double m_dDistance = 0.0;
    double m_dCenterHigh = 0.0;
};
