#pragma once
// Drawings built in code for the tests: entities on layers, texts, blocks and
// references; a drawing made the working database or the current document
// while a scope lives; a project for the scope; saving, reopening and reading
// drawings back. A call that the database refuses is a failure of the running
// test (outside a test, a line on standard error and ok() false).
//
//   kxtest::ScopedDocument drawing;        // current document while it lives
//   drawing.Layer(L"WALL");
//   const AcDbObjectId a = drawing.Line(0, 0, 6000, 0, L"WALL");
//   kxtest::Script({kxtest::Handles({a}), L""});
//
// It brings the entity kinds it builds, the editor's documents and its input
// stream, so that a test needs nothing more to build a drawing and answer
// its prompts. tests/support/README.md has the whole of it.

#include "base/Utf.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "dxf/DxfFile.h"
#include "ed/Documents.h"
#include "ed/InputStream.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kxtest {

// x, y and the bulge to the next vertex of a polyline.
using Vtx = std::array<double, 3>;

// A drawing being built. It owns its database; nothing else sees it unless a
// scope below makes it the working database or the current document.
class Drawing {
public:
    // A new drawing with the host's defaults (layer "0", the standard style).
    Drawing();
    // Takes the database; db() is null when it is (a drawing that could not be read).
    explicit Drawing(std::unique_ptr<AcDbDatabase> db);
    virtual ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    AcDbDatabase* db() const { return mDb; }
    // False once a call here was refused.
    bool ok() const { return mOk; }

    // Symbol tables. A colour of 0 and a null linetype keep the record's defaults.
    AcDbObjectId Layer(const wchar_t* name, int colour = 0, AcDbObjectId linetype = AcDbObjectId());
    // Dash lengths: positive drawn, negative gaps, 0 a dot.
    AcDbObjectId Linetype(const wchar_t* name, const wchar_t* comment, const std::vector<double>& dashes);
    AcDbObjectId Block(const wchar_t* name);
    // A text style (font "txt") and a dimension style with the host's defaults.
    AcDbObjectId TextStyle(const wchar_t* name);
    AcDbObjectId DimStyle(const wchar_t* name);

    // Entities: appended to model space (or to `owner`, a block) on the layer,
    // and closed; the new entity's id (null when refused). The drawing's
    // defaults come first (colour, linetype, a text's style): an entity whose
    // colour matters is appended as made with AddToModelSpace.
    AcDbObjectId Add(AcDbEntity* e, const wchar_t* layer = L"0", AcDbObjectId owner = AcDbObjectId());
    AcDbObjectId Line(double x0, double y0, double x1, double y1, const wchar_t* layer = L"0",
                      AcDbObjectId owner = AcDbObjectId());
    // Angles in radians, counter-clockwise.
    AcDbObjectId Arc(double cx, double cy, double r, double a0, double a1, const wchar_t* layer = L"0",
                     AcDbObjectId owner = AcDbObjectId());
    AcDbObjectId Circle(double cx, double cy, double r, const wchar_t* layer = L"0",
                        AcDbObjectId owner = AcDbObjectId());
    AcDbObjectId Polyline(const std::vector<Vtx>& vertices, const wchar_t* layer = L"0", bool closed = false,
                          AcDbObjectId owner = AcDbObjectId());
    AcDbObjectId Text(double x, double y, const wchar_t* text, const wchar_t* layer = L"0",
                      AcDbObjectId owner = AcDbObjectId());
    AcDbObjectId MText(double x, double y, const wchar_t* text, const wchar_t* layer = L"0",
                       AcDbObjectId owner = AcDbObjectId());
    AcDbObjectId Insert(AcDbObjectId block, double x, double y, const wchar_t* layer = L"0",
                        AcDbObjectId owner = AcDbObjectId());

    // Model space's entities in drawing order, erased ones left out.
    std::vector<AcDbObjectId> ModelSpaceIds() const;
    // Writes the drawing as DXF; false (and a failure) when it cannot.
    bool Save(const std::filesystem::path& file) const;

protected:
    // Reports a refused call: a failure of the running test, else a line on stderr.
    void Refused(const std::string& what, Acad::ErrorStatus es) const;
    // Gives the database to a new owner (the editor); db() still reaches it.
    std::unique_ptr<AcDbDatabase> HandOver();

private:
    std::unique_ptr<AcDbDatabase> mOwned;
    AcDbDatabase* mDb = nullptr;
    mutable bool mOk = true;
};

// A drawing that is the host's working database while it lives.
class ScopedDrawing : public Drawing {
public:
    ScopedDrawing();
    // Takes the database; a null one leaves no working database.
    explicit ScopedDrawing(AcDbDatabase* db);
    explicit ScopedDrawing(std::unique_ptr<AcDbDatabase> db);
    ~ScopedDrawing() override;

private:
    AcDbDatabase* mPrevious = nullptr;
};

// A drawing saved as DXF in the scratch folder and read back, working while
// it lives: what a user who saved and opened the file again would see.
class Reopened : public ScopedDrawing {
public:
    Reopened(const AcDbDatabase& db, const char* name);
};

// A drawing open in the editor as the current document while it lives: the
// prompts, selections and commands of the services work on it. The answers
// scripted for it are dropped with it.
class ScopedDocument : public Drawing {
public:
    // A new drawing, named "services.dxf".
    ScopedDocument();
    // The drawing of a file, under the file's name (empty, with a failure,
    // when it cannot be read).
    explicit ScopedDocument(const std::filesystem::path& file);
    ~ScopedDocument() override;

private:
    AcApDocument* mDoc = nullptr;
};

// A new project in the scratch folder, the current one while the scope lives.
class ScopedProject {
public:
    ScopedProject();
    ~ScopedProject();
    ScopedProject(const ScopedProject&) = delete;
    ScopedProject& operator=(const ScopedProject&) = delete;
    kx::suite::ProjectStore& store() const { return *mStore; }

    // A component type on the current floor, as the registration leaves it:
    // an optional section outline and named parameters.
    int AddType(int code, const std::wstring& name, const std::vector<kx::suite::SectionVertex>& section = {},
                const std::vector<std::pair<std::wstring, std::wstring>>& params = {}) const;

private:
    std::shared_ptr<kx::suite::ProjectStore> mStore;
};

// A new project in a temporary folder of its own, current while it lives;
// the folder goes with it. For generators and benchmarks, which run outside
// a test and its scratch folder.
class TemporaryProject {
public:
    TemporaryProject();
    ~TemporaryProject();
    TemporaryProject(const TemporaryProject&) = delete;
    TemporaryProject& operator=(const TemporaryProject&) = delete;
    // False when the project could not be opened.
    bool ok() const { return mOpen; }

private:
    std::filesystem::path mFolder;
    bool mOpen = false;
};

// Floors registered in the current project, from the first upwards, as the
// floor table registers them (a new project's floor "1" is found by its
// name); their ids in that order.
std::vector<int> RegisterFloors(std::initializer_list<const wchar_t*> names);

// A width by height rectangle about the origin, as a section outline.
std::vector<kx::suite::SectionVertex> RectSection(double w, double h);

// ------------------------------------------------------------ reading back

// A DXF file read into a new database; null, with a failure, when it cannot be read.
std::unique_ptr<AcDbDatabase> ReadDrawing(const std::filesystem::path& file);
// Writes the drawing to DXF and reads it back into a new database (null, with
// a failure, when either step fails).
std::unique_ptr<AcDbDatabase> SaveAndReopen(const AcDbDatabase& db, const std::filesystem::path& file);
// For the generators of fixture drawings, which run outside any test: a new
// drawing, the working database while draw runs, in a new project of its own
// in a temporary folder (removed again, with the types draw registered), then
// saved to the file, in GBK when asked. False when any step failed.
bool WriteGenerated(const std::filesystem::path& dxf, const std::function<bool(Drawing&)>& draw,
                    bool gbk = false);
// Writes the drawing as an R2004 DXF in the GBK code page (ANSI_936), as
// Chinese offices still send their drawings; false, with a failure, when it
// cannot (a text GBK has no character for, say).
bool SaveGbk(const AcDbDatabase& db, const std::filesystem::path& file);
// The model space of any database, in drawing order, erased ones left out.
std::vector<AcDbObjectId> ModelSpaceIds(const AcDbDatabase* db);
// The entities of the model space that are a T (or of a class derived from
// it), in drawing order, as the database holds them.
template <class T>
std::vector<const T*> ModelSpaceOf(const AcDbDatabase& db) {
    std::vector<const T*> out;
    for (AcDbObjectId id : ModelSpaceIds(&db))
        if (const T* e = T::cast(kx::PeekObject(id)))
            out.push_back(e);
    return out;
}
// Erases the entities of the model space that are a T (or of a class derived
// from it); how many it erased.
template <class T>
int EraseModelSpaceOf(const AcDbDatabase& db) {
    int erased = 0;
    for (AcDbObjectId id : ModelSpaceIds(&db)) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        if (T::cast(e)) {
            e->erase();
            ++erased;
        }
        e->close();
    }
    return erased;
}
// Appends the entity to model space (or the block) and closes it.
AcDbObjectId AddToModelSpace(AcDbDatabase& db, AcDbEntity* ent, AcDbObjectId owner = AcDbObjectId());

// An object opened for read as T for the scope; false when it is not a T or
// cannot be opened.
template <class T>
class ReadOpen {
public:
    explicit ReadOpen(AcDbObjectId id) { acdbOpenObject(mObj, id, AcDb::kForRead); }
    ~ReadOpen() {
        if (mObj)
            mObj->close();
    }
    ReadOpen(const ReadOpen&) = delete;
    ReadOpen& operator=(const ReadOpen&) = delete;
    T* operator->() const { return mObj; }
    T* get() const { return mObj; }
    explicit operator bool() const { return mObj != nullptr; }

private:
    T* mObj = nullptr;
};

// ------------------------------------------- answers to the editor's prompts

// The answers the next prompts and selections of the current document read.
void Script(std::vector<std::wstring> lines);

// "handle H[,H...]": a scripted selection of these entities.
std::wstring Handles(std::initializer_list<AcDbObjectId> ids);
std::wstring Handles(const std::vector<AcDbObjectId>& ids);

// Shows the prompts on the command line while it lives, as a running script does.
struct EchoPrompts {
    EchoPrompts();
    ~EchoPrompts();
    EchoPrompts(const EchoPrompts&) = delete;
    EchoPrompts& operator=(const EchoPrompts&) = delete;
};

} // namespace kxtest
