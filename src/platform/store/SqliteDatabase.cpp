#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

namespace trelm {

SqliteDatabase::~SqliteDatabase() { close(); }

int SqliteDatabase::open(const std::filesystem::path& file) {
    close();
    // The store is used from one thread, so SQLite's own mutexes would only cost time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        lastCode_ = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        return rc;
    }
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    lastCode_ = SQLITE_OK;
    return SQLITE_OK;
}

void SqliteDatabase::close() {
    if (!db_) return;
    // close_v2 still closes if a statement outlived us, once that statement is finalized.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqliteDatabase::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) lastCode_ = sqlite3_extended_errcode(db_);
    return rc;
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        lastCode_ = sqlite3_extended_errcode(db_);
        sqlite3_finalize(statement);
        return {};
    }
    return SqliteStatement(statement);
}

int SqliteDatabase::lastCode() const { return lastCode_; }

std::string SqliteDatabase::lastMessage() const {
    if (db_) return sqlite3_errmsg(db_);
    return sqlite3_errstr(lastCode_);
}

bool SqliteDatabase::isReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void SqliteDatabase::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

void SqliteDatabase::takeOverCheckpoints() {
    // A WAL hook replaces SQLite's auto-checkpoint hook, so installing one is what turns that off.
    sqlite3_wal_hook(
        db_,
        [](void* pages, sqlite3*, const char*, int count) {
            *static_cast<int*>(pages) = count;
            return SQLITE_OK;
        },
        &logPages_);
}

void SqliteDatabase::setCheckpointOnClose(bool on) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

}
