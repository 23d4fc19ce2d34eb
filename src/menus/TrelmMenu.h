#pragma once
// The main menu: play, the animated exit confirmation, the three outside pages, and the
// banners that go with each state.
#include "platform/core/Script.h"

namespace trelm {

class TrelmMenu : public Script<TrelmMenu> {
public:
    static constexpr const char* kTypeName = "TrelmMenu";
    static void declare(Declare<TrelmMenu>& d);

    // Wired by the scene: the exit confirmation with its yes and no buttons, hidden at first.
    Ref<GameObject> exitPanel;

    // Bound to the menu's buttons. The outside pages are the game's links (GameLinks.h).
    void Play();
    void Exit();
    void Yes();
    void No();
    void RateUs();
    void MoreApps();
    void PrivacyButton();
    // Called by name when the exit panel's tweens end.
    void ShowAd();
    void FalseExitPanel();

    void start() override;
};

}
