/*
 * Turns a contact with a hazard into one random sound and one report to the game. The damage is
 * only passed on: no health changes here, and with no crash hook bound the sound is the whole
 * effect.
 */
#include "platform/packages/weapons/AircraftCrash.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/physics/Collision.h"

namespace trelm {

void AircraftCrash::declare(Declare<AircraftCrash>& d) {
    d.field("hazardTags", &AircraftCrash::hazardTags);
    d.field("airportTag", &AircraftCrash::airportTag);
    d.field("crashDamage", &AircraftCrash::crashDamage);
    // Clips are assets, not values: the field reads as their names.
    FieldInfo sounds;
    sounds.name = "crashSounds";
    sounds.isList = true;
    sounds.size = [](const Component& c) { return static_cast<const AircraftCrash&>(c).crashSounds.size(); };
    sounds.at = [](const Component& c, std::size_t i) -> FieldValue {
        const auto& list = static_cast<const AircraftCrash&>(c).crashSounds;
        // A null clip reads as an empty value instead of being skipped, so positions and the
        // reported size still agree.
        if (i >= list.size() || !list[i]) return {};
        return list[i]->name();
    };
    // Clips are shared assets: a copy plays the same ones.
    sounds.copy = [](const Component& from, Component& to) {
        static_cast<AircraftCrash&>(to).crashSounds = static_cast<const AircraftCrash&>(from).crashSounds;
    };
    d.custom(std::move(sounds));
}

bool AircraftCrash::isHazard(const std::string& tag) const {
    // The airport tag wins: with both "Scene" and "Airport" listed as hazards, touching "Airport"
    // is still no crash.
    return tag != airportTag && std::find(hazardTags.begin(), hazardTags.end(), tag) != hazardTags.end();
}

void AircraftCrash::onCollisionEnter(const Collision& collision) {
    GameObject* hit = collision.gameObject;
    if (!hit || !isHazard(hit->tag())) return;
    if (!crashSounds.empty()) {
        const auto pick = static_cast<std::size_t>(random().range(0, static_cast<int>(crashSounds.size())));
        // An empty entry in the list makes this crash silent, but it is still reported below.
        if (crashSounds[pick]) engine().service<Audio>().playClipAtPoint(crashSounds[pick], gameObject().transform().position());
    }
    CombatHooks& hooks = engine().service<CombatHooks>();
    // The report holds references to both objects and exists only for this call, so a hook must
    // not keep it.
    if (hooks.crash) hooks.crash({gameObject(), *hit, crashDamage});
}

}
