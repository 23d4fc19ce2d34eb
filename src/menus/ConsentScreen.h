#pragma once
// The first-run question whether play statistics may be kept. The answer is stored ("Consent":
// 1 accepted, 2 declined) and sets the analytics service's consent; a later run, which already
// has an answer, moves on to the main menu at once.
#include "platform/core/Script.h"

namespace trelm {

class SettingsStore;

class ConsentScreen : public Script<ConsentScreen> {
public:
    static constexpr const char* kTypeName = "ConsentScreen";
    static void declare(Declare<ConsentScreen>& d);

    // Wired by the scene: the question with its two buttons, hidden until it is needed.
    Ref<GameObject> panel;

    // Whether `store` holds an answer (a value edited by hand to anything else is none).
    static bool answered(const SettingsStore& store);

    // Bound to the panel's buttons.
    void Accept();
    void Decline();

    void start() override;

private:
    void answer(int consent);
    void apply(int consent);
};

}
