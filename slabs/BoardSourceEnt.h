#pragma once
// What bounds a slab: the centre lines of the walls and beams of the model
// and the outlines of the members placed at a point (columns). Each wall or
// beam gives a boundary curve (a straight centre line lengthened at both
// ends, or the arc itself), and a short cap across each of its ends; a
// member that ends in a column reaches through it to its far side instead.

#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePoint3d.h"
#include "suite/BaseClassLib/KxArray.h"

namespace kx {
class BoxIndex;
}

// One member or one end cap.
struct BoardSourceData {
    AcDbObjectId id;         // the entity; null for a cap
    AcDbPolyline centre;     // begin (with the member's bulge) and end
    AcDbExtents extents;     // of the centre; of the outline for a point-placed member
    AcDbPolyline boundary;   // the two-vertex line or arc that bounds cells
    AcDbPolyline outline;    // the ground the entity covers
    bool bArc = false;       // the member is an arc
    double dHalfWidth = 0.0; // half the member's width
    AcGePoint3d ptBegin;     // the member's ends as read, a negative bulge turned round
    AcGePoint3d ptEnd;
    AcGePoint3d ptCentre; // the arc's centre (z = 0)
};

class CBoardSourceEnt {
public:
    CBoardSourceEnt() = default;
    virtual ~CBoardSourceEnt();
    CBoardSourceEnt(const CBoardSourceEnt&) = delete;
    CBoardSourceEnt& operator=(const CBoardSourceEnt&) = delete;

    // Reads the walls, beams and point-placed members among the ids (other
    // entities, and ids that do not open, are skipped), adds the caps and
    // fits member ends to the columns they end in. extension: how far a
    // straight member's boundary reaches past each of its ends.
    void CollectSourceEnts(const AcArray<AcDbObjectId>& ids, double extension);

    // Every source (owned here).
    const KxArray<BoardSourceData*>& GetAllSources() const { return m_all; }
    // The members in the order read, then their caps.
    const KxArray<BoardSourceData*>& GetBoundarySources() const { return m_boundary; }
    const KxArray<BoardSourceData*>& GetDotSources() const { return m_dots; }
    const KxArray<BoardSourceData*>& GetWallSources() const { return m_walls; }

private:
    void Clear();
    // Moves the ends of a member that end in a column onto the column's far side.
    void FitToColumns(BoardSourceData& member, const kx::BoxIndex& columns) const;

    KxArray<BoardSourceData*> m_all;
    KxArray<BoardSourceData*> m_boundary;
    KxArray<BoardSourceData*> m_dots;
    KxArray<BoardSourceData*> m_walls;
};
