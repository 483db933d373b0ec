#pragma once
// The limits of one column recognition run: the area and side-length windows
// of column outlines, the equal-point length of the outline conversions and
// the farthest a label may lie from its column. Each comes from the "pillar"
// section of the tolerance file, as an absolute value or, when the file says
// so, scaled by the size of sample columns the user picked (CPillarSize).

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"

class AcDbEntity;
class CTolerance;

class CPillarSize {
public:
    virtual ~CPillarSize() = default;

    // The mean of the samples' sizes; the fallback when there is no sample
    // or one of them cannot be measured (a size below 1).
    static double GetAverageSize(const AcArray<AcDbObjectId>& samples, double fallback);
    // The longer side of the entity's extents (a hatch of several loops by
    // its first loop); -1 when the id does not open or has no extents.
    static double GetEntitySize(const AcDbObjectId& id);
    static double GetEntitySize(const AcDbEntity* entity);
};

class CPillarTolerance {
public:
    // Reads the limits of the recognition context's tolerance set.
    CPillarTolerance();
    // The limits of the given set (a test's own).
    explicit CPillarTolerance(const CTolerance* tolerance);
    CPillarTolerance(const CPillarTolerance&) = default;
    CPillarTolerance& operator=(const CPillarTolerance&) = default;
    virtual ~CPillarTolerance() = default;

    // Measures the samples (the current sample length as fallback) and
    // scales the limits by the result.
    void SetSampleCommonLength(const AcArray<AcDbObjectId>& samples);
    // The sample length; the areas and lengths are scaled by it unless the
    // file says they are absolute, the text distance unless it says so.
    // The equal-point length is never scaled.
    void SetSampleCommonLength(double length);

    double SampleCommonLength() const { return m_dSampleCommonLength; }
    double MinArea() const { return m_dMinArea; }
    double MaxArea() const { return m_dMaxArea; }
    double MinLength() const { return m_dMinLength; }
    double MaxLength() const { return m_dMaxLength; }
    double EqualMaxLength() const { return m_dEqualMaxLength; }
    double MaxTextDistance() const { return m_dMaxTextDistance; }

private:
    const CTolerance* m_pTolerance = nullptr; // not owned
    double m_dSampleCommonLength = 0;
    double m_dMinArea = 0;
    double m_dMaxArea = 0;
    double m_dMinLength = 0;
    double m_dMaxLength = 0;
    double m_dEqualMaxLength = 0;
    double m_dMaxTextDistance = 0;
};
