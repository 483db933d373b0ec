#pragma once
// The suite's own object snaps (the axis points of the current grid, which
// picks snap to). CHideKXOsnap suspends them for a command's body and gives
// them back when it ends, also when an exception passes; scopes nest.

#include "base/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "suite/BaseClassLib/KXTryCatch.h"

class AcDbDatabase;

// A guard participant: a command abandoned by a fault never ends its
// CHideKXOsnap scopes, so the guard puts the depth back.
class CManageKXOsnap : public IKxGuardParticipant {
public:
    static CManageKXOsnap* Instance();
    static void Release();

    bool IsActive() const { return m_enabled && m_suspended == 0; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    void Suspend() { ++m_suspended; }
    void Resume() {
        if (m_suspended > 0)
            --m_suspended;
    }
    int SuspendDepth() const { return m_suspended; }

    // The snap points: the ends of the grid's axis lines and arcs and the
    // points where they cross, each once.
    void SetAxisPoints(const AcArray<AcGePoint3d>& points) { m_points = points; }
    const AcArray<AcGePoint3d>& AxisPoints() const { return m_points; }
    // Reads the snap points again from the axes of the database (null: the
    // working database): the lines and arcs of its model space on the axis
    // layer "KX_轴网". A drawing without axes leaves no points. Counted.
    void RefreshAxisPt(AcDbDatabase* db = nullptr);
    int RefreshCount() const { return m_refreshes; }

    std::size_t GuardMark() override { return static_cast<std::size_t>(m_suspended); }
    void GuardAbandon(std::size_t mark) override { m_suspended = static_cast<int>(mark); }

private:
    CManageKXOsnap() = default;
    bool m_enabled = true;
    int m_suspended = 0;
    int m_refreshes = 0;
    AcArray<AcGePoint3d> m_points;
};

class CHideKXOsnap {
public:
    CHideKXOsnap() { CManageKXOsnap::Instance()->Suspend(); }
    ~CHideKXOsnap() { CManageKXOsnap::Instance()->Resume(); }
    CHideKXOsnap(const CHideKXOsnap&) = delete;
    CHideKXOsnap& operator=(const CHideKXOsnap&) = delete;
};
