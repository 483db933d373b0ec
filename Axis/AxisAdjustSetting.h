#pragma once
// The process-wide switches of the snapping to a corrected grid, for the
// suite's other modules: whether a grid is to be corrected (nothing in this
// module reads it) and whether recognised members (columns, the centres of
// edge pairs) are snapped to a corrected grid. Both are on from load, and
// nothing in this module changes them.

class CAxisAdjustSetting {
public:
    virtual ~CAxisAdjustSetting() = default;
    CAxisAdjustSetting(const CAxisAdjustSetting&) = delete;
    CAxisAdjustSetting& operator=(const CAxisAdjustSetting&) = delete;

    static CAxisAdjustSetting* Instance();

    bool GetIsAdjustAxis() const { return m_bAdjustAxis; }
    void SetIsAdjustAxis(bool adjust) { m_bAdjustAxis = adjust; }
    bool GetIsAdjustEnt() const { return m_bAdjustEnt; }
    void SetIsAdjustEnt(bool adjust) { m_bAdjustEnt = adjust; }

    // Both switches on again, as at load, for tests.
    void Reset() { m_bAdjustAxis = m_bAdjustEnt = true; }

private:
    CAxisAdjustSetting() = default;
    static CAxisAdjustSetting s_instance;

    bool m_bAdjustAxis = true;
    bool m_bAdjustEnt = true;
};
