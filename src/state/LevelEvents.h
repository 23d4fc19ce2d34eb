#pragma once
// The level's events, one road for them. Combat and the level's scripts raise what happened (an
// enemy killed, the player's death, a finishing shot over, the application sent away); the
// level's controller hears each and answers with its own operations, and raises the level's turns
// (started, paused, resumed, won, lost) for whoever listens. It also answers the few questions the
// fighting asks of the level: its number, the body the player has now, whether it is under way.
//
// One per engine: engine.service<LevelEvents>(). A listener belongs to a component and goes with
// it, so a scene's listeners never outlive the scene. Delivery is at once, on the raiser's step,
// to every listener in the order they came: an operation's effects land exactly where they did
// when the raiser called it. A listener's failure ends the delivery and is logged by the raiser's
// step, as the call's would be.
#include <functional>
#include <vector>

#include "platform/core/Ref.h"

namespace trelm {

class Component;
class Engine;
class GameObject;

// An enemy down. Every path a death takes reports once, and the level counts each report.
struct Kill {
    GameObject* killer = nullptr;  // whoever dealt the last hit, or nullptr
    GameObject* victim = nullptr;
};

// How the level was lost: the player's body killed, drowned, or the clock run out.
enum class DeathCause { Killed, Drowned, OutOfTime };
struct PlayerDeath {
    DeathCause cause = DeathCause::Killed;
    GameObject* body = nullptr;    // the body that died (the current one for the clock)
    GameObject* killer = nullptr;  // the last hit's dealer, the water, or nullptr
};

// The level's turns, raised by its controller as its operations take effect.
enum class LevelTurn { Started, Paused, Resumed, Won, Lost };

// What the level's controller tells about the level it runs.
class LevelFacts {
public:
    virtual int levelNumber() const = 0;
    virtual GameObject* playerBody() const = 0;
    virtual bool hasStarted() const = 0;

protected:
    ~LevelFacts() = default;
};

class LevelEvents {
public:
    explicit LevelEvents(Engine& engine) : engine_(engine) {}

    // The controller of the loaded level, from its wake on. The next level's replaces it, and the
    // listeners the old one left go with it.
    void setLevel(Component& controller, const LevelFacts& facts);
    // Whether a level's controller is alive.
    bool inLevel() const { return facts() != nullptr; }
    // The level's number; 0 outside a level.
    int levelNumber() const;
    // The body the player controls now; nullptr outside a level or once it is gone.
    GameObject* player() const;
    // Started, not paused, neither won nor lost.
    bool underWay() const;

    // Raising. A kill, a death or a finish that no one hears is a content error: the raiser's
    // step logs it (a missing reference, as when there is no level to tell).
    void kill(const Kill& kill);
    void playerDied(const PlayerDeath& death);
    // An objective's finishing shot is over: the level completes.
    void finished();
    // The application lost the focus or went to the background.
    void applicationPaused();
    void turn(LevelTurn turn);

    // Listening, for as long as `owner` lives.
    void onKill(Component& owner, std::function<void(const Kill&)> heard);
    void onPlayerDeath(Component& owner, std::function<void(const PlayerDeath&)> heard);
    void onFinished(Component& owner, std::function<void()> heard);
    void onApplicationPaused(Component& owner, std::function<void()> heard);
    void onTurn(Component& owner, std::function<void(LevelTurn)> heard);

private:
    template <class... A>
    struct Listener {
        Ref<Component> owner;
        std::function<void(A...)> heard;
    };
    template <class... A>
    using Listeners = std::vector<Listener<A...>>;

    const LevelFacts* facts() const;
    template <class... A>
    static void add(Listeners<A...>& list, Component& owner, std::function<void(A...)> heard);
    // Delivers to the live listeners; false when there were none.
    template <class... A>
    static void dropOwnedBy(Listeners<A...>& list, const Component* owner);
    template <class... A>
    static bool deliver(Listeners<A...>& list, A... args);

    Engine& engine_;
    Ref<Component> controller_;
    const LevelFacts* facts_ = nullptr;
    Listeners<const Kill&> kills_;
    Listeners<const PlayerDeath&> deaths_;
    Listeners<> finishes_;
    Listeners<> appPauses_;
    Listeners<LevelTurn> turns_;
};

}
