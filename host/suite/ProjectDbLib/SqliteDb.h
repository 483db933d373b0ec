#pragma once
// A thin layer over SQLite for the project store. Every value reaches SQL
// through a bound parameter: statements are fixed texts written here, never
// assembled from names or values. Failures throw StoreError inside the store;
// the store's public calls catch it and report a status and a message.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kx::suite::sql {

class StoreError : public std::runtime_error {
public:
    // `what` is for the log; the user is told Reason(): the store's own
    // reasons are written in Chinese, SQLite's are named by their code.
    explicit StoreError(const std::string& what, int sqliteCode = 0)
        : std::runtime_error(what), mCode(sqliteCode) {}
    int SqliteCode() const { return mCode; }
    std::wstring Reason() const;

private:
    int mCode;
};

class Statement;

class Connection {
public:
    // Opens (creating when asked) the database file; throws StoreError when it
    // cannot be opened or is not an SQLite database.
    Connection(const std::filesystem::path& file, bool create);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // For fixed statements without parameters (schema, savepoints).
    void Execute(const char* sql);
    // Prepared statements are kept by their text and reused: a statement
    // that is not in use is reset and handed out again.
    Statement Prepare(const char* sql);
    std::int64_t LastInsertId() const;
    int Changes() const;
    sqlite3* Handle() const { return mDb; }
    [[noreturn]] void Fail(const char* what) const;

private:
    friend class Statement;
    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };
    sqlite3* mDb = nullptr;
    std::unordered_map<std::string, Cached> mCache;
};

class Statement {
public:
    Statement(Connection& connection, const char* sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    // Parameters are numbered from 1, as SQLite numbers them.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::wstring_view text);
    Statement& Bind(int index, const wchar_t* text) {
        return Bind(index, std::wstring_view(text ? text : L""));
    }
    Statement& Bind(int index, const std::wstring& text) { return Bind(index, std::wstring_view(text)); }
    Statement& BindNull(int index);

    // True while a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    // SQLite's storage class of the column in the current row.
    enum class Type { Integer, Real, Text, Null, Blob };
    Type ColumnType(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::wstring Text(int column) const;
    bool IsNull(int column) const;

private:
    Connection* mConnection;
    sqlite3_stmt* mStmt = nullptr;
    bool* mInUse = nullptr; // the cache's mark, when the statement came from it
};

} // namespace kx::suite::sql
