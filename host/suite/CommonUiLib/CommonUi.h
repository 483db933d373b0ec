#pragma once
// The suite's interface helpers: command preconditions, zooms, cursors,
// error messages, and the floor drawings of the project as databases.

#include <cstdint>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxSingleton.h"

class AcDbDatabase;

class VN_UIFunction {
public:
    virtual ~VN_UIFunction() = default;
    // Non-zero when a project is open and a drawing is current; otherwise 0
    // and a line says why.
    static int CheckCommandCanRun();
    // The view on the entities' extents grown by margin on every side;
    // false when none of them has extents.
    static bool CADZoom_ExtendExtents(const AcDbObjectIdArray& ids, double margin = 0.0);
    static bool CADZoom_Extents(const AcGePoint3d& a, const AcGePoint3d& b);
    // The cursor kind of the interface (0 the normal one); returns the
    // previous kind. Nothing is drawn here.
    static int ChangeCursorCtl(int kind);
    static int CurrentCursor();
    // An error the user should see: the command line and the error log
    // (at the code as its level, 1001 when none is given).
    static void sendErrorMsg(const CString& text);
    static void sendErrorMsg(const CString& text, int code);
};

// The drawings of the project's floors, one DXF file a floor in the project
// folder. The current floor's drawing is the current document's database.
class CFloorDrawing_Control : public KxSingleton<CFloorDrawing_Control> {
public:
    // The floor's database: the current document's for the current floor
    // (or an open document of the floor's file), else read from the floor's
    // file, else (no file yet) a new empty drawing named after that file.
    // mustDelete is true when the caller owns the database (and saves it with
    // SaveFloorDatabase when it changed it). FALSE for an unknown floor, no
    // project, or a floor file that cannot be read (nothing is overwritten).
    BOOL GetDWGFileDataBase_FloorID(int floorId, AcDbDatabase*& db, bool& mustDelete,
                                    CString* message = nullptr);
    // Writes the floor's file from the database (atomically).
    BOOL SaveFloorDatabase(int floorId, const AcDbDatabase& db, CString* message = nullptr);
    CString GetFloorDrawingPath(int floorId) const;

private:
    friend class KxSingleton<CFloorDrawing_Control>;
    CFloorDrawing_Control() = default;
};

// A hook on the host's main window for the length of a long operation. The
// window system here takes no input while a command runs, so the hook only
// counts how many are active (tests and nesting).
class CCadWindowHook {
public:
    CCadWindowHook();
    ~CCadWindowHook();
    CCadWindowHook(const CCadWindowHook&) = delete;
    CCadWindowHook& operator=(const CCadWindowHook&) = delete;
    static int ActiveCount();

private:
    std::uint64_t m_key;
};
