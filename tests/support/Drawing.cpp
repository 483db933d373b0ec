/*
 * Builds drawings in code, makes them the working database or the current document for a scope,
 * and writes them to DXF and reads them back. The entity helpers of Drawing end in Add, the symbol
 * table ones in AddRecord, and refusals there go through Refused, which clears ok() and reports
 * without stopping the caller. The scope classes hand a database to the host or the editor when
 * constructed and undo that when destroyed, so nested scopes must end in reverse order. The GBK
 * writer takes the same UTF-8 DXF the normal save produces and converts its bytes.
 */
#include "Drawing.h"

#include "suite/ProjectDbLib/ProjectDb.h"

#include <iconv.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace kxtest {

namespace {

// A failure of the running test; outside a test (a generator of sample
// drawings) a line on standard error.
void Fail(const std::string& what) {
    // current_test_info() is null when no test is running, which is how a generator is told from a
    // test. ADD_FAILURE does not return from the function, so callers must still handle the error
    // themselves.
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << what;
    else
        std::fprintf(stderr, "%s\n", what.c_str());
}

std::string Status(Acad::ErrorStatus es) {
    return "status " + std::to_string(static_cast<int>(es));
}

// Takes over rec whatever happens: the table owns it after a successful add and it is only closed
// here, otherwise it is deleted, so callers must not touch rec afterwards. Table cannot be deduced
// from the arguments and has to be named at the call. When the table cannot be opened, id is left
// as the caller made it.
template <class Table>
Acad::ErrorStatus AddRecord(AcDbDatabase* db, AcDbSymbolTableRecord* rec, AcDbObjectId& id) {
    Table* table = nullptr;
    Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) {
        delete rec;
        return es;
    }
    es = table->add(id, rec);
    if (es == Acad::eOk)
        rec->close();
    else
        delete rec;
    // The table is open for write and is closed on the failing path too, or later opens of it
    // would be refused.
    table->close();
    return es;
}

// An unreadable drawing opens as an empty one, so that the test goes on to
// report what it misses.
std::unique_ptr<AcDbDatabase> OrEmpty(std::unique_ptr<AcDbDatabase> db) {
    return db ? std::move(db) : std::make_unique<AcDbDatabase>(true);
}

} // namespace

// ------------------------------------------------------------------ Drawing

Drawing::Drawing() : Drawing(std::make_unique<AcDbDatabase>(true, true)) {}

// mDb is read from mOwned, which works because mOwned is declared first in the class and so is
// already initialised.
Drawing::Drawing(std::unique_ptr<AcDbDatabase> db) : mOwned(std::move(db)), mDb(mOwned.get()) {}

// Deletes the database only while this object still owns it; after HandOver mOwned is empty and
// the new owner decides its lifetime.
Drawing::~Drawing() = default;

std::unique_ptr<AcDbDatabase> Drawing::HandOver() {
    // Only mOwned is emptied. mDb keeps the plain pointer, so the drawing helpers go on working on
    // a database that the editor now owns.
    return std::move(mOwned);
}

void Drawing::Refused(const std::string& what, Acad::ErrorStatus es) const {
    // mOk is mutable because const calls such as Save report here too. Nothing sets it back to
    // true, so one refusal marks the drawing for good.
    mOk = false;
    Fail(what + ": " + Status(es));
}

AcDbObjectId Drawing::Layer(const wchar_t* name, int colour, AcDbObjectId linetype) {
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    if (colour != 0) {
        AcCmColor c;
        c.setColorIndex(static_cast<Adesk::UInt16>(colour));
        rec->setColor(c);
    }
    if (!linetype.isNull())
        rec->setLinetypeObjectId(linetype);
    AcDbObjectId id;
    if (const Acad::ErrorStatus es = AddRecord<AcDbLayerTable>(db(), rec, id); es != Acad::eOk)
        Refused("layer " + kx::ToUtf8(name), es);
    return id;
}

AcDbObjectId Drawing::Linetype(const wchar_t* name, const wchar_t* comment,
                               const std::vector<double>& dashes) {
    auto* lt = new AcDbLinetypeTableRecord;
    lt->setName(name);
    lt->setComments(comment);
    // The number of dashes is set before the lengths, since each length is stored at an index that
    // must already exist.
    lt->setNumDashes(static_cast<int>(dashes.size()));
    double length = 0;
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        lt->setDashLengthAt(static_cast<int>(i), dashes[i]);
        // Gaps are negative, so absolute values are summed: dashes of 500, -250, 0 and -250 give a
        // pattern length of 1000, where a plain sum would give 0.
        length += std::fabs(dashes[i]);
    }
    lt->setPatternLength(length);
    AcDbObjectId id;
    if (const Acad::ErrorStatus es = AddRecord<AcDbLinetypeTable>(db(), lt, id); es != Acad::eOk)
        Refused("linetype " + kx::ToUtf8(name), es);
    return id;
}

// Makes an empty block. Its contents are drawn afterwards by passing the returned id as the owner
// of Line, Text and the other entity helpers.
AcDbObjectId Drawing::Block(const wchar_t* name) {
    auto* rec = new AcDbBlockTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    if (const Acad::ErrorStatus es = AddRecord<AcDbBlockTable>(db(), rec, id); es != Acad::eOk)
        Refused("block " + kx::ToUtf8(name), es);
    return id;
}

AcDbObjectId Drawing::TextStyle(const wchar_t* name) {
    auto* rec = new AcDbTextStyleTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    if (const Acad::ErrorStatus es = AddRecord<AcDbTextStyleTable>(db(), rec, id); es != Acad::eOk)
        Refused("text style " + kx::ToUtf8(name), es);
    return id;
}

AcDbObjectId Drawing::DimStyle(const wchar_t* name) {
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    if (const Acad::ErrorStatus es = AddRecord<AcDbDimStyleTable>(db(), rec, id); es != Acad::eOk)
        Refused("dimension style " + kx::ToUtf8(name), es);
    return id;
}

// Takes over the entity: it ends up either in the database and closed, or deleted. Defaults are
// set first because they also set the layer, which would otherwise overwrite the one asked for.
AcDbObjectId Drawing::Add(AcDbEntity* e, const wchar_t* layer, AcDbObjectId owner) {
    e->setDatabaseDefaults(db());
    // By id: the layer's name would be looked up in the working database,
    // which this drawing need not be.
    AcDbLayerTable* layers = nullptr;
    AcDbObjectId layerId;
    Acad::ErrorStatus es = db()->getLayerTable(layers, AcDb::kForRead);
    if (es == Acad::eOk) {
        es = layers->getAt(layer, layerId);
        layers->close();
    }
    if (es == Acad::eOk)
        es = e->setLayer(layerId);
    // A missing layer is reported and clears ok(), but the entity is still appended, on the layer
    // its defaults gave it, and its id is returned.
    if (es != Acad::eOk)
        Refused("the layer " + kx::ToUtf8(layer) + " of an " + kx::ToUtf8(e->isA()->name()), es);
    AcDbBlockTableRecord* space = nullptr;
    es = acdbOpenObject(space, owner.isNull() ? db()->modelSpaceId() : owner, AcDb::kForWrite);
    AcDbObjectId id;
    if (es == Acad::eOk) {
        es = space->appendAcDbEntity(id, e);
        space->close();
    }
    if (es != Acad::eOk) {
        // The message reads the entity's class name, so it has to be made before the delete.
        Refused("appending a " + kx::ToUtf8(e->isA()->name()), es);
        delete e;
        return AcDbObjectId();
    }
    // A newly appended entity is still open; until it is closed, other code could not open it by
    // its id.
    e->close();
    return id;
}

AcDbObjectId Drawing::Line(double x0, double y0, double x1, double y1, const wchar_t* layer,
                           AcDbObjectId owner) {
    return Add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)), layer, owner);
}

AcDbObjectId Drawing::Arc(double cx, double cy, double r, double a0, double a1, const wchar_t* layer,
                          AcDbObjectId owner) {
    return Add(new AcDbArc(AcGePoint3d(cx, cy, 0), r, a0, a1), layer, owner);
}

AcDbObjectId Drawing::Circle(double cx, double cy, double r, const wchar_t* layer, AcDbObjectId owner) {
    return Add(new AcDbCircle(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, r), layer, owner);
}

AcDbObjectId Drawing::Polyline(const std::vector<Vtx>& vertices, const wchar_t* layer, bool closed,
                               AcDbObjectId owner) {
    auto* p = new AcDbPolyline;
    // The third number is the bulge of the segment that starts at this vertex: 0 is straight, 1 a
    // half circle counter-clockwise. The bulge of the last vertex shows only when the polyline is
    // closed.
    for (unsigned int i = 0; i < vertices.size(); ++i)
        p->addVertexAt(i, AcGePoint2d(vertices[i][0], vertices[i][1]), vertices[i][2]);
    p->setClosed(closed);
    return Add(p, layer, owner);
}

AcDbObjectId Drawing::Text(double x, double y, const wchar_t* text, const wchar_t* layer,
                           AcDbObjectId owner) {
    return Add(new AcDbText(AcGePoint3d(x, y, 0), text), layer, owner);
}

AcDbObjectId Drawing::MText(double x, double y, const wchar_t* text, const wchar_t* layer,
                            AcDbObjectId owner) {
    auto* m = new AcDbMText;
    m->setLocation(AcGePoint3d(x, y, 0));
    m->setContents(text);
    return Add(m, layer, owner);
}

AcDbObjectId Drawing::Insert(AcDbObjectId block, double x, double y, const wchar_t* layer,
                             AcDbObjectId owner) {
    return Add(new AcDbBlockReference(AcGePoint3d(x, y, 0), block), layer, owner);
}

std::vector<AcDbObjectId> Drawing::ModelSpaceIds() const {
    return kxtest::ModelSpaceIds(db());
}

bool Drawing::Save(const fs::path& file) const {
    std::wstring message;
    if (const Acad::ErrorStatus es = kx::dxf::WriteDxf(*db(), file, message); es != Acad::eOk) {
        Refused("saving " + file.string() + " (" + kx::ToUtf8(message) + ")", es);
        return false;
    }
    return true;
}

// -------------------------------------------------------------------- scopes

ScopedDrawing::ScopedDrawing() : ScopedDrawing(std::make_unique<AcDbDatabase>(true, true)) {}

ScopedDrawing::ScopedDrawing(AcDbDatabase* db) : ScopedDrawing(std::unique_ptr<AcDbDatabase>(db)) {}

// The base takes the database without touching the host, so mPrevious still records what was
// working before. The parameter has been moved from by then and hides the method of the same name,
// hence this->db() in the body.
ScopedDrawing::ScopedDrawing(std::unique_ptr<AcDbDatabase> db)
    : Drawing(std::move(db)), mPrevious(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(this->db());
}

// Runs before the base destructor deletes the database, so the host is not left pointing at a
// deleted one.
ScopedDrawing::~ScopedDrawing() {
    acdbHostApplicationServices()->setWorkingDatabase(mPrevious);
}

// When saving or reading fails the database is null, and so is the working database for the scope;
// a ScopedDocument on a file gets an empty drawing instead.
Reopened::Reopened(const AcDbDatabase& db, const char* name)
    : ScopedDrawing(SaveAndReopen(db, ScratchDir() / name)) {}

ScopedDocument::ScopedDocument() {
    mDoc = kx::ed::AddDocument(HandOver(), "services.dxf");
}

ScopedDocument::ScopedDocument(const fs::path& file) : Drawing(OrEmpty(ReadDrawing(file))) {
    mDoc = kx::ed::AddDocument(HandOver(), file);
}

ScopedDocument::~ScopedDocument() {
    // The scripted answers are global to the editor; any left unread would otherwise answer the
    // prompts of the next document.
    kx::ed::SetInputSource(nullptr);
    kx::ed::CloseDocument(mDoc);
}

ScopedProject::ScopedProject() {
    std::wstring msg;
    EXPECT_TRUE(kx::suite::OpenProject(ScratchDir() / "project", msg)) << kx::ToUtf8(msg);
    mStore = kx::suite::ProjectStore::Current();
}

ScopedProject::~ScopedProject() {
    kx::suite::CloseProject();
}

// An empty section means a type without one: the flag given to AddComponent is false and
// SetSection is not called. EXPECT is used throughout because ASSERT cannot be used in a function
// that returns a value.
int ScopedProject::AddType(int code, const std::wstring& name,
                           const std::vector<kx::suite::SectionVertex>& section,
                           const std::vector<std::pair<std::wstring, std::wstring>>& params) const {
    const int id = mStore->AddComponent({0, mStore->CurrentFloor(), code, name, !section.empty()});
    EXPECT_GT(id, 0);
    if (!section.empty()) {
        EXPECT_TRUE(mStore->SetSection(id, section));
    }
    for (const auto& [key, value] : params) {
        EXPECT_TRUE(mStore->SetAttribute(id, 0, key, value));
    }
    return id;
}

std::vector<int> RegisterFloors(std::initializer_list<const wchar_t*> names) {
    CProject_FloorRegister floors;
    CStringArray up, down;
    // All names go into the upward list in the order given; the downward list stays empty, so
    // downIds is not read.
    for (const wchar_t* name : names)
        up.Add(name);
    CUIntArray upIds, downIds;
    if (!floors.Reg_FloorLcmc(up, down, upIds, downIds) || !floors.FinishRegFloorInfo())
        Fail("the floors could not be registered");
    std::vector<int> ids;
    for (INT_PTR i = 0; i < upIds.GetSize(); ++i)
        ids.push_back(static_cast<int>(upIds[i]));
    return ids;
}

std::vector<kx::suite::SectionVertex> RectSection(double w, double h) {
    // Counter-clockwise from the lower left corner: 200 by 400 gives (-100,-200), (100,-200),
    // (100,200), (-100,200).
    return {{-w / 2, -h / 2, 0, 0}, {w / 2, -h / 2, 0, 0}, {w / 2, h / 2, 0, 0}, {-w / 2, h / 2, 0, 0}};
}

// --------------------------------------------------------------- reading back

std::unique_ptr<AcDbDatabase> ReadDrawing(const fs::path& file) {
    AcDbDatabase* raw = nullptr;
    std::wstring message;
    const Acad::ErrorStatus es = kx::dxf::ReadDxf(file, raw, message);
    // Owned before the status is checked, so a database handed back along with an error is freed
    // as well.
    std::unique_ptr<AcDbDatabase> db(raw);
    if (es != Acad::eOk || !db) {
        Fail("reading " + file.string() + ": " + Status(es) + " " + kx::ToUtf8(message));
        return nullptr;
    }
    return db;
}

std::unique_ptr<AcDbDatabase> SaveAndReopen(const AcDbDatabase& db, const fs::path& file) {
    std::wstring message;
    if (const Acad::ErrorStatus es = kx::dxf::WriteDxf(db, file, message); es != Acad::eOk) {
        Fail("saving " + file.string() + ": " + Status(es) + " " + kx::ToUtf8(message));
        return nullptr;
    }
    return ReadDrawing(file);
}

namespace {

// The value line that follows a group code line, replaced; false when missing.
bool ReplaceValue(std::string& bytes, const std::string& from, const std::string& to) {
    // Matches a whole line between two line feeds, so the text inside a longer value is not hit.
    // Only the first match is replaced, and at + 1 keeps the line feed in front of it.
    const std::size_t at = bytes.find("\n" + from + "\n");
    if (at == std::string::npos)
        return false;
    bytes.replace(at + 1, from.size(), to);
    return true;
}

bool Utf8ToGbk(const std::string& utf8, std::string& gbk) {
    const iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // GBK never takes more bytes than UTF-8 for the same text.
    gbk.assign(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    char* out = gbk.data();
    std::size_t inLeft = utf8.size(), outLeft = gbk.size();
    // A character that GBK lacks makes iconv return -1, so the conversion fails rather than
    // dropping it.
    const bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    // outLeft is the unused tail: 板厚150 is 9 bytes in UTF-8 and 7 in GBK, so 2 are cut off.
    gbk.resize(gbk.size() - outLeft);
    return ok;
}

} // namespace

TemporaryProject::TemporaryProject() {
    std::error_code ec;
    mFolder = fs::temp_directory_path(ec) / ("kx-project-" + std::to_string(std::random_device()()));
    std::wstring message;
    // OpenProject is not tried when there is no temporary folder. mOpen then stays false, and the
    // destructor closes no project that this object did not open.
    mOpen = !ec && kx::suite::OpenProject(mFolder / "project", message);
}

TemporaryProject::~TemporaryProject() {
    // The project is closed before its folder is removed, while its files are still there.
    if (mOpen)
        kx::suite::CloseProject();
    std::error_code ec;
    fs::remove_all(mFolder, ec);
}

bool WriteGenerated(const fs::path& dxf, const std::function<bool(Drawing&)>& draw, bool gbk) {
    // Declared before the drawing, so the drawing is destroyed first and its project is still open
    // at that point.
    TemporaryProject project;
    if (!project.ok())
        return false;
    ScopedDrawing drawing;
    // Checked from left to right: ok() catches refused calls that draw ignored, and nothing is
    // saved unless both hold.
    return draw(drawing) && drawing.ok() && (gbk ? SaveGbk(*drawing.db(), dxf) : drawing.Save(dxf));
}

bool SaveGbk(const AcDbDatabase& db, const fs::path& file) {
    // The UTF-8 form goes to a file beside the target and is removed once read. The target itself
    // is written last, so a failed conversion leaves it untouched.
    const fs::path utf8 = fs::path(file).concat(".utf8");
    std::wstring message;
    if (const Acad::ErrorStatus es = kx::dxf::WriteDxf(db, utf8, message); es != Acad::eOk) {
        Fail("saving " + utf8.string() + ": " + Status(es) + " " + kx::ToUtf8(message));
        return false;
    }
    std::string bytes = ReadFile(utf8);
    std::error_code ec;
    fs::remove(utf8, ec);
    std::string gbk;
    // The version must go down together with the code page: DXF from AC1021 on is read as UTF-8,
    // and only older files follow the code page named in the header.
    if (!ReplaceValue(bytes, "AC1032", "AC1018") || !ReplaceValue(bytes, "ANSI_1252", "ANSI_936") ||
        !Utf8ToGbk(bytes, gbk)) {
        Fail("writing " + file.string() + " in GBK");
        return false;
    }
    WriteFile(file, gbk);
    return true;
}

std::vector<AcDbObjectId> ModelSpaceIds(const AcDbDatabase* db) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    // A null database gives an empty list, which lets Drawing::ModelSpaceIds work on a drawing
    // that could not be read.
    if (!db || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return ids;
    for (const AcDbObjectId& id : ms->entityIds())
        if (!id.isErased())
            ids.push_back(id);
    // The ids are copied out and the block closed before returning, so callers may open or erase
    // entities while they walk the list.
    ms->close();
    return ids;
}

// Unlike Drawing::Add it sets no defaults and no layer, so the entity keeps the properties it was
// built with.
AcDbObjectId AddToModelSpace(AcDbDatabase& db, AcDbEntity* ent, AcDbObjectId owner) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, owner.isNull() ? db.modelSpaceId() : owner, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    if (!space)
        return id;
    EXPECT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    space->close();
    return id;
}

// ------------------------------------------------------------------- answers

void Script(std::vector<std::wstring> lines) {
    kx::ed::SetInputSource(kx::ed::MakeScriptSource(std::move(lines)));
}

std::wstring Handles(std::initializer_list<AcDbObjectId> ids) {
    // The explicit vector selects the other overload; passing ids on as they are would call this
    // one again.
    return Handles(std::vector<AcDbObjectId>(ids));
}

// Entities with handles 2A and 2B give "handle 2A,2B"; an empty list gives the word and its space
// alone.
std::wstring Handles(const std::vector<AcDbObjectId>& ids) {
    std::wstring s = L"handle ";
    bool first = true;
    for (const AcDbObjectId& id : ids) {
        if (!first)
            s += L',';
        s += id.handle().text();
        first = false;
    }
    return s;
}

EchoPrompts::EchoPrompts() {
    kx::ed::SetEchoScript(true);
}

EchoPrompts::~EchoPrompts() {
    kx::ed::SetEchoScript(false);
}

} // namespace kxtest
