#pragma once
// The fixed tolerances of the grid and the adjust flag, which decides whether
// the grid correction runs after the assembly and whether corrections are
// recorded when axes are drawn. One object for the process, built at load.

class CAxisSet {
public:
    virtual ~CAxisSet() = default;
    CAxisSet(const CAxisSet&) = delete;
    CAxisSet& operator=(const CAxisSet&) = delete;

    static CAxisSet* Instance();

    // Held for the grid correction; none of its steps reads it.
    double GetSamePosTol() const { return m_dSamePosTol; }
    // Two points closer than this are one point.
    double GetPointTol() const { return m_dPointTol; }
    // Two directions closer than this (radians) are parallel.
    double GetAngleTol() const { return m_dAngleTol; }
    // True from load; the conversion dialog clears it before every run, and
    // nothing sets it again while the module stays loaded.
    bool GetIsAdjust() const { return m_bIsAdjust; }
    void SetIsAdjust(bool adjust) { m_bIsAdjust = adjust; }
    double GetZeroTol() const { return m_dZeroTol; }
    // A point is moved onto the corrected grid only by at most this.
    double GetMaxAdjustDist() const { return m_dMaxAdjustDist; }
    // The nearest-axis search stops early when an axis is nearer than this.
    double GetNearAxisDist() const { return m_dNearAxisDist; }
    // Axes farther than this are not considered.
    double GetSearchDist() const { return m_dSearchDist; }
    bool IsEqualZero(double a, double b) const;

    // The state of load again (the adjust flag set), for tests that run
    // conversions one after another in one process.
    void Reset() { m_bIsAdjust = true; }

private:
    CAxisSet() = default;
    static CAxisSet s_instance;

    double m_dSamePosTol = 3.0;
    double m_dPointTol = 0.5;
    double m_dAngleTol = 1.7453292519943296e-4; // 0.01 degree
    bool m_bIsAdjust = true;
    double m_dZeroTol = 1e-8;
    double m_dMaxAdjustDist = 5.0;
    double m_dNearAxisDist = 1500.0;
    double m_dSearchDist = 6000.0;
};
