#pragma once
// The drawing database. Several may exist at once; each has its own handle
// seed, its own id space and its own tables. A database owns its objects and
// deletes them with itself.
//
// Reading and writing files is the DXF layer's: it registers its reader and
// writer with kx::SetDrawingFileHandler, and readDwgFile/dxfIn/save/saveAs
// call them. A failed read leaves the database empty, as built without a
// default drawing; the reason is in kx::LastDrawingFileMessage().

#include "base/AcadErrorStatus.h"
#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/AcRx.h"
#include "db/HeaderVariables.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AcDbObject;
class AcDbIdMapping;
class AcDbSymbolTable;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbTextStyleTable;
class AcDbLinetypeTable;
class AcDbViewTable;
class AcDbUCSTable;
class AcDbViewportTable;
class AcDbRegAppTable;
class AcDbDimStyleTable;
class AcDbDictionary;
namespace kx {
struct DbAccess;
}

class AcDbDatabase : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);

    // A default drawing has layer "0", the linetypes ByBlock, ByLayer and
    // Continuous, text style and dimension style "Standard", model and paper
    // space, the application "ACAD" and a named objects dictionary with
    // "ACAD_GROUP". Without it the tables and the dictionary exist but are
    // empty, ready for a file to be read into.
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    // Objects.
    // Adds a new object (it gets the next handle and is left open for write).
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& objId, AcDbObject* obj);
    Acad::ErrorStatus addAcDbObject(AcDbObject* obj);
    // The id of a handle; eUnknownHandle when no object has it (createIfNotFound
    // is not supported: ids are made only for objects).
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle,
                                      Adesk::UInt32 xRefId = 0) const;
    AcDbHandle handseed() const;
    // The next handle to give; refused (eInvalidInput) below a handle in use.
    Acad::ErrorStatus setHandseed(const AcDbHandle& handle);
    Adesk::Int32 approxNumObjects() const;

    // Tables and dictionaries.
    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId textStyleTableId() const;
    AcDbObjectId linetypeTableId() const;
    AcDbObjectId viewTableId() const;
    AcDbObjectId UCSTableId() const;
    AcDbObjectId viewportTableId() const;
    AcDbObjectId regAppTableId() const;
    AcDbObjectId dimStyleTableId() const;
    AcDbObjectId namedObjectsDictionaryId() const;
    // "ACAD_GROUP" of the named objects dictionary, or null.
    AcDbObjectId groupDictionaryId() const;

    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead) {
        return getBlockTable(table, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead) {
        return getLayerTable(table, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead) {
        return getTextStyleTable(table, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead) {
        return getLinetypeTable(table, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbViewTable*& table, AcDb::OpenMode mode = AcDb::kForRead) {
        return getViewTable(table, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& table, AcDb::OpenMode mode = AcDb::kForRead) {
        return getUCSTable(table, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead) {
        return getViewportTable(table, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead) {
        return getRegAppTable(table, mode);
    }
    Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead) {
        return getDimStyleTable(table, mode);
    }
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);

    // Well-known records (null when the drawing lacks them).
    AcDbObjectId modelSpaceId() const;
    AcDbObjectId paperSpaceId() const;
    AcDbObjectId currentSpaceId() const { return modelSpaceId(); }
    AcDbObjectId layerZero() const;
    AcDbObjectId byLayerLinetype() const;
    AcDbObjectId byBlockLinetype() const;
    AcDbObjectId continuousLinetype() const;

    // Header variables.
    kx::HeaderVariables& headerVariables();
    const kx::HeaderVariables& headerVariables() const;
    // Current layer, linetype, text style and dimension style: the record
    // the header names, else layer "0", ByLayer, "Standard".
    AcDbObjectId clayer() const;
    Acad::ErrorStatus setClayer(AcDbObjectId layerId);
    AcDbObjectId celtype() const;
    Acad::ErrorStatus setCeltype(AcDbObjectId linetypeId);
    AcDbObjectId textstyle() const;
    Acad::ErrorStatus setTextstyle(AcDbObjectId styleId);
    AcDbObjectId dimstyle() const;
    Acad::ErrorStatus setDimstyle(AcDbObjectId styleId);
    AcCmColor cecolor() const;
    Acad::ErrorStatus setCecolor(const AcCmColor& color);
    double celtscale() const;
    AcDb::LineWeight celweight() const;
    double ltscale() const;
    double textsize() const;
    Acad::ErrorStatus setTextsize(double size);
    AcDb::UnitsValue insunits() const;
    Acad::ErrorStatus setInsunits(AcDb::UnitsValue units);
    AcDb::MeasurementValue measurement() const;
    Adesk::Int16 lunits() const;
    Adesk::Int16 luprec() const;
    Adesk::Int16 aunits() const;
    Adesk::Int16 auprec() const;
    // $ANGBASE and $ANGDIR (true: clockwise).
    double angbase() const;
    bool angdir() const;
    AcGePoint3d extmin() const;
    AcGePoint3d extmax() const;
    void setExtmin(const AcGePoint3d& p);
    void setExtmax(const AcGePoint3d& p);
    // Recomputes $EXTMIN/$EXTMAX from model space (1e20/-1e20 when empty).
    Acad::ErrorStatus updateExt(bool bestFit = false);
    AcGePoint3d insbase() const;
    void setInsbase(const AcGePoint3d& p);
    // "ANSI_936" and the like; "ANSI_1252" when unset.
    std::wstring dwgCodePage() const;
    bool tilemode() const;

    // Files.
    Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int shareMode = 0, bool allowCPConversion = false,
                                  const wchar_t* password = nullptr);
    Acad::ErrorStatus dxfIn(const ACHAR* fileName, const ACHAR* logFilename = nullptr);
    Acad::ErrorStatus dxfOut(const ACHAR* fileName, int precision = 16,
                             AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT);
    // Saves under the name it was read from or last saved as.
    Acad::ErrorStatus save();
    // With bakAndRename, an existing file of that name is kept as NAME.bak.
    // A file without write permission is not replaced (eFileAccessErr).
    Acad::ErrorStatus saveAs(const ACHAR* fileName, bool bakAndRename = true,
                             AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT, void* security = nullptr);
    Acad::ErrorStatus getFilename(const ACHAR*& fileName) const;
    // The file this database was read from ("" when none).
    const ACHAR* originalFileName() const;
    void setFilename(const std::wstring& fileName);
    Acad::ErrorStatus closeInput(bool closeFile = true) { return Acad::eOk; }

    // Cloning.
    // The objects (entities of one block) cloned into the block owner of the
    // same database; referred records stay shared.
    Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                       AcDbIdMapping& idMap, bool deferXlation = false);
    // The objects of this database cloned into the owner (a block record or a
    // dictionary) of another database, with the records they refer to;
    // records the destination already has by name are used as they are
    // (kDrcIgnore) or overwritten (kDrcReplace).
    Acad::ErrorStatus wblockCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                         AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                         bool deferXlation = false);
    // A new database (the caller deletes it) with the given entities of model
    // space, moved so that basePoint becomes the origin.
    Acad::ErrorStatus wblock(AcDbDatabase*& outputDb, const AcDbObjectIdArray& outObjIds,
                             const AcGePoint3d& basePoint);
    // A new database whose model space holds the contents of the block.
    Acad::ErrorStatus wblock(AcDbDatabase*& outputDb, AcDbObjectId blockId);
    // A copy of the whole database.
    Acad::ErrorStatus wblock(AcDbDatabase*& outputDb);
    // Model space of source, transformed, into this model space, with its
    // tables and blocks; records of names already here are kept as they are.
    Acad::ErrorStatus insert(const AcGeMatrix3d& xform, AcDbDatabase* source,
                             bool preserveSourceDatabase = true);
    // Model space of source as a new block of this database.
    Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source,
                             bool preserveSourceDatabase = true);
    // Removes from ids every object that is referred to (or must stay: layer
    // "0", the current layer, style and linetype, model and paper space,
    // ByLayer/ByBlock/Continuous, "ACAD"); what is left may be erased.
    Acad::ErrorStatus purge(AcDbObjectIdArray& ids);

    // Bumps on every change of an object in this database; caches compare it.
    Adesk::UInt64 changeCount() const;

private:
    friend class AcDbObject;
    friend struct kx::DbAccess;
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

class AcDbHostApplicationServices : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbHostApplicationServices);
    enum FindFileHint {
        kDefault = 0,
        kFontFile,
        kCompiledShapeFile,
        kTrueTypeFontFile,
        kEmbeddedImageFile,
        kXRefDrawing,
        kPatternFile
    };

    AcDbHostApplicationServices() = default;
    AcDbDatabase* workingDatabase() const { return mWorking; }
    void setWorkingDatabase(AcDbDatabase* db) { mWorking = db; }
    // Searches the file as given, then beside the database's file, then in
    // the current folder and in the support folders (kx::SetSupportPaths).
    virtual Acad::ErrorStatus findFile(ACHAR* fullPathOut, int bufferLength, const ACHAR* fileName,
                                       AcDbDatabase* db = nullptr, FindFileHint hint = kDefault);
    virtual const ACHAR* program() { return L"kxcad"; }
    virtual const ACHAR* product() { return L"Kestrane"; }
    virtual const ACHAR* companyName() { return L"Kestrane"; }

private:
    AcDbDatabase* mWorking = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
// Replaces the services object (the caller keeps ownership); null restores the default.
Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services);

namespace kx {
// What the DXF layer registers for reading and writing drawing files.
struct DrawingFileHandler {
    // Fills an empty database (its tables exist, without records) from the file.
    std::function<Acad::ErrorStatus(AcDbDatabase& db, const std::wstring& path, std::wstring& message)> read;
    std::function<Acad::ErrorStatus(AcDbDatabase& db, const std::wstring& path, AcDb::AcDbDwgVersion version,
                                    std::wstring& message)>
        write;
};
void SetDrawingFileHandler(DrawingFileHandler handler);
// The message of the last failed read or write (empty after a success).
std::wstring LastDrawingFileMessage();
// Extra folders that findFile searches, in order.
void SetSupportPaths(const std::vector<std::wstring>& folders);

// For the DXF layer and tests: direct access that bypasses the open rules.
// The object of an id without opening it (null when the id names none); read only.
const AcDbObject* PeekObject(AcDbObjectId id);
// The handle addAcDbObject gives this (new) object instead of the next one;
// eHandleInUse at add time when another object has it.
void SetRequestedHandle(AcDbObject* obj, AcDbHandle handle);
// Gives an object another handle (before anything refers to it by handle).
Acad::ErrorStatus ChangeHandle(AcDbObjectId id, AcDbHandle handle);
// Every object of the database, in the order they were added.
void AllObjectIds(const AcDbDatabase* db, AcDbObjectIdArray& ids);
} // namespace kx
