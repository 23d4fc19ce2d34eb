#pragma once
// One SQLite connection that closes itself; reports failures as SQLite result codes, never by throwing.
#include "platform/store/SqliteStatement.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace trelm {

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    // Not movable: SQLite holds a pointer to the log counter inside this object.
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens `file` read-write, creating it when missing; returns the SQLite result code (SQLITE_OK on success).
    int open(const std::filesystem::path& file);
    // Opens an existing `file` holding it for this connection alone, with the log index in memory: reads work
    // even when the disk has no room for the shared index file. Meant for reading, then closing.
    int openAlone(const std::filesystem::path& file);
    // Opens an existing `file` that nothing may change while it is open, for reading only: no lock, log or
    // index is touched or made, so it works on a read-only medium. Only for a file with no log beside it.
    int openImmutable(const std::filesystem::path& file);
    // Whether a connection is open.
    bool isOpen() const { return db_ != nullptr; }
    // Closes the connection; statements prepared from it must be gone first.
    void close();

    // Runs SQL that returns no rows the caller needs (pragmas, schema); returns the SQLite result code.
    int exec(const char* sql);
    // Prepares one statement; on failure the result is empty and lastCode() says why.
    SqliteStatement prepare(std::string_view sql);

    // Extended result code of the most recent failing open, exec or prepare.
    int lastCode() const;
    // Human-readable text for the most recent failure.
    std::string lastMessage() const;
    // The operating system's error number behind the most recent failure (ENOSPC, ...), or 0.
    int lastSystemError() const;

    // Takes the main file's exclusive lock before anything has been read, so no other connection, in this
    // process or another, is using the file or its log; returns SQLITE_OK or SQLITE_BUSY. Release it with
    // unlockFile() before the first statement.
    int lockFile();
    // Drops the lock lockFile() took.
    void unlockFile();
    // Size of the main file in bytes, read through SQLite's own handle (a second descriptor of ours would drop
    // SQLite's locks when closed); -1 when it cannot be read.
    std::int64_t mainFileSize();
    // Reads `size` bytes at `offset` of the main file through SQLite's handle; false on a short read.
    bool readMainFile(void* out, int size, std::int64_t offset);

    // Whether SQLite could only open the main file for reading.
    bool isReadOnly() const;
    // How long a locked database is retried before giving up with SQLITE_BUSY.
    void setBusyTimeout(int milliseconds);
    // Stops SQLite from checkpointing on its own (its checkpoints fsync inside whichever commit crosses the
    // threshold) and starts counting the pages in the write-ahead log instead.
    void takeOverCheckpoints();
    // Pages in the write-ahead log after the latest commit; valid after takeOverCheckpoints().
    int logPages() const { return logPages_; }
    // Records the log size a manual checkpoint left behind.
    void setLogPages(int pages) { logPages_ = pages; }
    // Whether closing the last connection folds the write-ahead log back into the file (on by default).
    void setCheckpointOnClose(bool on);

private:
    int openWith(const std::filesystem::path& file, int flags);

    sqlite3* db_ = nullptr;
    int lastCode_ = 0;
    int logPages_ = 0;
};

}
