#include "SqliteDb.h"

#include <sqlite3.h>

#include "base/Utf.h"

namespace kx::suite::sql {

std::wstring StoreError::Reason() const {
    if (mCode == 0)
        return kx::FromUtf8(what());
    switch (mCode & 0xFF) {
    case SQLITE_CANTOPEN:
        return L"无法打开数据库文件";
    case SQLITE_NOTADB:
        return L"这不是数据库文件";
    case SQLITE_CORRUPT:
        return L"数据库文件已损坏";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return L"数据库正被其他程序使用";
    case SQLITE_READONLY:
        return L"数据库是只读的";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return L"没有权限";
    case SQLITE_FULL:
        return L"磁盘空间不足";
    case SQLITE_IOERR:
        return L"读写数据库文件出错";
    case SQLITE_NOMEM:
        return L"内存不足";
    case SQLITE_CONSTRAINT:
        return L"数据不符合数据库的约束";
    default:
        return L"数据库错误 " + std::to_wstring(mCode);
    }
}

Connection::Connection(const std::filesystem::path& file, bool create) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const std::string name = file.string();
    const int rc = sqlite3_open_v2(name.c_str(), &mDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string what = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
        sqlite3_close(mDb);
        mDb = nullptr;
        throw StoreError(what, rc);
    }
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, 2000);
    try {
        // Reading the schema tells at once whether the file is a database at all.
        Execute("PRAGMA foreign_keys = ON");
        Execute("SELECT count(*) FROM sqlite_master");
    } catch (...) {
        // No destructor runs for a constructor that throws.
        sqlite3_close(mDb);
        mDb = nullptr;
        throw;
    }
}

Connection::~Connection() {
    for (auto& [sql, cached] : mCache)
        sqlite3_finalize(cached.stmt);
    if (mDb)
        sqlite3_close_v2(mDb);
}

void Connection::Fail(const char* what) const {
    throw StoreError(std::string(what) + ": " + (mDb ? sqlite3_errmsg(mDb) : "no database"),
                     mDb ? sqlite3_errcode(mDb) : SQLITE_MISUSE);
}

void Connection::Execute(const char* sql) {
    char* error = nullptr;
    if (const int rc = sqlite3_exec(mDb, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
        std::string what = error ? error : sqlite3_errmsg(mDb);
        sqlite3_free(error);
        throw StoreError(what, rc);
    }
}

Statement Connection::Prepare(const char* sql) {
    return Statement(*this, sql);
}

std::int64_t Connection::LastInsertId() const {
    return sqlite3_last_insert_rowid(mDb);
}

int Connection::Changes() const {
    return sqlite3_changes(mDb);
}

Statement::Statement(Connection& connection, const char* sql) : mConnection(&connection) {
    auto& cached = connection.mCache[sql];
    if (cached.stmt && !cached.inUse) {
        mStmt = cached.stmt;
        cached.inUse = true;
        mInUse = &cached.inUse;
        return;
    }
    if (sqlite3_prepare_v2(connection.Handle(), sql, -1, &mStmt, nullptr) != SQLITE_OK)
        connection.Fail("prepare");
    if (!cached.stmt) {
        // The first of its text is kept for the next use; a second one that
        // is needed while the first is in use stays private.
        cached.stmt = mStmt;
        cached.inUse = true;
        mInUse = &cached.inUse;
    }
}

Statement::~Statement() {
    if (!mStmt)
        return;
    if (mInUse) {
        sqlite3_reset(mStmt);
        sqlite3_clear_bindings(mStmt);
        *mInUse = false;
    } else {
        sqlite3_finalize(mStmt);
    }
}

Statement::Statement(Statement&& other) noexcept
    : mConnection(other.mConnection), mStmt(other.mStmt), mInUse(other.mInUse) {
    other.mStmt = nullptr;
    other.mInUse = nullptr;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(mStmt, index, value) != SQLITE_OK)
        mConnection->Fail("bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(mStmt, index, value) != SQLITE_OK)
        mConnection->Fail("bind");
    return *this;
}

Statement& Statement::Bind(int index, std::wstring_view text) {
    const std::string utf8 = kx::ToUtf8(text);
    if (sqlite3_bind_text(mStmt, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        mConnection->Fail("bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(mStmt, index) != SQLITE_OK)
        mConnection->Fail("bind");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(mStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    mConnection->Fail("step");
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() {
    sqlite3_reset(mStmt);
    sqlite3_clear_bindings(mStmt);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(mStmt);
}

std::string Statement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(mStmt, column);
    return name ? name : "";
}

Statement::Type Statement::ColumnType(int column) const {
    switch (sqlite3_column_type(mStmt, column)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_TEXT:
        return Type::Text;
    case SQLITE_BLOB:
        return Type::Blob;
    default:
        return Type::Null;
    }
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(mStmt, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(mStmt, column);
}

std::wstring Statement::Text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
    const int n = sqlite3_column_bytes(mStmt, column);
    if (!bytes)
        return {};
    return kx::FromUtf8(std::string_view(bytes, static_cast<std::size_t>(n)));
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(mStmt, column) == SQLITE_NULL;
}

} // namespace kx::suite::sql
