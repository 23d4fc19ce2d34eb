/*
 * Owns one prepared SQLite statement and hands result codes back unchanged. Moving empties the
 * source, so one object finalizes each handle. A run binds, steps, reads columns while a row is
 * current, then resets before binding again.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace trelm {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this check a self-move would finalize the statement and then keep the dead pointer.
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

int SqliteStatement::bind(int index, std::int64_t value) {
    return sqlite3_bind_int64(statement_, index, static_cast<sqlite3_int64>(value));
}

int SqliteStatement::bind(int index, double value) { return sqlite3_bind_double(statement_, index, value); }

int SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_STATIC: the caller keeps the text alive until the step, so SQLite need not copy it.
    return sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

int SqliteStatement::step() { return sqlite3_step(statement_); }

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string_view SqliteStatement::columnText(int column) const {
    // Fetch the text before its size: sqlite3_column_text may convert the value, and the byte
    // count must match the converted text. SQL NULL comes back as an empty view, like empty text;
    // columnType, asked first, tells them apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

}
