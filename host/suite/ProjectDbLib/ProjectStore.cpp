#include "ProjectStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include "SqliteDb.h"
#include "base/PathText.h"
#include "base/SystemError.h"
#include "base/Utf.h"
#include "suite/BaseClassLib/KXTryCatch.h"

namespace kx::suite {
namespace {

using sql::Statement;

// The schema, one step per version. A step never changes once released;
// later versions add steps.
struct Migration {
    int version;
    const char* sql;
};

constexpr Migration kMigrations[] = {
    {1, R"SQL(
CREATE TABLE project_info (
    key TEXT PRIMARY KEY NOT NULL,
    value TEXT NOT NULL
);
CREATE TABLE floor (
    id INTEGER PRIMARY KEY,
    lcmc TEXT NOT NULL,
    ldmbg REAL NOT NULL DEFAULT 0,
    cg REAL NOT NULL DEFAULT 3000,
    cs INTEGER NOT NULL DEFAULT 1,
    showid INTEGER NOT NULL DEFAULT 0,
    grade TEXT NOT NULL DEFAULT ''
);
CREATE TABLE floor_grade (
    floor_id INTEGER NOT NULL REFERENCES floor(id) ON DELETE CASCADE,
    kind INTEGER NOT NULL,
    grade TEXT NOT NULL,
    PRIMARY KEY (floor_id, kind)
);
CREATE TABLE component (
    id INTEGER PRIMARY KEY,
    floor_id INTEGER NOT NULL REFERENCES floor(id) ON DELETE CASCADE,
    code INTEGER NOT NULL,
    name TEXT NOT NULL,
    vector_mode INTEGER NOT NULL DEFAULT 0,
    UNIQUE (floor_id, code, name)
);
CREATE TABLE component_attr (
    component_id INTEGER NOT NULL REFERENCES component(id) ON DELETE CASCADE,
    parm_type INTEGER NOT NULL,
    name TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (component_id, parm_type, name)
);
CREATE TABLE component_section (
    component_id INTEGER NOT NULL REFERENCES component(id) ON DELETE CASCADE,
    seq INTEGER NOT NULL,
    x REAL NOT NULL, y REAL NOT NULL, z REAL NOT NULL, bulge REAL NOT NULL,
    PRIMARY KEY (component_id, seq)
);
CREATE TABLE component_edge (
    component_id INTEGER NOT NULL REFERENCES component(id) ON DELETE CASCADE,
    seq INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    PRIMARY KEY (component_id, seq)
);
CREATE TABLE room_finish (
    room_id INTEGER PRIMARY KEY REFERENCES component(id) ON DELETE CASCADE,
    wall_concrete INTEGER NOT NULL, wall_brick INTEGER NOT NULL, wall_other INTEGER NOT NULL,
    floor_finish INTEGER NOT NULL, ceiling INTEGER NOT NULL, dado INTEGER NOT NULL,
    skirting INTEGER NOT NULL
);
CREATE TABLE category (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    seq INTEGER NOT NULL
);
CREATE TABLE category_entry (
    category_id INTEGER NOT NULL REFERENCES category(id) ON DELETE CASCADE,
    seq INTEGER NOT NULL,
    name TEXT NOT NULL,
    code INTEGER NOT NULL,
    PRIMARY KEY (category_id, seq)
);
CREATE TABLE layer (
    name TEXT PRIMARY KEY NOT NULL COLLATE NOCASE,
    kind INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX component_by_floor_code ON component (floor_id, code);
)SQL"},
};

// The catalogue a new project starts with.
const std::vector<Category>& DefaultCategories() {
    static const std::vector<Category> categories = {
        {L"梁",
         {{L"框架梁", 101},
          {L"次梁", 102},
          {L"基础主梁", 104},
          {L"基础连梁", 107},
          {L"连梁", 111},
          {L"地框梁", 113}}},
        {L"柱", {{L"砼柱", 201}, {L"构造柱", 202}, {L"暗柱", 203}, {L"砖柱", 204}}},
        {L"墙",
         {{L"0墙", 301},
          {L"砼外墙", 302},
          {L"砼内墙", 303},
          {L"砖外墙", 304},
          {L"砖内墙", 305},
          {L"填充墙", 306},
          {L"间壁墙", 307},
          {L"电梯井墙", 308},
          {L"幕墙", 309}}},
        {L"板", {{L"现浇板", 401}}},
        {L"基础", {{L"独立基础", 503}, {L"承台", 504}, {L"柱墩", 512}}},
        {L"门窗洞", {{L"门", 601}, {L"窗", 602}, {L"墙洞", 603}}},
        {L"房间装修",
         {{L"房间", 701}, {L"楼地面", 702}, {L"踢脚", 703}, {L"墙面", 704}, {L"墙裙", 706}, {L"天棚", 710}}},
        {L"阳台雨篷", {{L"阳台", 801}, {L"雨篷", 802}}},
    };
    return categories;
}

std::wstring Wide(const char* text) {
    return kx::FromUtf8(text ? text : "");
}

// What the user is told of a failure inside the store.
std::wstring ReasonOf(const std::exception& e) {
    const auto* store = dynamic_cast<const sql::StoreError*>(&e);
    return store ? store->Reason() : Wide(e.what());
}

FloorRow ReadFloor(const Statement& st) {
    FloorRow r;
    r.id = static_cast<int>(st.Int(0));
    r.name = st.Text(1);
    r.bottomMm = st.Real(2);
    r.heightMm = st.Real(3);
    r.count = static_cast<int>(st.Int(4));
    r.order = static_cast<int>(st.Int(5));
    r.grade = st.Text(6);
    return r;
}

ComponentRow ReadComponent(const Statement& st) {
    ComponentRow r;
    r.id = static_cast<int>(st.Int(0));
    r.floorId = static_cast<int>(st.Int(1));
    r.code = static_cast<int>(st.Int(2));
    r.name = st.Text(3);
    r.vectorMode = st.Int(4) != 0;
    return r;
}

constexpr const char* kFloorColumns = "SELECT id, lcmc, ldmbg, cg, cs, showid, grade FROM floor ";
constexpr const char* kComponentColumns = "SELECT id, floor_id, code, name, vector_mode FROM component ";

std::shared_ptr<ProjectStore>& CurrentSlot() {
    static std::shared_ptr<ProjectStore> current;
    return current;
}

// Creates an empty file unless one is there already.
bool CreateEmptyFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST;
}

// Rolls back a store's open transactions when a guarded command is
// abandoned by a fault (its scopes were never destroyed).
class StoreGuardParticipant : public IKxGuardParticipant {
public:
    explicit StoreGuardParticipant(ProjectStore* store) : mStore(store) {}
    std::size_t GuardMark() override { return static_cast<std::size_t>(mStore->Depth()); }
    void GuardAbandon(std::size_t mark) override { mStore->RollbackTo(static_cast<int>(mark)); }

private:
    ProjectStore* mStore;
};

} // namespace

bool IsRoundSection(const std::vector<SectionVertex>& section, double& cx, double& cy, double& radius) {
    if (section.size() != 2)
        return false;
    const SectionVertex &a = section[0], &b = section[1];
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    if (!(d > 0) || !std::isfinite(d) || std::fabs(a.bulge - 1) > 1e-9 || std::fabs(b.bulge + 1) > 1e-9)
        return false;
    cx = (a.x + b.x) / 2;
    cy = (a.y + b.y) / 2;
    radius = d / 2;
    return true;
}

template <class F>
auto ProjectStore::Guarded(F&& f, decltype(f()) fallback) const -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        mLastError = Wide(e.what());
        return fallback;
    }
}

int ProjectStore::SchemaVersion() {
    return kMigrations[std::size(kMigrations) - 1].version;
}

ProjectStore::ProjectStore(std::filesystem::path folder, std::unique_ptr<sql::Connection> db)
    : mFolder(std::move(folder)), mDb(std::move(db)), mGuard(std::make_unique<StoreGuardParticipant>(this)) {
    static std::uint64_t serial = 0;
    mSerial = ++serial;
    CKXTryCatch::Instance()->AddParticipant(mGuard.get());
}

ProjectStore::~ProjectStore() {
    CKXTryCatch::Instance()->RemoveParticipant(mGuard.get());
    RollbackTo(0);
}

template <class F>
bool ProjectStore::Atomic(F&& body) {
    if (Begin() == 0)
        return false;
    try {
        body();
    } catch (const std::exception& e) {
        mLastError = Wide(e.what());
        Rollback();
        return false;
    }
    return Commit();
}

std::shared_ptr<ProjectStore> ProjectStore::Open(const std::filesystem::path& given, std::wstring& message) {
    message.clear();
    if (given.empty()) {
        message = L"没有给出工程文件夹。";
        return nullptr;
    }
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(given, ec).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        message = L"不是文件夹";
        return nullptr;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        message = L"不能建立这个文件夹：" + kx::SystemErrorText(ec.value());
        return nullptr;
    }
    const std::filesystem::path file = folder / kStoreFileName;
    const bool created = !std::filesystem::exists(file, ec);
    std::unique_ptr<sql::Connection> db;
    try {
        db = std::make_unique<sql::Connection>(file, created);
    } catch (const std::exception& e) {
        message = L"不能打开其中的 " + kx::PathText(file.filename()) + L"：" + ReasonOf(e);
        return nullptr;
    }
    std::shared_ptr<ProjectStore> store(new ProjectStore(folder, std::move(db)));
    try {
        store->Migrate(created);
    } catch (const std::exception& e) {
        message = L"其中的 " + kx::PathText(file.filename()) + L" 不能使用：" + ReasonOf(e);
        store.reset();
        if (created)
            std::filesystem::remove(file, ec);
        return nullptr;
    }
    if (created) {
        for (const wchar_t* ini : {kPickLayerIni, kPublicIni})
            if (!CreateEmptyFile(folder / kx::PathFromText(ini))) {
                message = L"不能建立其中的 " + std::wstring(ini);
                return nullptr;
            }
    }
    return store;
}

void ProjectStore::Migrate(bool created) {
    int version = 0;
    {
        Statement st = mDb->Prepare("PRAGMA user_version");
        if (st.Step())
            version = static_cast<int>(st.Int(0));
    }
    if (version > SchemaVersion())
        throw sql::StoreError(kx::ToUtf8(L"它由较新的版本写成（结构版本 ") + std::to_string(version) +
                              kx::ToUtf8(L"）"));
    if (version == 0 && !created) {
        // An existing file without our schema: only an empty database may be
        // taken over; anything else belongs to someone else.
        Statement st = mDb->Prepare("SELECT count(*) FROM sqlite_master");
        if (st.Step() && st.Int(0) != 0)
            throw sql::StoreError(kx::ToUtf8(L"这不是工程数据库"));
    }
    for (const Migration& m : kMigrations) {
        if (m.version <= version)
            continue;
        mDb->Execute("BEGIN IMMEDIATE");
        try {
            mDb->Execute(m.sql);
            if (m.version == 1) {
                // A new project starts with one floor and the default catalogue.
                mDb->Prepare(
                       "INSERT INTO floor (id, lcmc, ldmbg, cg, cs, showid) VALUES (1, ?1, 0, 3000, 1, 1)")
                    .Bind(1, L"1")
                    .Run();
                Statement info = mDb->Prepare("INSERT INTO project_info (key, value) VALUES (?1, ?2)");
                for (const auto& [key, value] :
                     {std::pair{project_key::currentFloor, L"1"}, std::pair{project_key::baseFloor, L"1"},
                      std::pair{project_key::runMode, L"0"}}) {
                    info.Bind(1, key).Bind(2, value).Run();
                    info.Reset();
                }
                WriteCategories(DefaultCategories());
            }
            const std::string pragma = "PRAGMA user_version = " + std::to_string(m.version);
            mDb->Execute(pragma.c_str());
            mDb->Execute("COMMIT");
        } catch (...) {
            mDb->Execute("ROLLBACK");
            throw;
        }
    }
}

std::filesystem::path ProjectStore::FloorDrawingPath(int floorId) const {
    return mFolder / ("floor_" + std::to_string(floorId) + ".dxf");
}

// ---- transactions -------------------------------------------------------

int ProjectStore::Begin() {
    return Guarded(
        [&] {
            mDb->Execute(mDepth == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT kx_level");
            return ++mDepth;
        },
        0);
}

bool ProjectStore::Commit() {
    if (mDepth == 0) {
        mLastError = L"没有打开的事务";
        return false;
    }
    const bool ok = Guarded(
        [&] {
            mDb->Execute(mDepth == 1 ? "COMMIT" : "RELEASE kx_level");
            --mDepth;
            return true;
        },
        false);
    if (!ok) {
        // A failed commit leaves nothing half done: the level goes back.
        Rollback();
    }
    return ok;
}

bool ProjectStore::Rollback() {
    if (mDepth == 0)
        return false;
    const bool ok = Guarded(
        [&] {
            if (mDepth == 1)
                mDb->Execute("ROLLBACK");
            else
                mDb->Execute("ROLLBACK TO kx_level; RELEASE kx_level");
            return true;
        },
        false);
    --mDepth;
    if (!ok && mDepth == 0) {
        // SQLite may already have ended the transaction itself.
        try {
            mDb->Execute("ROLLBACK");
        } catch (...) {
        }
    }
    return ok;
}

void ProjectStore::RollbackTo(int depth) {
    while (mDepth > std::max(depth, 0))
        Rollback();
}

StoreTransaction::StoreTransaction(std::shared_ptr<ProjectStore> store) : mStore(std::move(store)) {
    if (mStore)
        mDepth = mStore->Begin();
}

StoreTransaction::~StoreTransaction() {
    Rollback();
}

bool StoreTransaction::Commit() {
    if (!mStore || mDepth == 0 || mStore->Depth() != mDepth)
        return false;
    mDepth = 0;
    return mStore->Commit();
}

void StoreTransaction::Rollback() {
    if (mStore && mDepth > 0 && mStore->Depth() >= mDepth)
        mStore->RollbackTo(mDepth - 1);
    mDepth = 0;
}

// ---- floors ---------------------------------------------------------------

std::vector<FloorRow> ProjectStore::Floors() const {
    return Guarded(
        [&] {
            std::vector<FloorRow> rows;
            Statement st = mDb->Prepare((std::string(kFloorColumns) + "ORDER BY showid, id").c_str());
            while (st.Step())
                rows.push_back(ReadFloor(st));
            return rows;
        },
        {});
}

std::vector<FloorRow> ProjectStore::FloorsByElevation() const {
    return Guarded(
        [&] {
            std::vector<FloorRow> rows;
            Statement st = mDb->Prepare((std::string(kFloorColumns) + "ORDER BY ldmbg, showid, id").c_str());
            while (st.Step())
                rows.push_back(ReadFloor(st));
            return rows;
        },
        {});
}

std::optional<FloorRow> ProjectStore::Floor(int id) const {
    return Guarded(
        [&]() -> std::optional<FloorRow> {
            Statement st = mDb->Prepare((std::string(kFloorColumns) + "WHERE id = ?1").c_str());
            st.Bind(1, id);
            if (st.Step())
                return ReadFloor(st);
            return std::nullopt;
        },
        std::nullopt);
}

std::optional<FloorRow> ProjectStore::FloorByName(const std::wstring& name) const {
    return Guarded(
        [&]() -> std::optional<FloorRow> {
            Statement st = mDb->Prepare((std::string(kFloorColumns) + "WHERE lcmc = ?1 ORDER BY id").c_str());
            st.Bind(1, name);
            if (st.Step())
                return ReadFloor(st);
            return std::nullopt;
        },
        std::nullopt);
}

int ProjectStore::AddFloor(const FloorRow& row) {
    return Guarded(
        [&] {
            int order = row.order;
            if (order == 0) {
                Statement st = mDb->Prepare("SELECT coalesce(max(showid), 0) + 1 FROM floor");
                st.Step();
                order = static_cast<int>(st.Int(0));
            }
            Statement st = mDb->Prepare("INSERT INTO floor (id, lcmc, ldmbg, cg, cs, showid, grade) VALUES "
                                        "(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
            if (row.id > 0)
                st.Bind(1, row.id);
            else
                st.BindNull(1);
            st.Bind(2, row.name)
                .Bind(3, row.bottomMm)
                .Bind(4, row.heightMm)
                .Bind(5, row.count)
                .Bind(6, order);
            st.Bind(7, row.grade).Run();
            return static_cast<int>(mDb->LastInsertId());
        },
        0);
}

bool ProjectStore::UpdateFloor(const FloorRow& row) {
    return Guarded(
        [&] {
            Statement st = mDb->Prepare("UPDATE floor SET lcmc = ?2, ldmbg = ?3, cg = ?4, cs = ?5, showid = "
                                        "?6, grade = ?7 WHERE id = ?1");
            st.Bind(1, row.id)
                .Bind(2, row.name)
                .Bind(3, row.bottomMm)
                .Bind(4, row.heightMm)
                .Bind(5, row.count);
            st.Bind(6, row.order).Bind(7, row.grade).Run();
            if (mDb->Changes() == 0)
                throw sql::StoreError(kx::ToUtf8(L"没有编号为 ") + std::to_string(row.id) +
                                      kx::ToUtf8(L" 的楼层"));
            return true;
        },
        false);
}

bool ProjectStore::DeleteFloor(int id) {
    return Guarded(
        [&] {
            Statement count = mDb->Prepare("SELECT count(*) FROM floor");
            count.Step();
            if (count.Int(0) <= 1)
                throw sql::StoreError(kx::ToUtf8(L"不能删除最后一个楼层"));
            Statement st = mDb->Prepare("DELETE FROM floor WHERE id = ?1");
            st.Bind(1, id).Run();
            if (mDb->Changes() == 0)
                throw sql::StoreError(kx::ToUtf8(L"没有编号为 ") + std::to_string(id) +
                                      kx::ToUtf8(L" 的楼层"));
            return true;
        },
        false);
}

bool ProjectStore::SetFloorGrade(int floorId, int kind, const std::wstring& grade) {
    return Guarded(
        [&] {
            Statement st = mDb->Prepare("INSERT INTO floor_grade (floor_id, kind, grade) VALUES (?1, ?2, ?3) "
                                        "ON CONFLICT (floor_id, kind) DO UPDATE SET grade = excluded.grade");
            st.Bind(1, floorId).Bind(2, kind).Bind(3, grade).Run();
            return true;
        },
        false);
}

std::optional<std::wstring> ProjectStore::FloorGrade(int floorId, int kind) const {
    return Guarded(
        [&]() -> std::optional<std::wstring> {
            Statement st = mDb->Prepare("SELECT grade FROM floor_grade WHERE floor_id = ?1 AND kind = ?2");
            st.Bind(1, floorId).Bind(2, kind);
            if (st.Step())
                return st.Text(0);
            return std::nullopt;
        },
        std::nullopt);
}

// ---- components -----------------------------------------------------------

int ProjectStore::AddComponent(const ComponentRow& row) {
    return Guarded(
        [&] {
            Statement st = mDb->Prepare(
                "INSERT INTO component (floor_id, code, name, vector_mode) VALUES (?1, ?2, ?3, ?4)");
            st.Bind(1, row.floorId).Bind(2, row.code).Bind(3, row.name).Bind(4, row.vectorMode ? 1 : 0).Run();
            return static_cast<int>(mDb->LastInsertId());
        },
        0);
}

std::optional<ComponentRow> ProjectStore::Component(int id) const {
    return Guarded(
        [&]() -> std::optional<ComponentRow> {
            Statement st = mDb->Prepare((std::string(kComponentColumns) + "WHERE id = ?1").c_str());
            st.Bind(1, id);
            if (st.Step())
                return ReadComponent(st);
            return std::nullopt;
        },
        std::nullopt);
}

std::optional<ComponentRow> ProjectStore::FindComponent(int floorId, int code,
                                                        const std::wstring& name) const {
    return Guarded(
        [&]() -> std::optional<ComponentRow> {
            Statement st = mDb->Prepare(
                (std::string(kComponentColumns) + "WHERE floor_id = ?1 AND code = ?2 AND name = ?3").c_str());
            st.Bind(1, floorId).Bind(2, code).Bind(3, name);
            if (st.Step())
                return ReadComponent(st);
            return std::nullopt;
        },
        std::nullopt);
}

std::vector<ComponentRow> ProjectStore::Components(int floorId, int code) const {
    return Guarded(
        [&] {
            std::vector<ComponentRow> rows;
            Statement st = mDb->Prepare(
                (std::string(kComponentColumns) + "WHERE floor_id = ?1 AND (?2 = 0 OR code = ?2) ORDER BY id")
                    .c_str());
            st.Bind(1, floorId).Bind(2, code);
            while (st.Step())
                rows.push_back(ReadComponent(st));
            return rows;
        },
        {});
}

bool ProjectStore::DeleteComponent(int id) {
    return Guarded(
        [&] {
            mDb->Prepare("DELETE FROM component WHERE id = ?1").Bind(1, id).Run();
            return mDb->Changes() > 0;
        },
        false);
}

bool ProjectStore::SetVectorMode(int id, bool vectorMode) {
    return Guarded(
        [&] {
            mDb->Prepare("UPDATE component SET vector_mode = ?2 WHERE id = ?1")
                .Bind(1, id)
                .Bind(2, vectorMode ? 1 : 0)
                .Run();
            return mDb->Changes() > 0;
        },
        false);
}

bool ProjectStore::SetAttribute(int componentId, int type, const std::wstring& name,
                                const std::wstring& value) {
    return Guarded(
        [&] {
            Statement st = mDb->Prepare(
                "INSERT INTO component_attr (component_id, parm_type, name, value) VALUES (?1, ?2, ?3, ?4) "
                "ON CONFLICT (component_id, parm_type, name) DO UPDATE SET value = excluded.value");
            st.Bind(1, componentId).Bind(2, type).Bind(3, name).Bind(4, value).Run();
            return true;
        },
        false);
}

std::optional<std::wstring> ProjectStore::Attribute(int componentId, int type,
                                                    const std::wstring& name) const {
    return Guarded(
        [&]() -> std::optional<std::wstring> {
            Statement st = mDb->Prepare(
                "SELECT value FROM component_attr WHERE component_id = ?1 AND parm_type = ?2 AND name = ?3");
            st.Bind(1, componentId).Bind(2, type).Bind(3, name);
            if (st.Step())
                return st.Text(0);
            return std::nullopt;
        },
        std::nullopt);
}

std::optional<std::wstring> ProjectStore::Attribute(int componentId, const std::wstring& name) const {
    return Guarded(
        [&]() -> std::optional<std::wstring> {
            Statement st =
                mDb->Prepare("SELECT value FROM component_attr WHERE component_id = ?1 AND name = ?2 "
                             "ORDER BY parm_type LIMIT 1");
            st.Bind(1, componentId).Bind(2, name);
            if (st.Step())
                return st.Text(0);
            return std::nullopt;
        },
        std::nullopt);
}

std::vector<AttributeRow> ProjectStore::Attributes(int componentId) const {
    return Guarded(
        [&] {
            std::vector<AttributeRow> rows;
            Statement st =
                mDb->Prepare("SELECT parm_type, name, value FROM component_attr WHERE component_id = ?1 "
                             "ORDER BY parm_type, rowid");
            st.Bind(1, componentId);
            while (st.Step())
                rows.push_back({static_cast<int>(st.Int(0)), st.Text(1), st.Text(2)});
            return rows;
        },
        {});
}

bool ProjectStore::SetSection(int componentId, const std::vector<SectionVertex>& outline) {
    // Replacing the outline is one change: all vertices or none.
    return Atomic([&] {
        mDb->Prepare("DELETE FROM component_section WHERE component_id = ?1").Bind(1, componentId).Run();
        Statement st = mDb->Prepare("INSERT INTO component_section (component_id, seq, x, y, z, bulge) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const SectionVertex& v = outline[i];
            st.Bind(1, componentId).Bind(2, static_cast<int>(i)).Bind(3, v.x).Bind(4, v.y).Bind(5, v.z);
            st.Bind(6, v.bulge).Run();
            st.Reset();
        }
    });
}

std::vector<SectionVertex> ProjectStore::Section(int componentId) const {
    return Guarded(
        [&] {
            std::vector<SectionVertex> rows;
            Statement st = mDb->Prepare(
                "SELECT x, y, z, bulge FROM component_section WHERE component_id = ?1 ORDER BY seq");
            st.Bind(1, componentId);
            while (st.Step())
                rows.push_back({st.Real(0), st.Real(1), st.Real(2), st.Real(3)});
            return rows;
        },
        {});
}

bool ProjectStore::SetEdgeKinds(int componentId, const std::vector<int>& kinds) {
    return Atomic([&] {
        mDb->Prepare("DELETE FROM component_edge WHERE component_id = ?1").Bind(1, componentId).Run();
        Statement st =
            mDb->Prepare("INSERT INTO component_edge (component_id, seq, kind) VALUES (?1, ?2, ?3)");
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            st.Bind(1, componentId).Bind(2, static_cast<int>(i)).Bind(3, kinds[i]).Run();
            st.Reset();
        }
    });
}

std::vector<int> ProjectStore::EdgeKinds(int componentId) const {
    return Guarded(
        [&] {
            std::vector<int> kinds;
            Statement st =
                mDb->Prepare("SELECT kind FROM component_edge WHERE component_id = ?1 ORDER BY seq");
            st.Bind(1, componentId);
            while (st.Step())
                kinds.push_back(static_cast<int>(st.Int(0)));
            return kinds;
        },
        {});
}

bool ProjectStore::SetRoomFinishes(int roomId, const RoomFinishes& f) {
    return Guarded(
        [&] {
            Statement st = mDb->Prepare(
                "INSERT INTO room_finish (room_id, wall_concrete, wall_brick, wall_other, floor_finish, "
                "ceiling, "
                "dado, skirting) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (room_id) DO UPDATE SET "
                "wall_concrete = excluded.wall_concrete, wall_brick = excluded.wall_brick, "
                "wall_other = excluded.wall_other, floor_finish = excluded.floor_finish, "
                "ceiling = excluded.ceiling, dado = excluded.dado, skirting = excluded.skirting");
            st.Bind(1, roomId).Bind(2, f.wallConcrete).Bind(3, f.wallBrick).Bind(4, f.wallOther);
            st.Bind(5, f.floorFinish).Bind(6, f.ceiling).Bind(7, f.dado).Bind(8, f.skirting).Run();
            return true;
        },
        false);
}

std::optional<RoomFinishes> ProjectStore::RoomFinishesOf(int roomId) const {
    return Guarded(
        [&]() -> std::optional<RoomFinishes> {
            Statement st =
                mDb->Prepare("SELECT wall_concrete, wall_brick, wall_other, floor_finish, ceiling, dado, "
                             "skirting FROM room_finish WHERE room_id = ?1");
            st.Bind(1, roomId);
            if (!st.Step())
                return std::nullopt;
            RoomFinishes f;
            int* fields[] = {&f.wallConcrete, &f.wallBrick, &f.wallOther, &f.floorFinish,
                             &f.ceiling,      &f.dado,      &f.skirting};
            for (int i = 0; i < 7; ++i)
                *fields[i] = static_cast<int>(st.Int(i));
            return f;
        },
        std::nullopt);
}

// ---- categories -------------------------------------------------------------

std::vector<Category> ProjectStore::Categories() const {
    return Guarded(
        [&] {
            std::vector<Category> categories;
            std::vector<std::int64_t> ids;
            Statement st = mDb->Prepare("SELECT id, name FROM category ORDER BY seq, id");
            while (st.Step()) {
                ids.push_back(st.Int(0));
                categories.push_back({st.Text(1), {}});
            }
            Statement entries =
                mDb->Prepare("SELECT name, code FROM category_entry WHERE category_id = ?1 ORDER BY seq");
            for (std::size_t i = 0; i < ids.size(); ++i) {
                entries.Bind(1, ids[i]);
                while (entries.Step())
                    categories[i].entries.push_back({entries.Text(0), static_cast<int>(entries.Int(1))});
                entries.Reset();
            }
            return categories;
        },
        {});
}

void ProjectStore::WriteCategories(const std::vector<Category>& categories) {
    mDb->Execute("DELETE FROM category");
    Statement head = mDb->Prepare("INSERT INTO category (name, seq) VALUES (?1, ?2)");
    Statement entry =
        mDb->Prepare("INSERT INTO category_entry (category_id, seq, name, code) VALUES (?1, ?2, ?3, ?4)");
    for (std::size_t i = 0; i < categories.size(); ++i) {
        head.Bind(1, categories[i].name).Bind(2, static_cast<int>(i)).Run();
        head.Reset();
        const std::int64_t id = mDb->LastInsertId();
        for (std::size_t j = 0; j < categories[i].entries.size(); ++j) {
            const CategoryEntry& e = categories[i].entries[j];
            entry.Bind(1, id).Bind(2, static_cast<int>(j)).Bind(3, e.name).Bind(4, e.code).Run();
            entry.Reset();
        }
    }
}

bool ProjectStore::SetCategories(const std::vector<Category>& categories) {
    const bool ok = Atomic([&] { WriteCategories(categories); });
    ++mCategoryRevision;
    return ok;
}

// ---- layers -------------------------------------------------------------------

bool ProjectStore::RegisterLayer(const std::wstring& name, int kind) {
    if (name.empty()) {
        mLastError = L"图层需要名称";
        return false;
    }
    return Guarded(
        [&] {
            mDb->Prepare("INSERT INTO layer (name, kind) VALUES (?1, ?2) ON CONFLICT (name) DO UPDATE SET "
                         "kind = excluded.kind")
                .Bind(1, name)
                .Bind(2, kind)
                .Run();
            return true;
        },
        false);
}

bool ProjectStore::UnregisterLayer(const std::wstring& name) {
    return Guarded(
        [&] {
            mDb->Prepare("DELETE FROM layer WHERE name = ?1").Bind(1, name).Run();
            return mDb->Changes() > 0;
        },
        false);
}

bool ProjectStore::IsLayerRegistered(const std::wstring& name) const {
    return Guarded(
        [&] {
            Statement st = mDb->Prepare("SELECT 1 FROM layer WHERE name = ?1");
            st.Bind(1, name);
            return st.Step();
        },
        false);
}

std::vector<LayerRow> ProjectStore::Layers() const {
    return Guarded(
        [&] {
            std::vector<LayerRow> rows;
            Statement st = mDb->Prepare("SELECT name, kind FROM layer ORDER BY rowid");
            while (st.Step())
                rows.push_back({st.Text(0), static_cast<int>(st.Int(1))});
            return rows;
        },
        {});
}

// ---- project flags --------------------------------------------------------------

std::optional<std::wstring> ProjectStore::Value(const std::wstring& key) const {
    return Guarded(
        [&]() -> std::optional<std::wstring> {
            Statement st = mDb->Prepare("SELECT value FROM project_info WHERE key = ?1");
            st.Bind(1, key);
            if (st.Step())
                return st.Text(0);
            return std::nullopt;
        },
        std::nullopt);
}

bool ProjectStore::SetValue(const std::wstring& key, const std::wstring& value) {
    return Guarded(
        [&] {
            mDb->Prepare(
                   "INSERT INTO project_info (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET "
                   "value = excluded.value")
                .Bind(1, key)
                .Bind(2, value)
                .Run();
            return true;
        },
        false);
}

int ProjectStore::IntValue(const std::wstring& key, int fallback) const {
    const auto text = Value(key);
    if (!text || text->empty())
        return fallback;
    try {
        std::size_t used = 0;
        const long long v = std::stoll(*text, &used);
        if (used != text->size() || v < INT32_MIN || v > INT32_MAX)
            return fallback;
        return static_cast<int>(v);
    } catch (...) {
        return fallback;
    }
}

bool ProjectStore::SetIntValue(const std::wstring& key, int value) {
    return SetValue(key, std::to_wstring(value));
}

int ProjectStore::CurrentFloor() const {
    const int stored = IntValue(project_key::currentFloor, 0);
    if (stored > 0 && Floor(stored))
        return stored;
    const auto floors = Floors();
    return floors.empty() ? 0 : floors.front().id;
}

bool ProjectStore::SetCurrentFloor(int floorId) {
    if (!Floor(floorId)) {
        mLastError = L"没有编号为 " + std::to_wstring(floorId) + L" 的楼层";
        return false;
    }
    return SetIntValue(project_key::currentFloor, floorId);
}

std::shared_ptr<ProjectStore> ProjectStore::Current() {
    return CurrentSlot();
}

void ProjectStore::SetCurrent(std::shared_ptr<ProjectStore> store) {
    CurrentSlot() = std::move(store);
}

bool OpenProject(const std::filesystem::path& folder, std::wstring& message) {
    auto store = ProjectStore::Open(folder, message);
    if (!store)
        return false;
    ProjectStore::SetCurrent(std::move(store));
    return true;
}

void CloseProject() {
    ProjectStore::SetCurrent(nullptr);
}

} // namespace kx::suite
