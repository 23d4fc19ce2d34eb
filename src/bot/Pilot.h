#pragma once
// Plays one level the way a person at the controls would: dismisses the briefing, picks a goal
// from what the screen shows (a finish gate, the level's parking bays, the nearest enemy), finds
// the way there along the streets of the minimap, steers and fires through the named axes and
// buttons, switches bodies with the mode bar, and reads the outcome off the panel that pops up.
#include <string>
#include <vector>

#include "bot/RoadGrid.h"
#include "bot/Screen.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace trelm {
class Engine;
class GameObject;
class TrelmPlay;
}

namespace trelm::bot {

// How a level ended, as its panel and its driving display showed it.
struct LevelResult {
    int level = 0;
    bool won = false;
    std::string cause;   // kills, finish, parking; time, water, destroyed
    double seconds = 0;  // from the briefing's end to the panel
    int kills = 0;
    int health = 0;      // percent of the bar left
};

class Pilot {
public:
    Pilot(Engine& engine, int level);

    // One frame's look and touch; true once the outcome panel is fully shown.
    bool act();
    const LevelResult& result() const { return result_; }
    // What the bot is doing now, for the label a watcher sees.
    const std::string& goal() const { return goal_; }

private:
    enum class Body { Bus, Fly, Robot };
    struct Target {
        Vec3 at{0.0f};
        std::string what;
        bool park = false;   // stop in it and wait
        bool fight = false;  // hold off and shoot once near
        bool air = false;    // best reached by the flying bus
    };

    TrelmPlay* play() const;
    bool readOutcome(TrelmPlay& play);
    Target chooseTarget(TrelmPlay& play, GameObject& body);
    void drive(GameObject& body, const Target& t, float dt);
    void fly(GameObject& body, const Target& t);
    void walk(GameObject& body, const Target& t);
    void fire(GameObject& body);
    void fireFromAir(GameObject& body);
    void steer(float vertical, float horizontal);
    void release();
    Body bodyOf(TrelmPlay& play, GameObject& body) const;
    void changeBody(const char* mode);

    Engine& engine_;
    Screen screen_;
    int level_;
    LevelResult result_;
    std::string goal_ = "waiting for the level";
    RoadGrid roads_;
    double now_ = 0, startedAt_ = -1, lastClick_ = -10, decidedAt_ = -1;
    int parkIndex_ = 1;
    double parkedSince_ = -1;
    // The route being followed, and where it was planned to.
    std::vector<Vec3> route_;
    std::size_t routeStep_ = 0;
    Vec3 routeEnd_{1e9f};
    double routeAt_ = -10;
    // Stuck: no headway while pressing on; then back off a little.
    double slowSince_ = -1, reverseUntil_ = -1;
    // No headway toward the target for a while: the street ahead is taken as shut for a time.
    double progressAt_ = -1;
    float progressDistance_ = 1e9f;
    struct Blocked {
        Vec3 at;
        double until;
    };
    std::vector<Blocked> blocked_;
    int shutCount_ = 0;
    float reverseSteer_ = 0;
    long frame_ = 0, lastShot_ = -100;
    bool fireHeld_ = false, missileHeld_ = false;
    double bodyChangedAt_ = -10;
    double lastMissile_ = -10;
};

}
