#pragma once
// Analytics: named events with an optional value (a level number as decimal text) and the screen
// they came from. Kept in memory for the session; with the player's consent also appended as JSON
// lines to analytics.jsonl in the data folder, capped in size with one older file kept beside it.
// Nothing in the game waits for it or reads it back, and a file that cannot be written is logged
// once and never stops the game.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trelm {

class Engine;
class EventFile;

struct AnalyticsEvent {
    AnalyticsEvent() = default;
    AnalyticsEvent(std::string name, std::string value, std::string screen, std::string reason = {})
        : name(std::move(name)), value(std::move(value)), screen(std::move(screen)), reason(std::move(reason)) {}

    std::string name;
    std::string value;   // empty when the event carries none
    std::string screen;  // empty when not given
    std::string reason;  // why it happened (a lost level: "time", "water", ...); empty when not given
};

class Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 1024 * 1024;
    // Events kept for events(); counts and last values cover the whole session regardless.
    static constexpr std::size_t kKeptEvents = 10000;

    explicit Analytics(Engine& engine);
    ~Analytics();

    // Reports an event.
    void send(AnalyticsEvent event);
    // Reports an event with no value.
    void event(std::string_view name) { send({std::string(name), {}, {}}); }
    // Reports an event with a level number.
    void levelEvent(std::string_view name, int level) { send({std::string(name), std::to_string(level), {}}); }
    // Reports an event with a level number and the reason behind it.
    void levelEvent(std::string_view name, int level, std::string_view reason) {
        send({std::string(name), std::to_string(level), {}, std::string(reason)});
    }
    // Reports an event from a named screen.
    void screenEvent(std::string_view name, std::string_view screen) {
        send({std::string(name), {}, std::string(screen)});
    }

    // Events of that name so far this session.
    std::size_t count(std::string_view name) const;
    // The value sent with the last event of that name, if any was sent.
    std::optional<std::string> last(std::string_view name) const;
    // The latest events, oldest first (at most kKeptEvents).
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    // Whether events may be written to the data folder (false until the player accepts). Events
    // sent before consent stay in memory only.
    void setConsent(bool granted);
    bool consent() const { return consent_; }

    // The data folder the file goes in; empty (the default, and a store kept in memory) writes none.
    void setFolder(const std::filesystem::path& folder);
    // The file events go to, or empty when there is no folder.
    std::filesystem::path filePath() const;
    // Size at which the file moves aside to analytics.jsonl.1.
    void setMaxFileBytes(std::uintmax_t bytes);
    // The wall clock stamped on each written line (the system clock unless set).
    void setClock(std::function<std::chrono::system_clock::time_point()> clock) { clock_ = std::move(clock); }
    // Lines written to the file this session.
    std::size_t writtenLines() const { return written_; }

    // One JSON line for `event` at `when`, as written to the file.
    static std::string jsonLine(const AnalyticsEvent& event, std::chrono::system_clock::time_point when);

private:
    void write(const AnalyticsEvent& event);

    Engine& engine_;
    std::vector<AnalyticsEvent> events_;
    struct Tally {
        std::size_t count = 0;
        std::string last;
    };
    std::map<std::string, Tally, std::less<>> tallies_;
    bool consent_ = false;
    std::unique_ptr<EventFile> file_;
    std::uintmax_t maxFileBytes_ = kDefaultMaxFileBytes;
    std::function<std::chrono::system_clock::time_point()> clock_;
    std::size_t written_ = 0;
    bool failureLogged_ = false;
};

}
