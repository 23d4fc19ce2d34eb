#include "platform/store/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/store/SettingsFile.h"
#include "platform/store/StorePaths.h"

#include <exception>

namespace trelm {

SettingsStore::SettingsStore(std::filesystem::path file, std::unique_ptr<SettingsFile> db, LogTarget log)
    : file_(std::move(file)), db_(std::move(db)), log_(log) {}

SettingsStore::~SettingsStore() { flushDurable(); }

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
    if (opened.file) {
        std::unique_ptr<SettingsStore> store(new SettingsStore(file, std::move(opened.file), log));
        for (auto& row : opened.rows) store->values_.insert_or_assign(std::move(row.key), Slot{row.value, false});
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
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
}

void SettingsStore::clear() {
    values_.clear();
    dirty_.clear();
    pendingClear_ = true;
}

void SettingsStore::flush() { write(false); }

void SettingsStore::flushDurable() { write(true); }

void SettingsStore::forgetChanges() {
    for (auto* node : dirty_) node->second.dirty = false;
    dirty_.clear();
    pendingClear_ = false;
}

void SettingsStore::write(bool durable) {
    if (!db_) {
        forgetChanges();
        return;
    }
    if (dirty_.empty() && !pendingClear_) {
        if (durable && unsynced_) {
            if (!db_->sync()) return reportFailure(db_->lastError());
            unsynced_ = false;
            reportRecovery();
        }
        return;
    }
    if (!db_->begin(pendingClear_, durable)) return reportFailure(db_->lastError());
    for (auto* node : dirty_) {
        if (!db_->put(node->first, node->second.value)) {
            const std::string error = db_->lastError();
            db_->rollback();
            return reportFailure(error);
        }
    }
    // On failure the dirty marks stay, so the next flush retries the same changes.
    if (!db_->commit()) return reportFailure(db_->lastError());
    forgetChanges();
    ++commits_;
    unsynced_ = !durable;
    reportRecovery();
    foldLogIfLong(durable);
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

void SettingsStore::reportRecovery() {
    if (!failing_) return;
    failing_ = false;
    log_.info("settings: saving to " + file_.string() + " works again");
}

void SettingsStore::reportFailure(const std::string& error) {
    // A flush can fail every frame while a disk is full; one line per outage is enough.
    if (failing_) return;
    failing_ = true;
    log_.error("settings: cannot save to " + file_.string() + ": " + error + "; will retry");
}

}
