#pragma once
// Analytics: named events with an optional value (a level number as decimal text) and the screen
// they came from. Kept in memory for the session; with the player's consent also appended to a
// file in the data folder. Nothing in the game waits for it or reads it back.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelm {

class Engine;

struct AnalyticsEvent {
    std::string name;
    std::string value;   // empty when the event carries none
    std::string screen;  // empty when not given
};

class Analytics {
public:
    explicit Analytics(Engine& engine);
    ~Analytics();

    // Reports an event.
    void send(AnalyticsEvent event);
    // Reports an event with no value.
    void event(std::string_view name) { send({std::string(name), {}, {}}); }
    // Reports an event with a level number.
    void levelEvent(std::string_view name, int level) { send({std::string(name), std::to_string(level), {}}); }
    // Reports an event from a named screen.
    void screenEvent(std::string_view name, std::string_view screen) {
        send({std::string(name), {}, std::string(screen)});
    }

    // Events of that name so far this session.
    std::size_t count(std::string_view name) const;
    // The value sent with the last event of that name, if any was sent.
    std::optional<std::string> last(std::string_view name) const;
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    // Whether events may be written to the data folder (false until the player accepts).
    void setConsent(bool granted);
    bool consent() const { return consent_; }

private:
    Engine& engine_;
    std::vector<AnalyticsEvent> events_;
    bool consent_ = false;
};

}
