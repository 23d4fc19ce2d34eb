/*
 * Sets every wired icon on each call, so disabling also shows icons that were hidden before the
 * panel opened.
 */
#include "menus/HideAdIcons.h"

namespace trelm {

void HideAdIcons::declare(Declare<HideAdIcons>& d) { d.field("adIcons", &HideAdIcons::adIcons); }

void HideAdIcons::onEnable() { show(false); }

void HideAdIcons::onDisable() { show(true); }

void HideAdIcons::show(bool shown) {
    for (const Ref<GameObject>& icon : adIcons) icon->setActive(shown);
}

}
