#pragma once
// Slab cells: the smallest closed areas that the boundary curves of the
// walls and beams enclose, leaving out those too small to be a slab and
// those that only fill a column or a wall.

#include <memory>

#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbPolyline.h"
#include "slabs/BoardTrans.h"
#include "suite/BaseClassLib/KxArray.h"

class CBoardSourceEnt;

// One slab cell.
struct BoardRegionData {
    AcDbObjectId slabId;  // the slab made of it
    AcDbPolyline outline; // closed
    AcDbExtents extents;  // of the outline
    int nThickness = 0;   // a thickness found for the cell apart from its annotation
    // The annotation group given to the cell, or none.
    std::unique_ptr<BoardSymbolData> pSymbol;
};

class CBoardRecognise {
public:
    // Cells smaller than this (square drawing units) are no slab.
    static constexpr double kMinArea = 100000.0;

    CBoardRecognise() = default;
    virtual ~CBoardRecognise();
    CBoardRecognise(const CBoardRecognise&) = delete;
    CBoardRecognise& operator=(const CBoardRecognise&) = delete;

    // The cells of the sources' boundary curves; returns their number (0
    // also when the area analysis fails).
    int RecogniseBoards(const CBoardSourceEnt& sources);
    // The cells, in the order the area analysis gave them (owned here).
    KxArray<BoardRegionData*>& GetBoards() { return m_boards; }
    const KxArray<BoardRegionData*>& GetBoards() const { return m_boards; }

private:
    KxArray<BoardRegionData*> m_boards;
};
