#pragma once
// DistData: a pair of parallel edges with its width and centre curve, as the
// older pair finder records it. Wall and beam recognition carry their
// members in the two kinds, DistLine and DistArc: they create empty records,
// set the width and the centre (beams also the edges) and delete the
// records when done. Both kinds keep their width in the one m_nWidth field,
// and a record may be deleted through a DistData pointer.

#include "ge/AcGeCurve3d.h"

class DistData {
public:
    enum { DIST_LINE = 0, DIST_ARC = 1 };

    DistData() = default;
    DistData(const DistData&) = default;
    DistData& operator=(const DistData&) = default;
    virtual ~DistData() = default;

    // The record's own centre curve, to read or change.
    virtual AcGeCurve3d* GetCenter() = 0;
    virtual const AcGeCurve3d* GetCenter() const = 0;

    // The admissible whole width the measured distance was fitted to.
    int m_nWidth = 0;
    // DIST_LINE or DIST_ARC.
    int m_nType = DIST_LINE;
};
