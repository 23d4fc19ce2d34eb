#pragma once
// Scale tweens: scale an object to a target over a time, with delay, local flag, an easing curve,
// ping-pong looping and an operation called by name when it ends. Runs on scaled time in phase 5
// of the frame; a tween of an inactive object waits until the object is active again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"

namespace trelm {

class Engine;

enum class TweenLoop { None, PingPong, Restart };

struct ScaleTween {
    Vec3 to{1.0f};
    float seconds = 1;
    float delay = 0;
    bool local = true;  // false: `to` is a world scale, divided by the parents' scale when the tween starts
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::None;
    std::string onComplete;          // operation called by name on the completion target's scripts
    Ref<GameObject> completeTarget;  // never set: the tweened object; set and since destroyed: nobody
};

class Tweens : public EngineSystem {
public:
    SystemPlace place() const override { return SystemPlace::Tweens; }
    explicit Tweens(Engine& engine) : engine_(engine) {}

    // Starts a scale tween of `object`; earlier scale tweens of it keep running unless stopped.
    void scaleTo(GameObject& object, const ScaleTween& tween);
    // Scales `object` to `to` in `seconds` with `curve` (the common case).
    void scaleTo(GameObject& object, Vec3 to, float seconds, Ease curve = Ease::Linear, float delay = 0,
                 std::string onComplete = {});
    // Stops every tween of `object` where it stands; no completion call is made.
    void stop(GameObject& object);
    // Number of running tweens of `object`.
    std::size_t count(const GameObject& object) const;

    void runTweens(Engine& engine, double dt) override;

private:
    struct Running {
        Ref<GameObject> target;
        ScaleTween spec;
        Vec3 from{1.0f};
        Vec3 to{1.0f};
        double elapsed = 0;  // includes the delay
        bool begun = false;
        bool forward = true;
        bool done = false;
    };
    Engine& engine_;
    std::vector<Running> running_;
};

}
