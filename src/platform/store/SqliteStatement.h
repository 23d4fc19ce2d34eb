#pragma once
// A prepared SQLite statement that finalizes itself; values only ever reach SQL through bind calls.
#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace trelm {

class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Whether this holds a prepared statement.
    explicit operator bool() const { return statement_ != nullptr; }

    // Binds parameter `index` (1-based) to an integer; returns the SQLite result code.
    int bind(int index, std::int64_t value);
    // Binds parameter `index` to a real.
    int bind(int index, double value);
    // Binds parameter `index` to text; the text must outlive the next step().
    int bind(int index, std::string_view text);

    // Runs one step; returns SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Rewinds for another run and drops the bindings, so a kept statement holds no stale text pointer.
    void reset();

    // SQLite type code (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL) of column `column`.
    int columnType(int column) const;
    // Column `column` of the current row as an integer.
    std::int64_t columnInt(int column) const;
    // Column `column` of the current row as a real.
    double columnDouble(int column) const;
    // Column `column` of the current row as text; valid until the next step or reset.
    std::string_view columnText(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
};

}
