/*
 * Each event passes through send, which updates a tally for its name, appends a JSON line if
 * consent and a folder are both in place, and then stores the event in a bounded list. Tallies
 * live apart from that list, so trimming it leaves counts and last values intact. Consent and
 * folder may be set in either order, but events sent before both are present are not written
 * later.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Engine.h"

#include <ctime>

#include "platform/core/Log.h"
#include "platform/services/EventFile.h"
#include "platform/services/Json.h"

namespace trelm {
namespace {

// UTC with milliseconds, so lines from two sessions sort by time as text.
std::string utcStamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    long millis = static_cast<long>(ms % 1000);
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder. For ms =
    // -1, seconds 0 and millis -1 become -1 and 999, printed as 23:59:59.999 on 1969-12-31.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

}

Analytics::Analytics(Engine& engine) : engine_(engine), clock_([] { return std::chrono::system_clock::now(); }) {}

// Defined here because destroying the unique_ptr needs the complete EventFile, which the header
// only declares.
Analytics::~Analytics() = default;

void Analytics::send(AnalyticsEvent event) {
    auto it = tallies_.find(event.name);
    if (it == tallies_.end()) it = tallies_.emplace(event.name, Tally{}).first;
    ++it->second.count;
    it->second.last = event.value;
    // Must run before the move below, which takes the event's strings.
    if (consent_ && file_) write(event);
    // Drop the older half at once, so a long session does not shift the list on every event.
    if (events_.size() >= kKeptEvents) events_.erase(events_.begin(), events_.begin() + kKeptEvents / 2);
    events_.push_back(std::move(event));
}

std::size_t Analytics::count(std::string_view name) const {
    auto it = tallies_.find(name);
    return it == tallies_.end() ? 0 : it->second.count;
}

std::optional<std::string> Analytics::last(std::string_view name) const {
    auto it = tallies_.find(name);
    // No value means the name was never sent; an empty string means its last event carried none.
    if (it == tallies_.end()) return std::nullopt;
    return it->second.last;
}

void Analytics::setConsent(bool granted) { consent_ = granted; }

void Analytics::setFolder(const std::filesystem::path& folder) {
    if (folder.empty()) file_.reset();
    else file_ = std::make_unique<EventFile>(folder / kFileName, maxFileBytes_);
    // A new folder gets its own warning if writing fails there.
    failureLogged_ = false;
}

std::filesystem::path Analytics::filePath() const { return file_ ? file_->path() : std::filesystem::path(); }

void Analytics::setMaxFileBytes(std::uintmax_t bytes) {
    maxFileBytes_ = bytes;
    // EventFile's cap is fixed at construction, so it is replaced. The new one copies the path
    // before the assignment destroys the old one.
    if (file_) file_ = std::make_unique<EventFile>(file_->path(), maxFileBytes_);
}

std::string Analytics::jsonLine(const AnalyticsEvent& event, std::chrono::system_clock::time_point when) {
    std::string line = "{\"time\":";
    appendJsonString(line, utcStamp(when));
    line += ",\"event\":";
    appendJsonString(line, event.name);
    line += ",\"value\":";
    appendJsonString(line, event.value);
    line += ",\"screen\":";
    appendJsonString(line, event.screen);
    if (!event.reason.empty()) {
        line += ",\"reason\":";
        appendJsonString(line, event.reason);
    }
    line += '}';
    return line;
}

void Analytics::write(const AnalyticsEvent& event) {
    std::string error;
    if (file_->append(jsonLine(event, clock_()), error)) {
        ++written_;
        return;
    }
    // One line is enough to say the file is not being kept; the game plays on either way.
    if (failureLogged_) return;
    failureLogged_ = true;
    engine_.log().warning("analytics: " + error + "; events are kept in memory only");
}

}
