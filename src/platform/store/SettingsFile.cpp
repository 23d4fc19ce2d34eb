#include "platform/store/SettingsFile.h"

#include "platform/core/Log.h"
#include "platform/store/StorePaths.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

namespace trelm {
namespace {

constexpr std::string_view intType = "int";
constexpr std::string_view floatType = "float";

// No room on the disk shows up as a failed write, as an index file that cannot grow, or as a file that cannot
// be created; the operating system's error tells the last apart from a file that is simply not ours.
bool diskFull(int code, int systemError) {
    return (code & 0xff) == SQLITE_FULL || code == SQLITE_IOERR_SHMSIZE || systemError == ENOSPC ||
           systemError == EDQUOT;
}

// A lock held by another running copy, a read-only medium, a full disk or an I/O hiccup says nothing about the
// file's contents, so only damage, unknown layouts and a file that refuses to open send it aside.
SettingsFile::Failure classify(int code, bool fileExisted, int systemError) {
    if (diskFull(code, systemError)) return SettingsFile::Failure::Full;
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
        return SettingsFile::Failure::Unreadable;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return fileExisted ? SettingsFile::Failure::Unreadable : SettingsFile::Failure::Unavailable;
    default:
        return SettingsFile::Failure::Unavailable;
    }
}

const char* kindName(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::fifo: return "a FIFO";
    case std::filesystem::file_type::directory: return "a folder";
    case std::filesystem::file_type::socket: return "a socket";
    case std::filesystem::file_type::block: return "a block device";
    case std::filesystem::file_type::character: return "a character device";
    default: return "not a plain file";
    }
}

// Up to `size` bytes from the start of `file`, opened without blocking and only if it is a regular file.
std::string readHeader(const std::filesystem::path& file, std::size_t size) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    std::string header;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        header.resize(size);
        const ssize_t n = pread(fd, header.data(), size, 0);
        header.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    ::close(fd);
    return header;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

class OpenAttempt {
public:
    OpenAttempt(const std::filesystem::path& path, SettingsFile::Opened& out, LogTarget log)
        : path_(path), out_(out), log_(log) {}

    bool fail(SettingsFile::Failure failure, std::string reason) {
        out_.failure = failure;
        out_.reason = std::move(reason);
        return false;
    }

    bool sqliteFail(SqliteDatabase& db, int code, const char* what) {
        return fail(classify(code, existed_, db.lastSystemError()), std::string(what) + ": " + db.lastMessage());
    }

    // The rows were readable, so the file is fine; it just cannot take writes from here.
    bool writeFail(SqliteDatabase& db, int code, const std::string& what) {
        const auto failure = diskFull(code, db.lastSystemError()) ? SettingsFile::Failure::Full
                                                                  : SettingsFile::Failure::Unavailable;
        return fail(failure, what + ": " + db.lastMessage());
    }

    // Runs before anything is read, because the first read replays whatever log sits beside the file.
    bool keepForeignLogOut(SqliteDatabase& db) {
        // Another connection has the file open: the log is live and in its care, and moving it would pull it
        // from under that connection. The lock also keeps anyone from opening the log while it is judged.
        if (db.lockFile() != SQLITE_OK) return true;
        const bool ok = judgeLog(db);
        db.unlockFile();
        return ok;
    }

    bool judgeLog(SqliteDatabase& db) {
        const std::int64_t storeBytes = db.mainFileSize();
        if (storeBytes < 0) return true;
        if (storeBytes > 0) {
            // A file that is not SQLite's is sent aside whole once SQLite rejects it, its side files along.
            char magic[16] = {};
            if (storeBytes < 16 || !db.readMainFile(magic, 16, 0) || std::memcmp(magic, "SQLite format 3", 16) != 0)
                return true;
        }
        const auto log = StorePaths::withSuffix(path_, "-wal");
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(log, ec))) return true;
        // The index (-shm) only describes its log, so it shares the log's verdict.
        std::uintmax_t logBytes = std::filesystem::file_size(log, ec);
        if (ec) logBytes = 1;  // not a plain file: certainly not a log of ours
        std::string header = readHeader(log, 32);
        const auto judgement = WalMark::judge(WalMark::read(path_), header, logBytes, static_cast<std::uintmax_t>(storeBytes));
        if (judgement.verdict != WalMark::Verdict::Foreign) return true;

        std::string error;
        const auto aside = StorePaths::moveLogAside(path_, error);
        if (aside.empty())
            return fail(SettingsFile::Failure::Unavailable,
                        log.string() + " does not belong here (" + judgement.reason + ") and " + error);
        log_.warning("settings: " + log.string() + " does not belong to " + path_.string() + " (" + judgement.reason +
                     "); moved it to " + StorePaths::withSuffix(aside, "-wal").string() + " instead of replaying it");
        return true;
    }

    // Reads and checks everything; on failure no rows are kept, since a half-read table would pass for all of it.
    bool readAll(SqliteDatabase& db, bool& hasTable) {
        hasTable = false;
        if (!checkSchema(db, hasTable) || !checkIntegrity(db)) return false;
        if (hasTable && (!checkShape(db) || !loadRows(db))) {
            out_.rows.clear();
            return false;
        }
        return true;
    }

    // Only regular files are opened: a FIFO would block the first read for good, and a device or
    // a folder is no settings file. A side file of the wrong kind goes aside like a foreign log;
    // the store itself is left where it is and the game plays without it. A file of a few bytes
    // is no SQLite file either, and SQLite would quietly take a 1-byte one for empty.
    bool checkKinds() {
        std::error_code ec;
        const auto st = std::filesystem::status(path_, ec);
        if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
            return fail(SettingsFile::Failure::Unavailable, path_.string() + " is " + kindName(st.type()) +
                                                                 ", not a regular file");
        if (std::filesystem::is_regular_file(st)) {
            const auto bytes = std::filesystem::file_size(path_, ec);
            constexpr std::uintmax_t headerBytes = 100;
            if (!ec && bytes > 0 && bytes < headerBytes)
                return fail(SettingsFile::Failure::Unreadable,
                            "only " + std::to_string(bytes) + " bytes, too short for a settings file");
        }
        for (auto suffix : {"-wal", "-shm", "-journal"}) {
            const auto side = StorePaths::withSuffix(path_, suffix);
            const auto sideStatus = std::filesystem::status(side, ec);
            if (!std::filesystem::exists(sideStatus) || std::filesystem::is_regular_file(sideStatus)) continue;
            if (std::string_view(suffix) == "-journal")
                return fail(SettingsFile::Failure::Unavailable, side.string() + " is " + kindName(sideStatus.type()) +
                                                                     ", not a regular file");
            std::string error;
            const auto aside = StorePaths::moveLogAside(path_, error);
            if (aside.empty())
                return fail(SettingsFile::Failure::Unavailable,
                            side.string() + " is " + kindName(sideStatus.type()) + " and " + error);
            log_.warning("settings: " + side.string() + " is " + kindName(sideStatus.type()) +
                         ", not a regular file; moved it to " + StorePaths::withSuffix(aside, suffix).string());
        }
        return true;
    }

    // Whether the file is there but this process may not write it or its folder: a read-only
    // medium or mount, or permissions. Its rows are still the player's progress.
    bool readOnlyHere(std::string& why) const {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path_, ec)) return false;
        const auto folder = path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path();
        for (const auto& p : {folder, path_}) {
            if (access(p.c_str(), W_OK) == 0) continue;
            if (errno != EROFS && errno != EACCES && errno != EPERM) continue;
            why = (p == folder ? "folder " + folder.string() : std::string("file")) + " is read-only (" +
                  std::strerror(errno) + ")";
            return true;
        }
        return false;
    }

    bool makeFolder() {
        std::error_code ec;
        existed_ = std::filesystem::exists(path_, ec);
        const auto folder = path_.parent_path();
        if (folder.empty()) return true;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail(SettingsFile::Failure::Unavailable, "cannot create folder " + folder.string() + ": " + ec.message());
        return true;
    }

    // Returns whether the settings table exists; a file holding only other things is someone else's.
    bool checkSchema(SqliteDatabase& db, bool& hasTable) {
        auto objects = db.prepare(
            "SELECT count(*), coalesce(sum(type = 'table' AND name = 'settings'), 0) FROM sqlite_master");
        if (!objects) return sqliteFail(db, db.lastCode(), "cannot read schema");
        const int rc = objects.step();
        if (rc != SQLITE_ROW) return sqliteFail(db, rc, "cannot read schema");
        const auto count = objects.columnInt(0);
        hasTable = objects.columnInt(1) > 0;
        if (!hasTable && count > 0) return fail(SettingsFile::Failure::Unreadable, "database holds no settings table");
        return true;
    }

    bool checkIntegrity(SqliteDatabase& db) {
        auto check = db.prepare("PRAGMA quick_check(1)");
        if (!check) return sqliteFail(db, db.lastCode(), "cannot check integrity");
        const int rc = check.step();
        if (rc != SQLITE_ROW) return sqliteFail(db, rc, "cannot check integrity");
        std::string verdict(check.columnText(0));
        if (verdict == "ok") return true;
        // Keep the log entry on one line.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        return fail(SettingsFile::Failure::Unreadable, "integrity check failed: " + verdict);
    }

    // An untyped value column is what keeps 3.0 a real; a typed one would coerce it.
    bool checkShape(SqliteDatabase& db) {
        auto info = db.prepare("PRAGMA table_info(settings)");
        if (!info) return sqliteFail(db, db.lastCode(), "cannot read table layout");
        struct Column {
            std::string_view name;
            bool (*typeOk)(std::string_view);
            bool primary;
        };
        static const Column expected[] = {
            {"key", [](std::string_view t) { return equalsNoCase(t, "text"); }, true},
            {"type", [](std::string_view t) { return equalsNoCase(t, "text"); }, false},
            {"value", [](std::string_view t) { return t.empty() || equalsNoCase(t, "any"); }, false},
        };
        std::size_t n = 0;
        int rc;
        while ((rc = info.step()) == SQLITE_ROW) {
            if (n >= std::size(expected)) return fail(SettingsFile::Failure::Unreadable, "settings table has extra columns");
            const auto& want = expected[n++];
            // table_info: cid, name, type, notnull, dflt_value, pk.
            if (info.columnText(1) != want.name || !want.typeOk(info.columnText(2)) ||
                (info.columnInt(5) != 0) != want.primary)
                return fail(SettingsFile::Failure::Unreadable, "settings table has the wrong layout");
        }
        if (rc != SQLITE_DONE) return sqliteFail(db, rc, "cannot read table layout");
        if (n != std::size(expected)) return fail(SettingsFile::Failure::Unreadable, "settings table has the wrong layout");
        return true;
    }

    // Rows this build cannot understand (hand edits, a newer build) are skipped and left in the file.
    bool loadRows(SqliteDatabase& db) {
        auto select = db.prepare("SELECT key, type, value FROM settings");
        if (!select) return sqliteFail(db, db.lastCode(), "cannot read settings");
        int rc;
        while ((rc = select.step()) == SQLITE_ROW) {
            std::string key(select.columnText(0));
            const auto type = select.columnText(1);
            const int valueType = select.columnType(2);
            if (type == intType && valueType == SQLITE_INTEGER) {
                const auto v = select.columnInt(2);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    out_.rows.push_back({std::move(key), SettingValue::ofInt(static_cast<int>(v))});
                    continue;
                }
            } else if (type == floatType && (valueType == SQLITE_FLOAT || valueType == SQLITE_NULL)) {
                // SQLite stores a NaN as NULL.
                const float v = valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                         : static_cast<float>(select.columnDouble(2));
                out_.rows.push_back({std::move(key), SettingValue::ofFloat(v)});
                continue;
            }
            log_.warning("settings: skipped stored key '" + key + "' of type '" + std::string(type) +
                         "' in " + path_.string());
        }
        if (rc != SQLITE_DONE) return sqliteFail(db, rc, "cannot read settings");
        return true;
    }

    bool prepareForWrites(SqliteDatabase& db, bool hasTable) {
        // SQLite quietly falls back to read-only for a protected file; every flush would then fail.
        if (db.isReadOnly()) return fail(SettingsFile::Failure::Unavailable, "file is read-only");
        // WAL turns a commit into an append with no fsync, so a flush never stalls a frame.
        auto mode = db.prepare("PRAGMA journal_mode=WAL");
        if (!mode) return writeFail(db, db.lastCode(), "cannot set journal mode");
        if (const int rc = mode.step(); rc != SQLITE_ROW) return writeFail(db, rc, "cannot set journal mode");
        if (mode.columnText(0) != "wal")
            log_.warning("settings: " + path_.string() + " stays in journal mode " + std::string(mode.columnText(0)));
        mode = {};
        if (db.exec("PRAGMA synchronous=NORMAL") != SQLITE_OK) return writeFail(db, db.lastCode(), "cannot set sync level");
        db.takeOverCheckpoints();
        if (!hasTable &&
            db.exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
                    " WITHOUT ROWID") != SQLITE_OK)
            return writeFail(db, db.lastCode(), "cannot create settings table");
        return true;
    }

private:
    const std::filesystem::path& path_;
    SettingsFile::Opened& out_;
    LogTarget log_;
    bool existed_ = false;
};

// A private copy of the file and its log, in a fresh folder under the system's temporary one, for reading
// saves that a log holds where nothing may be written beside them; empty when no copy could be made.
std::filesystem::path copyForReading(const std::filesystem::path& path, const std::filesystem::path& wal) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trelm-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    const std::filesystem::path folder(pattern);
    const std::filesystem::path copy = folder / "settings.db";
    std::error_code ec;
    std::filesystem::copy_file(path, copy, ec);
    if (!ec) std::filesystem::copy_file(wal, StorePaths::withSuffix(copy, "-wal"), ec);
    for (const auto& f : {copy, StorePaths::withSuffix(copy, "-wal")})
        if (!ec) std::filesystem::permissions(f, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    if (ec) {
        std::filesystem::remove_all(folder, ec);
        return {};
    }
    return copy;
}

// The disk is too full for the shared index SQLite keeps beside the file, so read through a connection that
// keeps it in memory and is forbidden to write. Fills `out.rows` when that works.
// On a medium that takes no writes at all, a file with no log beside it is read as one that cannot change, so
// SQLite makes nothing beside it.
void readWithoutRoom(const std::filesystem::path& path, SettingsFile::Opened& out, LogTarget log,
                     bool nothingWritable = false) {
    SettingsFile::Opened alone;
    OpenAttempt attempt(path, alone, log);
    SqliteDatabase db;
    std::error_code ec;
    const std::filesystem::path wal = StorePaths::withSuffix(path, "-wal");
    const bool logBeside = std::filesystem::exists(std::filesystem::symlink_status(wal, ec));
    // A log with nothing in it (a game that closed in a folder it could no longer change leaves one
    // behind) holds no saves, so the file alone is the whole story.
    const bool logEmpty = logBeside && std::filesystem::is_regular_file(wal, ec) && std::filesystem::file_size(wal, ec) == 0;
    // Where nothing can be written a log with saves in it (a game that died there) cannot be read in place,
    // since SQLite must write to read it: a private copy is read instead, and removed after.
    std::filesystem::path copy;
    if (nothingWritable && logBeside && !logEmpty) copy = copyForReading(path, wal);
    struct RemoveCopy {
        const std::filesystem::path& copy;
        ~RemoveCopy() {
            std::error_code ec;
            if (!copy.empty()) std::filesystem::remove_all(copy.parent_path(), ec);
        }
    } removeCopy{copy};
    const int opened = !copy.empty()                                     ? db.openAlone(copy)
                       : nothingWritable && (!logBeside || logEmpty) ? db.openImmutable(path)
                                                                       : db.openAlone(path);
    if (opened != SQLITE_OK) {
        out.reason += "; cannot read it either: " + db.lastMessage();
        return;
    }
    db.setCheckpointOnClose(false);
    db.setBusyTimeout(100);
    db.exec("PRAGMA query_only=ON");
    bool hasTable = false;
    if (!attempt.readAll(db, hasTable)) {
        // Damage found this way is damage all the same.
        if (alone.failure == SettingsFile::Failure::Unreadable) {
            out.failure = alone.failure;
            out.reason = alone.reason;
        } else {
            out.reason += "; cannot read it either: " + alone.reason;
        }
        return;
    }
    out.rows = std::move(alone.rows);
}

}

SettingsFile::Opened SettingsFile::open(const std::filesystem::path& path, LogTarget log, bool readWhenFull) {
    Opened out;
    OpenAttempt attempt(path, out, log);
    if (!attempt.checkKinds()) return out;
    if (std::string why; attempt.readOnlyHere(why)) {
        // Nothing here can take a write, so read through a connection that writes nothing at all.
        out.failure = Failure::ReadOnly;
        out.reason = why;
        readWithoutRoom(path, out, log, true);
        return out;
    }
    if (!attempt.makeFolder()) return out;

    std::unique_ptr<SettingsFile> file(new SettingsFile());
    file->path_ = path;
    auto& db = file->db_;
    if (const int rc = db.open(path); rc != SQLITE_OK) {
        attempt.sqliteFail(db, db.lastCode(), "cannot open");
        return out;
    }
    // Until the file is known to be ours, closing must not fold a log into it: a rejected file keeps its bytes.
    db.setCheckpointOnClose(false);
    db.setBusyTimeout(100);
    if (!attempt.keepForeignLogOut(db)) return out;

    bool hasTable = false;
    bool ok = attempt.readAll(db, hasTable) && attempt.prepareForWrites(db, hasTable);
    if (ok && !file->prepareStatements()) ok = attempt.writeFail(db, db.lastCode(), file->lastError_);
    if (!ok) {
        // Rows read before a write step failed stay in `out`, so the caller can still run with them.
        if (out.failure == Failure::Full && out.rows.empty() && readWhenFull) {
            file.reset();
            readWithoutRoom(path, out, log);
        }
        return out;
    }
    db.setCheckpointOnClose(true);
    // A plain flush runs mid-game and must never wait on another connection; quit and pause choose a bound.
    db.setBusyTimeout(0);
    std::string markError;
    if (!file->mark_.open(path, markError, log))
        log.warning("settings: " + markError + "; a log left by a crash would be set aside instead of replayed");
    // Creating the table was a commit of its own, which may have started the log.
    if (db.logPages() > 0) file->mark_.noteCurrentLog();
    out.file = std::move(file);
    return out;
}

SettingsFile::~SettingsFile() {
    // Statements go first so the connection closes here and now, folding and deleting its log, before the mark
    // looks for that log.
    for (auto* s : {&begin_, &commit_, &rollback_, &deleteAll_, &put_, &syncFull_, &syncNormal_, &checkpoint_}) *s = {};
    db_.close();
    mark_.close();
}

bool SettingsFile::prepareStatements() {
    struct Entry {
        SqliteStatement* statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&deleteAll_, "DELETE FROM settings"},
        {&put_, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)"},
        {&syncFull_, "PRAGMA synchronous=FULL"},
        {&syncNormal_, "PRAGMA synchronous=NORMAL"},
        {&checkpoint_, "PRAGMA wal_checkpoint(TRUNCATE)"},
    };
    for (const auto& e : entries) {
        *e.statement = db_.prepare(e.sql);
        if (!*e.statement) {
            lastError_ = std::string("cannot prepare ") + e.sql;
            return false;
        }
    }
    return true;
}

bool SettingsFile::run(SqliteStatement& statement, const char* what) {
    int rc;
    while ((rc = statement.step()) == SQLITE_ROW) {
    }
    statement.reset();
    if (rc == SQLITE_DONE) return true;
    lastBusy_ = (rc & 0xff) == SQLITE_BUSY;
    lastError_ = std::string(what) + ": " + sqlite3_errstr(rc) + " (" + db_.lastMessage() + ")";
    return false;
}

bool SettingsFile::begin(bool clearFirst, bool durable) {
    // synchronous cannot change inside a transaction, so the durable commit is chosen up front.
    if (durable) {
        if (!run(syncFull_, "cannot raise sync level")) return false;
        durable_ = true;
    }
    if (!run(begin_, "cannot begin")) {
        endDurable();
        return false;
    }
    if (clearFirst && !run(deleteAll_, "cannot delete settings")) {
        rollback();
        return false;
    }
    return true;
}

bool SettingsFile::put(std::string_view key, SettingValue value) {
    put_.bind(1, key);
    if (value.type == SettingType::Int) {
        put_.bind(2, intType);
        put_.bind(3, static_cast<std::int64_t>(value.asInt()));
    } else {
        put_.bind(2, floatType);
        put_.bind(3, static_cast<double>(value.asFloat()));
    }
    return run(put_, "cannot store setting");
}

bool SettingsFile::commit() {
    // An empty log means this commit may start a new one with fresh salts: note that before they exist.
    if (db_.logPages() == 0) mark_.notePending();
    const bool ok = run(commit_, "cannot commit");
    if (ok)
        mark_.noteCurrentLog();
    else
        rollback();
    endDurable();
    return ok;
}

void SettingsFile::rollback() {
    // A failed COMMIT may already have rolled back; the extra ROLLBACK then just reports no transaction.
    const std::string keep = lastError_;
    run(rollback_, "cannot roll back");
    lastError_ = keep;
    endDurable();
}

bool SettingsFile::sync() {
    // A checkpoint fsyncs the log before copying it back and the database after, which makes every commit
    // durable; TRUNCATE then empties the log so it does not keep its high-water size on disk.
    const int rc = checkpoint_.step();
    // Row: busy, log frames, frames checkpointed; busy means another connection kept it from finishing.
    const bool busy = (rc == SQLITE_ROW && checkpoint_.columnInt(0) != 0) || (rc & 0xff) == SQLITE_BUSY;
    const bool ok = rc == SQLITE_ROW && !busy;
    lastBusy_ = busy;
    if (ok) db_.setLogPages(0);
    if (!ok) lastError_ = busy ? std::string("checkpoint blocked by another connection")
                               : std::string("cannot checkpoint: ") + db_.lastMessage();
    checkpoint_.reset();
    return ok;
}

void SettingsFile::endDurable() {
    if (!durable_) return;
    durable_ = false;
    run(syncNormal_, "cannot restore sync level");
}

}
