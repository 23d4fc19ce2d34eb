#pragma once
// The main menu: play, the animated exit confirmation, the three outside pages, and the
// banners that go with each state.
#include <string>

#include "platform/core/Script.h"

namespace trelm {

class TrelmMenu : public Script<TrelmMenu> {
public:
    static constexpr const char* kTypeName = "TrelmMenu";
    static void declare(Declare<TrelmMenu>& d);

    // Wired by the scene: the exit confirmation with its yes and no buttons, hidden at first.
    Ref<GameObject> exitPanel;
    // The outside pages: this game's store page, the maker's other games, the privacy policy.
    std::string rateUrl;
    std::string moreAppsUrl;
    std::string privacyUrl;

    // Bound to the menu's buttons.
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
