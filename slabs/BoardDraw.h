#pragma once
// Slabs out of slab cells: each cell's thickness and slab type (from its
// annotation, else a type per thickness, else the type the caller gives),
// the types registered as they are first needed, the slab entities made,
// and the slabs that were already in the drawing and lie inside a new one
// erased, so that converting again replaces slabs instead of doubling them.

#include <map>
#include <set>

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "mfc/Collections.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxArray.h"

struct BoardRegionData;

class CBoardDraw {
public:
    // Slab type code of the catalogue.
    static constexpr int kSlabTypeCode = 401;
    // Thicknesses below this are none: the default is used.
    static constexpr int kMinThickness = 10;

    CBoardDraw() = default;
    virtual ~CBoardDraw() = default;
    CBoardDraw(const CBoardDraw&) = delete;
    CBoardDraw& operator=(const CBoardDraw&) = delete;

    // Makes one slab per cell; a positive comId is the type of every slab
    // whose annotation gives no name. Returns the number made; each made
    // cell keeps its slab's id.
    int Draw(KxArray<BoardRegionData*>& boards, int defaultThickness, int comId);

    // Registers a slab type of the name with the thickness and ends the
    // registration at once; its id, or 0 when it was refused (said on the
    // command line once a name and drawing object).
    int RegisterBoardType(const CString& name, int thickness);
    // The type of the name: the one this drawing object registered first
    // under it, else a new one.
    int GetBoardTypeByName(const CString& name, int thickness);
    // The type of an unnamed slab of the thickness ("XBH<thickness>").
    int GetBoardTypeByThickness(int thickness);
    // Every slab of the current drawing, the last in drawing order first.
    static void CollectExistingBoards(AcArray<AcDbObjectId>& ids);

private:
    CMap<int, int, int, int> m_byThickness{10};
    std::map<CString, int> m_byName;
    std::set<CString> m_refused;
};
