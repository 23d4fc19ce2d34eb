#include "platform/store/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/store/SettingsFile.h"
#include "platform/store/StorePaths.h"

#include <cstdio>
#include <exception>

namespace trelm {
namespace {

// A key as it appears in a log line: quoted, with anything that would break the line escaped.
std::string keyForLog(std::string_view key) {
    std::string out = "'";
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "'";
}

}

SettingsStore::SettingsStore(std::filesystem::path file, std::unique_ptr<SettingsFile> db, LogTarget log)
    : file_(std::move(file)), db_(std::move(db)), log_(log) {}

SettingsStore::~SettingsStore() { write(Flush::Final); }

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore({}, nullptr, {}));
}

std::filesystem::path SettingsStore::defaultFolder() { return StorePaths::defaultFolder(); }

std::unique_ptr<SettingsStore> SettingsStore::openDefault(LogTarget log) {
    const auto folder = defaultFolder();
    if (folder.empty()) {
        log.error("settings: neither XDG_DATA_HOME nor HOME gives a data folder; settings will not be saved");
        return inMemory();
    }
    return open(folder / StorePaths::settingsFileName, log);
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file, LogTarget log) {
    // The game must start whatever the disk holds, so nothing thrown below reaches the caller.
    try {
        return fromOpened(file, false, log);
    } catch (const std::exception& e) {
        log.error("settings: cannot open " + file.string() + " (" + e.what() + "); settings will not be saved");
        return inMemory();
    }
}

std::unique_ptr<SettingsStore> SettingsStore::fromOpened(const std::filesystem::path& file, bool retried,
                                                         LogTarget log) {
    auto opened = SettingsFile::open(file, log);
    if (opened.file || opened.failure == SettingsFile::Failure::Full) {
        const bool full = !opened.file;
        std::unique_ptr<SettingsStore> store(new SettingsStore(file, std::move(opened.file), log));
        for (auto& row : opened.rows) store->values_.insert_or_assign(std::move(row.key), Slot{row.value, false});
        if (full) {
            // A full disk passes; the player's progress must not look like a fresh install meanwhile.
            store->failing_ = true;
            log.error("settings: cannot write to " + file.string() + " (" + opened.reason + "); playing with the " +
                       std::to_string(store->values_.size()) +
                       " saved settings and keeping changes in memory until a save finds room");
        }
        return store;
    }
    if (opened.failure == SettingsFile::Failure::Unreadable && !retried) {
        std::string error;
        const auto aside = StorePaths::moveAside(file, error);
        if (aside.empty()) {
            log.error("settings: " + file.string() + " is unreadable (" + opened.reason + ") and " + error +
                       "; settings will not be saved");
            return inMemory();
        }
        log.error("settings: " + file.string() + " was unreadable (" + opened.reason + "); moved it to " +
                   aside.string() + " and started with empty settings");
        return fromOpened(file, true, log);
    }
    if (opened.failure == SettingsFile::Failure::ReadOnly)
        log.error("settings: cannot write " + file.string() + " (" + opened.reason + "); playing with the " +
                  std::to_string(opened.rows.size()) + " saved settings, and nothing will be saved this run");
    else
        log.error("settings: cannot use " + file.string() + " (" + opened.reason + "); settings will not be saved");
    // Whatever was read still applies for this run.
    auto store = inMemory();
    for (auto& row : opened.rows) store->values_.insert_or_assign(std::move(row.key), Slot{row.value, false});
    return store;
}

const SettingValue* SettingsStore::find(std::string_view key, SettingType type) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.value.type != type) return nullptr;
    return &it->second.value;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const auto* v = find(key, SettingType::Int);
    return v ? v->asInt() : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const auto* v = find(key, SettingType::Float);
    return v ? v->asFloat() : fallback;
}

void SettingsStore::setInt(std::string_view key, int value) { set(key, SettingValue::ofInt(value)); }

void SettingsStore::setFloat(std::string_view key, float value) { set(key, SettingValue::ofFloat(value)); }

void SettingsStore::set(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{value, false}).first;
    } else if (it->second.value == value) {
        // Menus re-apply the same value every frame; that must not turn into disk writes.
        return;
    } else {
        it->second.value = value;
    }
    gaveUpOnLock_ = false;
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
}

void SettingsStore::forEach(const std::function<void(std::string_view, SettingValue)>& visit) const {
    for (const auto& [key, slot] : values_) visit(key, slot.value);
}

void SettingsStore::clear() {
    values_.clear();
    dirty_.clear();
    pendingClear_ = true;
    gaveUpOnLock_ = false;
}

void SettingsStore::flush() { write(Flush::Plain); }

void SettingsStore::flushDurable() { write(Flush::Durable); }

void SettingsStore::forgetChanges() {
    for (auto* node : dirty_) node->second.dirty = false;
    dirty_.clear();
    pendingClear_ = false;
}

bool SettingsStore::write(Flush kind) {
    if (!db_) {
        // A memory store keeps nothing; one waiting for room on a full disk tries the file again.
        if (file_.empty()) {
            forgetChanges();
            return true;
        }
        if (!hasChanges()) return true;
        if (!reopen(kind)) return false;
    }
    if (kind == Flush::Plain) return writeChanges(kind);
    // The changes just waited out the whole bound before closing began; waiting again would only delay quitting.
    const auto wait = kind == Flush::Final && gaveUpOnLock_ ? std::chrono::milliseconds(0) : lockWait_;
    db_->setLockWait(static_cast<int>(wait.count()));
    const bool ok = writeChanges(kind);
    if (!ok && db_->lastFailureWasBusy() && wait.count() > 0) gaveUpOnLock_ = true;
    db_->setLockWait(0);
    return ok;
}

bool SettingsStore::reopen(Flush kind) {
    // The rows it reads again are what this store loaded at start plus what it could not write since.
    auto opened = SettingsFile::open(file_, log_, false);
    if (!opened.file) return failed(opened.reason, kind);
    db_ = std::move(opened.file);
    return true;
}

bool SettingsStore::writeChanges(Flush kind) {
    const bool durable = kind != Flush::Plain;
    if (!hasChanges()) {
        if (durable && unsynced_) {
            // The commits already sit in the log, safe from a crash; only power loss could still undo them.
            if (!db_->sync()) return failed(db_->lastError(), kind);
            unsynced_ = false;
            reportRecovery();
        }
        return true;
    }
    if (!db_->begin(pendingClear_, durable)) return failed(db_->lastError(), kind);
    for (auto* node : dirty_) {
        if (!db_->put(node->first, node->second.value)) {
            const std::string error = db_->lastError();
            db_->rollback();
            return failed(error, kind);
        }
    }
    // On failure the dirty marks stay, so the next flush retries the same changes.
    if (!db_->commit()) return failed(db_->lastError(), kind);
    forgetChanges();
    ++commits_;
    unsynced_ = !durable;
    gaveUpOnLock_ = false;
    reportRecovery();
    foldLogIfLong(durable);
    return true;
}

void SettingsStore::foldLogIfLong(bool durable) {
    // Folding costs two fsyncs (milliseconds), so it waits for quit or pause; a session that never pauses
    // pays once the log gets big, rather than letting the file grow without bound.
    constexpr int foldAtDurableFlush = 1000;  // pages, SQLite's own default threshold (about 4 MB)
    constexpr int foldAnyway = 4096;          // about 16 MB
    const int pages = db_->logPages();
    if (pages < (durable ? foldAtDurableFlush : foldAnyway)) return;
    if (db_->sync())
        unsynced_ = false;
    else
        log_.warning("settings: cannot fold the log of " + file_.string() + ": " + db_->lastError());
}

std::string SettingsStore::describeChanges() const {
    std::string out = pendingClear_ ? "the reset of every setting" : "";
    for (const auto* node : dirty_) {
        if (!out.empty()) out += ", ";
        out += keyForLog(node->first);
    }
    return out;
}

void SettingsStore::reportRecovery() {
    if (!failing_) return;
    failing_ = false;
    log_.info("settings: saving to " + file_.string() + " works again");
}

bool SettingsStore::failed(const std::string& error, Flush kind) {
    const bool wasFailing = failing_;
    failing_ = true;
    std::string why = error;
    if (kind != Flush::Plain && db_ && db_->lastFailureWasBusy())
        why += " (another program kept it locked past the wait)";
    switch (kind) {
    case Flush::Plain:
        // A flush can fail every frame while a disk is full; one line per outage is enough.
        if (!wasFailing) log_.error("settings: cannot save to " + file_.string() + ": " + why + "; will retry");
        break;
    case Flush::Durable:
        // Quit and pause are when a player counts on their progress being kept, so these always name it.
        log_.error("settings: cannot save to " + file_.string() + ": " + why +
                   (hasChanges() ? "; not written yet: " + describeChanges() : std::string()) +
                   "; will retry at the next save");
        break;
    case Flush::Final:
        if (hasChanges())
            log_.error("settings: cannot save to " + file_.string() + " before closing: " + why +
                       "; lost: " + describeChanges());
        else
            log_.warning("settings: cannot fold the log of " + file_.string() + " before closing: " + why +
                         "; its saves stay in the log");
        break;
    }
    return false;
}

}
