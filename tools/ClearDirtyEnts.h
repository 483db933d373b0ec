#pragma once
// The clearing of floor drawings ("XVQCDYTX"): on the floors the user ticks,
// everything on a layer the project's layer registry does not know goes,
// except the suite's own model entities. The current floor's drawing is
// cleared in place (the document saves it); another floor's drawing is read
// from its file, cleared and saved back over it, the old file kept as
// ".bak". A floor whose drawing cannot be read or saved is named on the
// command line and the others go on.
//
// The clean-up helpers below are for the suite's other modules (no command
// of this module calls them). Each erases only what the database's purge
// says nothing refers to, so that no reference is left pointing at an
// erased record.

#include "base/AcArray.h"
#include "base/Adesk.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "mfc/Collections.h"

class AcDbDatabase;

class CClearDirtyEnts {
public:
    // The command step: the floor picker, then each ticked floor in the
    // picker's order; Cancel changes nothing.
    static void Clear();

    // The named layers of the database that nothing refers to are erased
    // (names it lacks are skipped); returns how many went.
    static int ClearLayer(const CStringArray& layers, AcDbDatabase* db);
    // Block definitions that nothing refers to, but model and paper space.
    static int ClearTable(AcDbDatabase* db);
    // The same loop over every block definition, text style or dimension
    // style (the records a drawing must keep stay).
    static int ClearBlock(AcDbDatabase* db);
    static int ClearTextStyle(AcDbDatabase* db);
    static int ClearDimStyle(AcDbDatabase* db);
    // Erases the ids that nothing refers to, again and again, so that records
    // that only erased ones referred to go too; the erased ones leave ids.
    // Returns how many were erased.
    static int PurgeErase(AcDbObjectIdArray& ids, AcDbDatabase* db);

private:
    CClearDirtyEnts() = default;
    virtual ~CClearDirtyEnts() = default;

    // One floor: its drawing, the clear callback or the built-in step, and
    // the save of a drawing read from its file.
    static void Clear(Adesk::UInt32 floorId);
    // The built-in step on one drawing; returns how many entities went.
    static int Clear(AcDbDatabase* db);
    // The layers (ids or names) the registry does not know; their number.
    static int GetDirtyLayers(AcDbObjectIdArray& ids, AcDbDatabase* db);
    static int GetDirtyLayers(CStringArray& names, AcDbDatabase* db);
    // PurgeErase over every record of a table.
    template <class Table>
    static int ClearRecords(AcDbDatabase* db);
};
