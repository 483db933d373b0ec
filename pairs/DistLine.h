#pragma once
// DistLine: a line pair of the older finder. The builder takes two edges
// that run the same way, puts the centre midway between their start points
// and their end points, and then cuts it to the span both edges cover.

#include "ge/AcGeLineSeg3d.h"
#include "pairs/DistData.h"

class DistLine : public DistData {
public:
    // Default segments, no width.
    DistLine() { m_nType = DIST_LINE; }
    DistLine(int width, const AcGeLineSeg3d& edge1, const AcGeLineSeg3d& edge2);
    DistLine(const DistLine& other) = default;
    DistLine& operator=(const DistLine& other) = default;
    ~DistLine() override = default;

    AcGeLineSeg3d* GetCenter() override { return &m_CenterLine; }
    const AcGeLineSeg3d* GetCenter() const override { return &m_CenterLine; }

    // From the midpoint of the two start points to that of the two end points.
    void CreateCenterByMid();
    // The ends of the union (long) or of the common part (short) of the two
    // edges on the line of the current centre. Each end is found by a probe
    // across the centre end, twice the width to each side: the edge it meets
    // is the one that reaches past that end. Where neither edge meets it, the
    // centre end stays.
    void GetLongCentPoint(AcGePoint3d& start, AcGePoint3d& end) const;
    void GetShortCentPoint(AcGePoint3d& start, AcGePoint3d& end) const;
    void CreateCenterByLong();
    void CreateCenterByShort();

    AcGeLineSeg3d m_Line1;
    AcGeLineSeg3d m_Line2;
    AcGeLineSeg3d m_CenterLine;

private:
    void GetSpans(AcGePoint3d& longStart, AcGePoint3d& longEnd, AcGePoint3d& shortStart,
                  AcGePoint3d& shortEnd) const;
};
