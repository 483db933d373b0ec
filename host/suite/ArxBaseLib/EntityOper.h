#pragma once
// Entity operations the suite's recognisers share. Pieces handed out are new
// entities in no database: the caller owns them (ReleasePtrArray deletes
// them).

#include "base/AcArray.h"
#include "db/AcDbObject.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

class AcDbArc;
class AcDbBlockReference;
class AcDbDatabase;
class AcDbEntity;
class AcDbLine;
class AcDbMText;
class AcDbPolyline;
class AcDbText;

class CEntityOper {
public:
    virtual ~CEntityOper() = default;

    // Deep enough for any real drawing; a block that holds itself stops here.
    static constexpr int kMaxNesting = 32;

    // The pieces a block reference is made of, in world coordinates,
    // appended to pieces; returns how many were appended.
    //   explodeNested    references inside the block are exploded too, down
    //                    to kMaxNesting levels (a block that holds itself is
    //                    not followed twice); a reference below that, or
    //                    back into a block being exploded, is handed out as
    //                    a reference;
    //   withAttributes   the reference's visible attributes become texts
    //                    (an explosion drops attributes, and with them text
    //                    a drawing shows);
    //   inheritProperties pieces on layer "0" take the reference's layer and
    //                    pieces coloured by block take its colour, as they
    //                    were shown.
    static int ExplodeBlock(AcDbObjectId referenceId, bool explodeNested, AcDbVoidPtrArray& pieces,
                            bool withAttributes = true, bool inheritProperties = true);
    static int ExplodeBlock(const AcDbBlockReference* reference, bool explodeNested, AcDbVoidPtrArray& pieces,
                            bool withAttributes = true, bool inheritProperties = true);

    // Appends every piece to the model space of the database (null: the
    // working one) and closes it. eOk only when every piece was appended; a
    // piece that was not (its objectId() is null) stays the caller's. The ids
    // of the appended pieces go to ids when given.
    static Acad::ErrorStatus AddEntsToCurDatabase(AcDbVoidPtrArray& pieces, AcDbDatabase* db = nullptr,
                                                  AcDbObjectIdArray* ids = nullptr);

    // Switches a layer off (true) or on (false); false when there is no such layer.
    static bool SetLayerIsClose(bool off, const CString& layerName, AcDbDatabase* db = nullptr);
    static bool IsLayerOff(const CString& layerName, AcDbDatabase* db = nullptr);

    // A copy of the entity in no database (class, geometry, properties and
    // extended data).
    static Acad::ErrorStatus CloneAcDbEntity(AcDbEntity*& clone, const AcDbEntity* source);
    // The same for an entity given by id; null when it does not open.
    static AcDbEntity* CloneAcDbEntity(AcDbObjectId id);

    // Deletes the pieces that are in no database and empties the array.
    // Objects in a database are left alone: they are not the caller's.
    static void ReleasePtrArray(AcDbVoidPtrArray& pieces);
    template <class T>
    static void ReleasePtrArray(AcArray<T*>& pieces) {
        for (T* p : pieces)
            DeleteIfOwned(p);
        pieces.removeAll();
    }

    // The straight segments of the polylines as new lines and the bulged
    // ones as new arcs, in vertex order; returns how many pieces were made.
    static int BreakPolyline(const AcDbPolyline* polyline, AcArray<AcDbLine*>& lines,
                             AcArray<AcDbArc*>& arcs);
    static int BreakPolyline(const AcArray<AcDbPolyline*>& polylines, AcArray<AcDbLine*>& lines,
                             AcArray<AcDbArc*>& arcs);

    // The single-line texts of a multiline text (one per line or format run).
    static int BreakMText(const AcDbMText* mtext, AcArray<AcDbText*>& texts);

    static bool GetBlockName(const AcDbBlockReference* reference, CString& name);
    static bool GetBlockName(AcDbObjectId referenceId, CString& name);

    // The centre of an outline: the centroid of its area (arcs included), or
    // the mean of its vertices when it encloses none.
    static AcGePoint3d GetPolylineCenter(const AcDbPolyline* polyline);

private:
    static void DeleteIfOwned(AcDbObject* object);
};
