#pragma once
// Symbol tables and their records: layers, linetypes, text styles, blocks,
// registered applications, dimension styles, and views, UCSs and viewports
// (those three only as named records holding their DXF data).
//
// Names compare without regard to case. A table keeps its records in the
// order they were added. Erased records stay in the table: getAt skips them
// unless asked, and a new record may take an erased record's name.
// A record name may not be empty (but for text styles that load a shape
// file, of which a drawing may hold several, found by id only) or hold
// control characters or any of
// < > / \ " : ; ? , = ` ; '*' may only begin a block name, and adding a
// block named "*U", "*D", "*X", "*T", "*A" or "*E" gives it the next free
// number ("*U1", "*U2", ...).

#include "db/AcCmColor.h"
#include "db/AcDbObject.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;
class AcDbEntity;
class AcDbBlockTableRecordIterator;
class AcDbBlockBegin;
class AcDbBlockEnd;

namespace kx {
// Hashing and comparing names as the tables do, without regard to case, so
// that a name is looked up without making a folded copy of it first.
struct FoldedNameHash {
    using is_transparent = void;
    std::size_t operator()(std::wstring_view name) const noexcept;
};
struct FoldedNameEqual {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const noexcept;
};
} // namespace kx

class AcDbSymbolTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& recordId,
                            bool getErasedRecord = false) const;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRecord = false) const;
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;
    // The table must be in a database and open for write; the record is added
    // to the database and left open for write.
    Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
    Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record);
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    // Every record id in table order, erased ones included.
    const std::vector<AcDbObjectId>& recordIds() const { return mRecords; }
    void getOwnedIds(AcDbObjectIdArray& ids) const override;

protected:
    AcDbSymbolTable() = default;
    // Whether a record of this kind belongs in this table.
    virtual bool acceptsRecord(const AcDbSymbolTableRecord* record) const = 0;

private:
    friend class AcDbSymbolTableRecord;
    friend struct kx::DbAccess;
    void reindex(AcDbSymbolTableRecord* record, const std::wstring& oldName);
    void indexName(const std::wstring& name, AcDbObjectId id);
    void unindexName(const std::wstring& name, AcDbObjectId id);
    std::wstring uniqueAnonymousName(const std::wstring& prefix) const;

    std::vector<AcDbObjectId> mRecords;
    // Folded name -> the records that have it, in the order they took it:
    // one, unless erased records left the name to new ones.
    std::unordered_map<std::wstring, std::vector<AcDbObjectId>, kx::FoldedNameHash, kx::FoldedNameEqual>
        mByName;
    // The highest number that "*U", "*D", "*X", "*T", "*A" and "*E" names
    // have had in this table, so that numbering a new one needs no search.
    std::array<long, 6> mAnonymousHighest{};
};

class AcDbSymbolTableIterator {
public:
    virtual ~AcDbSymbolTableIterator() = default;
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                bool openErasedRecord = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

protected:
    friend class AcDbSymbolTable;
    explicit AcDbSymbolTableIterator(const AcDbSymbolTable* table) : mTable(table) {}
    const AcDbSymbolTable* mTable;
    long mIndex = 0;
};

class AcDbSymbolTableRecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

    // The name as a new string (the caller frees it with acutDelString).
    Acad::ErrorStatus getName(ACHAR*& name) const;
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    const ACHAR* getName() const { return mName.c_str(); }
    const std::wstring& name() const { return mName; }
    Acad::ErrorStatus setName(const ACHAR* name);
    // Names of an external reference's symbols ("XREF|LAYER").
    bool isDependent() const { return mName.find(L'|') != std::wstring::npos; }
    bool isResolved() const { return true; }

protected:
    AcDbSymbolTableRecord() = default;
    virtual bool isNameValid(const std::wstring& name) const;

private:
    friend struct kx::DbAccess;
    std::wstring mName;
};

namespace kx {
// Sets a record's name without the name rules, for names a file holds.
Acad::ErrorStatus SetRecordNameUnchecked(AcDbSymbolTableRecord* record, const ACHAR* name);
// The name rules as a test of their own.
bool IsValidSymbolName(const std::wstring& name, bool isBlock);
} // namespace kx

// Table and iterator classes for one kind of record.
#define KX_DECLARE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                                     \
    class RECORD;                                                                                            \
    class ITERATOR;                                                                                          \
    class TABLE : public AcDbSymbolTable {                                                                   \
    public:                                                                                                  \
        ACRX_DECLARE_MEMBERS(TABLE);                                                                         \
        TABLE() = default;                                                                                   \
        using AcDbSymbolTable::add;                                                                          \
        using AcDbSymbolTable::getAt;                                                                        \
        using AcDbSymbolTable::newIterator;                                                                  \
        Acad::ErrorStatus getAt(const ACHAR* entryName, RECORD*& record, AcDb::OpenMode mode,                \
                                bool openErasedRecord = false) const;                                        \
        Acad::ErrorStatus add(RECORD* record);                                                               \
        Acad::ErrorStatus add(AcDbObjectId& recordId, RECORD* record);                                       \
        Acad::ErrorStatus newIterator(ITERATOR*& iterator, bool atBeginning = true,                          \
                                      bool skipDeleted = true) const;                                        \
                                                                                                             \
    protected:                                                                                               \
        bool acceptsRecord(const AcDbSymbolTableRecord* record) const override;                              \
    };                                                                                                       \
    class ITERATOR : public AcDbSymbolTableIterator {                                                        \
    public:                                                                                                  \
        using AcDbSymbolTableIterator::getRecord;                                                            \
        Acad::ErrorStatus getRecord(RECORD*& record, AcDb::OpenMode mode,                                    \
                                    bool openErasedRecord = false) const;                                    \
                                                                                                             \
    private:                                                                                                 \
        friend class TABLE;                                                                                  \
        explicit ITERATOR(const TABLE* table) : AcDbSymbolTableIterator(table) {}                            \
    }

KX_DECLARE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator);
KX_DECLARE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator);
KX_DECLARE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator);
KX_DECLARE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator);
KX_DECLARE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator);
KX_DECLARE_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator);
KX_DECLARE_SYMBOL_TABLE(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator);
KX_DECLARE_SYMBOL_TABLE(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator);
KX_DECLARE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator);

// ---------------------------------------------------------------------------

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
    AcDbLayerTableRecord() = default;
    AcRxObject* clone() const override { return new AcDbLayerTableRecord(*this); }

    bool isOff() const { return mOff; }
    Acad::ErrorStatus setIsOff(bool off);
    bool isFrozen() const { return mFrozen; }
    Acad::ErrorStatus setIsFrozen(bool frozen);
    bool isLocked() const { return mLocked; }
    Acad::ErrorStatus setIsLocked(bool locked);
    // Frozen in new viewports (DXF flag 2).
    bool VPDFLT() const { return mFrozenInNewViewports; }
    Acad::ErrorStatus setVPDFLT(bool frozen);
    bool isPlottable() const { return mPlottable; }
    Acad::ErrorStatus setIsPlottable(bool plot);
    bool isHidden() const { return false; }
    // The colour is always an ACI or true colour (never by layer or block).
    AcCmColor color() const { return mColor; }
    Acad::ErrorStatus setColor(const AcCmColor& color);
    AcDbObjectId linetypeObjectId() const { return mLinetype; }
    Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);
    AcDb::LineWeight lineWeight() const { return mLineWeight; }
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
    const ACHAR* description() const { return mDescription.c_str(); }
    Acad::ErrorStatus setDescription(const ACHAR* text);

    void collectReferences(kx::ReferenceCollector& refs) const override;
    void remapReferences(const kx::IdRemap& map) override;

private:
    bool mOff = false;
    bool mFrozen = false;
    bool mLocked = false;
    bool mFrozenInNewViewports = false;
    bool mPlottable = true;
    AcCmColor mColor{AcCmEntityColor(AcCm::kByACI)};
    AcDbObjectId mLinetype;
    AcDb::LineWeight mLineWeight = AcDb::kLnWtByLwDefault;
    std::wstring mDescription;
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
    AcDbTextStyleTableRecord() = default;
    AcRxObject* clone() const override { return new AcDbTextStyleTableRecord(*this); }

    Acad::ErrorStatus fileName(const ACHAR*& name) const;
    Acad::ErrorStatus fileName(ACHAR*& name) const;
    const ACHAR* fileName() const { return mFileName.c_str(); }
    Acad::ErrorStatus setFileName(const ACHAR* name);
    Acad::ErrorStatus bigFontFileName(const ACHAR*& name) const;
    Acad::ErrorStatus bigFontFileName(ACHAR*& name) const;
    const ACHAR* bigFontFileName() const { return mBigFontFileName.c_str(); }
    Acad::ErrorStatus setBigFontFileName(const ACHAR* name);
    // A style that holds a shape file (DXF flag 1), not a font.
    bool isShapeFile() const { return mShapeFile; }
    Acad::ErrorStatus setIsShapeFile(bool shape);
    bool isVertical() const { return mVertical; }
    Acad::ErrorStatus setIsVertical(bool vertical);
    // 0 means the height is given per text.
    double textSize() const { return mTextSize; }
    Acad::ErrorStatus setTextSize(double size);
    double xScale() const { return mXScale; }
    Acad::ErrorStatus setXScale(double scale);
    double obliquingAngle() const { return mOblique; }
    Acad::ErrorStatus setObliquingAngle(double angle);
    // Generation flags: 2 backwards, 4 upside down.
    Adesk::UInt8 flagBits() const { return mFlagBits; }
    Acad::ErrorStatus setFlagBits(Adesk::UInt8 flags);
    double priorSize() const { return mPriorSize; }
    Acad::ErrorStatus setPriorSize(double size);
    // A TrueType face by name (empty when the style uses a font file).
    Acad::ErrorStatus font(std::wstring& typeface, bool& bold, bool& italic, int& charset,
                           int& pitchAndFamily) const;
    Acad::ErrorStatus setFont(const ACHAR* typeface, bool bold, bool italic, int charset, int pitchAndFamily);

private:
    std::wstring mFileName = L"txt";
    std::wstring mBigFontFileName;
    bool mShapeFile = false;
    bool mVertical = false;
    double mTextSize = 0.0;
    double mXScale = 1.0;
    double mOblique = 0.0;
    Adesk::UInt8 mFlagBits = 0;
    double mPriorSize = 2.5;
    std::wstring mTypeface;
    bool mBold = false;
    bool mItalic = false;
    int mCharset = 0;
    int mPitchAndFamily = 0;
};

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
    AcDbLinetypeTableRecord() = default;
    AcRxObject* clone() const override { return new AcDbLinetypeTableRecord(*this); }

    Acad::ErrorStatus comments(const ACHAR*& text) const;
    const ACHAR* comments() const { return mComments.c_str(); }
    Acad::ErrorStatus setComments(const ACHAR* text);
    double patternLength() const { return mPatternLength; }
    Acad::ErrorStatus setPatternLength(double length);
    bool isScaledToFit() const { return mScaledToFit; }
    Acad::ErrorStatus setIsScaledToFit(bool scaled);
    int numDashes() const { return static_cast<int>(mDashes.size()); }
    Acad::ErrorStatus setNumDashes(int count);
    // Per dash; an index out of range reads 0 / empty and is refused by setters.
    double dashLengthAt(int index) const;
    Acad::ErrorStatus setDashLengthAt(int index, double length);
    AcDbObjectId shapeStyleAt(int index) const;
    Acad::ErrorStatus setShapeStyleAt(int index, AcDbObjectId styleId);
    int shapeNumberAt(int index) const;
    Acad::ErrorStatus setShapeNumberAt(int index, int shapeNumber);
    AcGeVector2d shapeOffsetAt(int index) const;
    Acad::ErrorStatus setShapeOffsetAt(int index, const AcGeVector2d& offset);
    double shapeScaleAt(int index) const;
    Acad::ErrorStatus setShapeScaleAt(int index, double scale);
    double shapeRotationAt(int index) const;
    Acad::ErrorStatus setShapeRotationAt(int index, double rotation);
    bool shapeIsUcsOrientedAt(int index) const;
    Acad::ErrorStatus setShapeIsUcsOrientedAt(int index, bool ucsOriented);
    const ACHAR* textAt(int index) const;
    Acad::ErrorStatus setTextAt(int index, const ACHAR* text);

    void collectReferences(kx::ReferenceCollector& refs) const override;
    void remapReferences(const kx::IdRemap& map) override;

private:
    struct Dash {
        double length = 0.0;
        AcDbObjectId style;
        int shapeNumber = 0;
        AcGeVector2d offset;
        double scale = 1.0;
        double rotation = 0.0;
        bool ucsOriented = false;
        std::wstring text;
    };
    const Dash* dash(int index) const;
    Dash* dash(int index);
    std::wstring mComments;
    double mPatternLength = 0.0;
    bool mScaledToFit = false;
    std::vector<Dash> mDashes;
};

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
    AcDbRegAppTableRecord() = default;
    AcRxObject* clone() const override { return new AcDbRegAppTableRecord(*this); }
};

// Dimension style: the variables by their DXF group codes (40 DIMSCALE,
// 41 DIMASZ, 42 DIMEXO, 44 DIMEXE, 140 DIMTXT, 144 DIMLFAC, 147 DIMGAP,
// 271 DIMDEC, 340 DIMTXSTY handle, ...); unset ones read their defaults
// (metric: DIMTXT 2.5, DIMASZ 2.5, DIMEXO 0.625, DIMEXE 1.25, DIMGAP 0.625,
// DIMDEC 2, DIMSCALE and DIMLFAC 1).
class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);
    AcDbDimStyleTableRecord() = default;
    // A copy resolves the handles its variables hold (text style, arrow
    // blocks: codes 340-349) in the original's database, so that cloning
    // can point them at the clones.
    AcDbDimStyleTableRecord(const AcDbDimStyleTableRecord& other);
    AcDbDimStyleTableRecord& operator=(const AcDbDimStyleTableRecord& other) = default;
    AcRxObject* clone() const override { return new AcDbDimStyleTableRecord(*this); }
    void collectReferences(kx::ReferenceCollector& refs) const override;
    void remapReferences(const kx::IdRemap& map) override;

    double dimscale() const { return realVar(40); }
    double dimasz() const { return realVar(41); }
    double dimexo() const { return realVar(42); }
    double dimexe() const { return realVar(44); }
    double dimtxt() const { return realVar(140); }
    double dimlfac() const { return realVar(144); }
    double dimgap() const { return realVar(147); }
    int dimdec() const { return static_cast<int>(realVar(271)); }
    AcDbObjectId dimtxsty() const;
    Acad::ErrorStatus setDimscale(double v) { return setRealVar(40, v); }
    Acad::ErrorStatus setDimasz(double v) { return setRealVar(41, v); }
    Acad::ErrorStatus setDimtxt(double v) { return setRealVar(140, v); }
    Acad::ErrorStatus setDimlfac(double v) { return setRealVar(144, v); }
    Acad::ErrorStatus setDimgap(double v) { return setRealVar(147, v); }
    Acad::ErrorStatus setDimdec(int v) { return setRealVar(271, v); }

    // The variables as group codes and DXF text, in the order they were set.
    const kx::DxfTags& variables() const { return mVars; }
    Acad::ErrorStatus setVariables(kx::DxfTags vars);
    // The value of a variable, or its default (0 for ones without).
    double realVar(int code) const;
    Acad::ErrorStatus setRealVar(int code, double value);
    static double defaultRealVar(int code);

private:
    // The objects the handle variables name (code, id), filled by copies.
    std::vector<std::pair<int, AcDbObjectId>> referredIds() const;
    kx::DxfTags mVars;
    std::vector<std::pair<int, AcDbObjectId>> mCopiedRefs;
};

// Views, UCSs and viewports: a name, and their DXF data in the foreign tags.
class AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbAbstractViewTableRecord);

protected:
    AcDbAbstractViewTableRecord() = default;
};
class AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);
    AcDbViewTableRecord() = default;
    AcRxObject* clone() const override { return new AcDbViewTableRecord(*this); }
};
class AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);
    AcDbViewportTableRecord() = default;
    AcRxObject* clone() const override { return new AcDbViewportTableRecord(*this); }
};
class AcDbUCSTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord);
    AcDbUCSTableRecord() = default;
    AcRxObject* clone() const override { return new AcDbUCSTableRecord(*this); }
};

// ---------------------------------------------------------------------------

// A block: its entities in insertion order (the DXF order), its base point,
// and the two marker objects that stand for its BLOCK and ENDBLK records.
class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
    AcDbBlockTableRecord() = default;
    // A copy holds the record's data, not its entities.
    AcDbBlockTableRecord(const AcDbBlockTableRecord& other);
    AcDbBlockTableRecord& operator=(const AcDbBlockTableRecord&) = delete;
    AcRxObject* clone() const override { return new AcDbBlockTableRecord(*this); }

    // The block must be in a database and open for write; the entity (not in
    // a database) is added and left open for write. Unset layer and linetype
    // get the database's current ones.
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    AcGePoint3d origin() const { return mOrigin; }
    Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
    Acad::ErrorStatus comments(const ACHAR*& text) const;
    Acad::ErrorStatus setComments(const ACHAR* text);
    Acad::ErrorStatus pathName(const ACHAR*& path) const;
    Acad::ErrorStatus setPathName(const ACHAR* path);
    bool isFromExternalReference() const { return !mPathName.empty(); }
    // "*Model_Space" and "*Paper_Space..." are layouts; other names that begin
    // with '*' are anonymous.
    bool isLayout() const;
    bool isAnonymous() const;
    bool hasAttributeDefinitions() const;
    bool explodable() const { return mExplodable; }
    Acad::ErrorStatus setExplodable(bool explodable);
    AcDb::UnitsValue blockInsertUnits() const { return mInsertUnits; }
    Acad::ErrorStatus setBlockInsertUnits(AcDb::UnitsValue units);

    // References to this block: direct ones (in any block of the database)
    // or, with directOnly false, also those inside blocks that refer to it.
    Acad::ErrorStatus getBlockReferenceIds(AcDbObjectIdArray& ids, bool directOnly = true,
                                           bool forceValidity = false) const;
    Acad::ErrorStatus openBlockBegin(AcDbBlockBegin*& begin, AcDb::OpenMode mode);
    Acad::ErrorStatus openBlockEnd(AcDbBlockEnd*& end, AcDb::OpenMode mode);

    // Every entity id in order, erased ones included.
    const std::vector<AcDbObjectId>& entityIds() const { return mEntities; }
    void getOwnedIds(AcDbObjectIdArray& ids) const override;

protected:
    bool isNameValid(const std::wstring& name) const override;
    void addedToDatabase() override;

private:
    friend struct kx::DbAccess;
    friend class AcDbBlockTableRecordIterator;
    AcGePoint3d mOrigin;
    std::wstring mComments;
    std::wstring mPathName;
    bool mExplodable = true;
    AcDb::UnitsValue mInsertUnits = AcDb::kUnitsUndefined;
    std::vector<AcDbObjectId> mEntities;
    AcDbObjectId mBegin;
    AcDbObjectId mEnd;
};

class AcDbBlockTableRecordIterator {
public:
    ~AcDbBlockTableRecordIterator() = default;
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                bool openErasedEntity = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);
    const AcDbBlockTableRecord* blockTableRecord() const { return mBlock; }

private:
    friend class AcDbBlockTableRecord;
    explicit AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* block) : mBlock(block) {}
    const AcDbBlockTableRecord* mBlock;
    long mIndex = 0;
};

#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"
