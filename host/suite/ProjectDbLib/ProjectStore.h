#pragma once
// The project store: one SQLite file in the project folder holding the
// floors, the component catalogue (categories, component types with their
// sections, attributes, edge kinds and room finishes), the layer registry and
// the project's flags (current floor and component, run mode, ...). The
// floor drawings are DXF files beside it, one per floor.
//
// The schema is created and upgraded by numbered migrations (PRAGMA
// user_version). A file written by a newer schema, or one that is no
// database, is refused and left as it is.
//
// Every statement is a fixed text with bound parameters: names typed by users
// or read from drawings are stored and found exactly as they are (quotes,
// '%' and '_' included) and never change what a statement does.
//
// Transactions nest: the outermost is an SQLite transaction, inner ones are
// savepoints. A StoreTransaction that ends without Commit() rolls back.
// Public calls do not throw; they return false (or 0, or an empty value) and
// leave the reason in LastError().

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IKxGuardParticipant;

namespace kx::suite {

namespace sql {
class Connection;
}

// The texts of the fields of a floor row, as the floor data sets name them.
namespace floor_field {
inline constexpr const wchar_t* id = L"id";
inline constexpr const wchar_t* lcmc = L"lcmc";     // name
inline constexpr const wchar_t* ldmbg = L"ldmbg";   // bottom elevation, mm
inline constexpr const wchar_t* cg = L"cg";         // storey height, mm
inline constexpr const wchar_t* cs = L"cs";         // number of equal storeys
inline constexpr const wchar_t* showid = L"showid"; // display order
inline constexpr const wchar_t* grade = L"grade";   // concrete grade text
} // namespace floor_field

struct FloorRow {
    int id = 0;
    std::wstring name;
    double bottomMm = 0.0;
    double heightMm = 3000.0;
    int count = 1;
    int order = 0;
    std::wstring grade;
};

struct ComponentRow {
    int id = 0;
    int floorId = 0;
    int code = 0;
    std::wstring name;
    bool vectorMode = false;
};

// One vertex of a section outline, relative to the insertion point.
struct SectionVertex {
    double x = 0.0, y = 0.0, z = 0.0;
    double bulge = 0.0;
};

// A round section as the column types hold it: two points with the bulges 1
// and -1 (as drawn, twice the same half circle), which stands for the circle
// through both points. True, with the circle's centre and radius, for such a
// section.
bool IsRoundSection(const std::vector<SectionVertex>& section, double& cx, double& cy, double& radius);

struct AttributeRow {
    int type = 0;
    std::wstring name;
    std::wstring value;
};

// The finishes of a room; 0 means none.
struct RoomFinishes {
    int wallConcrete = 0;
    int wallBrick = 0;
    int wallOther = 0;
    int floorFinish = 0;
    int ceiling = 0;
    int dado = 0;
    int skirting = 0;
};

struct CategoryEntry {
    std::wstring name;
    int code = 0;
};

struct Category {
    std::wstring name;
    std::vector<CategoryEntry> entries;
};

struct LayerRow {
    std::wstring name;
    int kind = 0;
};

// Keys of the project flags that the suite's libraries keep.
namespace project_key {
inline constexpr const wchar_t* currentFloor = L"CurFloorID";
inline constexpr const wchar_t* currentComponent = L"CurComID";
inline constexpr const wchar_t* runMode = L"RunMode";
inline constexpr const wchar_t* baseFloor = L"BaseFloorID";
inline constexpr const wchar_t* hasAxis = L"HasAxis";
inline constexpr const wchar_t* firstAxisFloor = L"FirstAxisFloorID";
} // namespace project_key

class ProjectStore {
public:
    static constexpr const char* kStoreFileName = "project.kxdb";
    static constexpr const wchar_t* kPickLayerIni = L"CADPickLayer.ini";
    static constexpr const wchar_t* kPublicIni = L"PublicGJ.ini";
    // The schema version this build writes.
    static int SchemaVersion();

    // Opens the store of a project folder, creating the folder, the store
    // (with one floor) and the two empty INI files when they are missing.
    // Null with the reason when the folder or the store cannot be used (of
    // the folder: the caller's sentence names it).
    static std::shared_ptr<ProjectStore> Open(const std::filesystem::path& folder, std::wstring& message);

    ~ProjectStore();
    ProjectStore(const ProjectStore&) = delete;
    ProjectStore& operator=(const ProjectStore&) = delete;

    const std::filesystem::path& Folder() const { return mFolder; }
    std::filesystem::path StorePath() const { return mFolder / kStoreFileName; }
    // The DXF file of a floor's drawing ("floor_<id>.dxf"): named by id, so
    // that no floor name ever becomes part of a path.
    std::filesystem::path FloorDrawingPath(int floorId) const;
    const std::wstring& LastError() const { return mLastError; }

    // Transactions. Begin() returns the new depth (1 for the outermost), or
    // 0 on failure. Commit() and Rollback() end the innermost level.
    int Begin();
    bool Commit();
    bool Rollback();
    int Depth() const { return mDepth; }
    // Rolls back every level above `depth`.
    void RollbackTo(int depth);

    // Floors.
    std::vector<FloorRow> Floors() const;            // by display order, then id
    std::vector<FloorRow> FloorsByElevation() const; // by bottom, then display order, then id
    std::optional<FloorRow> Floor(int id) const;
    std::optional<FloorRow> FloorByName(const std::wstring& name) const;
    // Adds a floor; a zero order places it after the others. Returns its id, or 0.
    int AddFloor(const FloorRow& row);
    bool UpdateFloor(const FloorRow& row);
    // Deletes the floor with its component types; the last floor cannot go.
    bool DeleteFloor(int id);
    bool SetFloorGrade(int floorId, int kind, const std::wstring& grade);
    std::optional<std::wstring> FloorGrade(int floorId, int kind) const;

    // Component types.
    int AddComponent(const ComponentRow& row); // id, or 0 (a duplicate name of the code on the floor fails)
    std::optional<ComponentRow> Component(int id) const;
    std::optional<ComponentRow> FindComponent(int floorId, int code, const std::wstring& name) const;
    // The types of a floor with one code (code 0: every code), in id order.
    std::vector<ComponentRow> Components(int floorId, int code) const;
    bool DeleteComponent(int id);
    bool SetVectorMode(int id, bool vectorMode);
    bool SetAttribute(int componentId, int type, const std::wstring& name, const std::wstring& value);
    std::optional<std::wstring> Attribute(int componentId, int type, const std::wstring& name) const;
    // The attribute of that name of any type (the lowest type first).
    std::optional<std::wstring> Attribute(int componentId, const std::wstring& name) const;
    std::vector<AttributeRow> Attributes(int componentId) const;
    bool SetSection(int componentId, const std::vector<SectionVertex>& outline);
    std::vector<SectionVertex> Section(int componentId) const;
    bool SetEdgeKinds(int componentId, const std::vector<int>& kinds);
    std::vector<int> EdgeKinds(int componentId) const;
    bool SetRoomFinishes(int roomId, const RoomFinishes& finishes);
    std::optional<RoomFinishes> RoomFinishesOf(int roomId) const;

    // Component categories, in their order. The revision changes with every
    // SetCategories, so that readers that keep a copy know when to read again.
    std::vector<Category> Categories() const;
    bool SetCategories(const std::vector<Category>& categories);
    std::uint64_t CategoryRevision() const { return mCategoryRevision; }
    // A number no other store opened in this process has.
    std::uint64_t Serial() const { return mSerial; }

    // The layer registry: names compare without regard to Latin case.
    bool RegisterLayer(const std::wstring& name, int kind = 0);
    bool UnregisterLayer(const std::wstring& name);
    bool IsLayerRegistered(const std::wstring& name) const;
    std::vector<LayerRow> Layers() const;

    // Project flags.
    std::optional<std::wstring> Value(const std::wstring& key) const;
    bool SetValue(const std::wstring& key, const std::wstring& value);
    int IntValue(const std::wstring& key, int fallback = 0) const;
    bool SetIntValue(const std::wstring& key, int value);
    // The current floor: the stored one when it still exists, else the
    // first floor in display order.
    int CurrentFloor() const;
    bool SetCurrentFloor(int floorId);

    // For the data sets of the floor table and for tests: the connection.
    sql::Connection& Connection() const { return *mDb; }

    // The store the suite's libraries work on (the project the shell
    // opened); null when no project is open.
    static std::shared_ptr<ProjectStore> Current();
    static void SetCurrent(std::shared_ptr<ProjectStore> store);

private:
    ProjectStore(std::filesystem::path folder, std::unique_ptr<sql::Connection> db);
    void Migrate(bool created);
    void WriteCategories(const std::vector<Category>& categories);
    template <class F>
    auto Guarded(F&& f, decltype(f()) fallback) const -> decltype(f());
    // Runs body as one change (a transaction or a savepoint).
    template <class F>
    bool Atomic(F&& body);

    std::filesystem::path mFolder;
    std::unique_ptr<sql::Connection> mDb;
    int mDepth = 0;
    mutable std::wstring mLastError;
    std::unique_ptr<IKxGuardParticipant> mGuard;
    std::uint64_t mSerial = 0;
    std::uint64_t mCategoryRevision = 0;
};

// A transaction scope on a store: Begin() at construction; Commit() ends it
// and keeps its changes; a scope that ends without Commit() (an early return,
// an exception, a failed step) rolls its changes back. Inner scopes are
// savepoints: their commit keeps their changes only if the outer scopes
// commit too.
class StoreTransaction {
public:
    explicit StoreTransaction(std::shared_ptr<ProjectStore> store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    bool IsOpen() const { return mDepth > 0; }
    bool Commit();
    void Rollback();

private:
    std::shared_ptr<ProjectStore> mStore;
    int mDepth = 0;
};

// Opens (creating when missing) the project in `folder` and makes it the
// current project of the process. False with a message when it cannot.
bool OpenProject(const std::filesystem::path& folder, std::wstring& message);
// Closes the current project (open transactions roll back).
void CloseProject();

} // namespace kx::suite
