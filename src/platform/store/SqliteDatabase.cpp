#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <string>

namespace trelm {

namespace {

sqlite3_file* mainFile(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK) return nullptr;
    return file && file->pMethods ? file : nullptr;
}

}

SqliteDatabase::~SqliteDatabase() { close(); }

int SqliteDatabase::open(const std::filesystem::path& file) {
    // The store is used from one thread, so SQLite's own mutexes would only cost time.
    return openWith(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

int SqliteDatabase::openAlone(const std::filesystem::path& file) {
    // A read-only connection cannot keep its log index in memory, so this one is read-write and simply never
    // writes; exclusive locking is what moves the index off the disk.
    const int rc = openWith(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (rc != SQLITE_OK) return rc;
    return exec("PRAGMA locking_mode=EXCLUSIVE");
}

int SqliteDatabase::openImmutable(const std::filesystem::path& file) {
    // As a URI, with every byte that could read as part of its syntax escaped.
    std::string uri = "file:";
    static const char hex[] = "0123456789ABCDEF";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xf];
        }
    }
    uri += "?immutable=1";
    return openWith(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
}

int SqliteDatabase::openWith(const std::filesystem::path& file, int flags) {
    close();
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

int SqliteDatabase::lastSystemError() const { return db_ ? sqlite3_system_errno(db_) : 0; }

int SqliteDatabase::lockFile() {
    sqlite3_file* file = mainFile(db_);
    if (!file) return SQLITE_ERROR;
    // SQLite's own locking, so connections in this process are seen too. A WAL connection holds a shared lock
    // on the main file from its first read until it closes; one that has not read yet has no log open either.
    int rc = file->pMethods->xLock(file, SQLITE_LOCK_SHARED);
    if (rc == SQLITE_OK) rc = file->pMethods->xLock(file, SQLITE_LOCK_EXCLUSIVE);
    if (rc != SQLITE_OK) file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
    return rc;
}

void SqliteDatabase::unlockFile() {
    if (sqlite3_file* file = mainFile(db_)) file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
}

std::int64_t SqliteDatabase::mainFileSize() {
    sqlite3_file* file = mainFile(db_);
    sqlite3_int64 size = 0;
    if (!file || file->pMethods->xFileSize(file, &size) != SQLITE_OK) return -1;
    return size;
}

bool SqliteDatabase::readMainFile(void* out, int size, std::int64_t offset) {
    sqlite3_file* file = mainFile(db_);
    return file && file->pMethods->xRead(file, out, size, offset) == SQLITE_OK;
}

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
