#pragma once
// Crashes an aircraft that touches scenery: on a contact with an object whose tag is one of
// `hazardTags` and not `airportTag`, one of its crash sounds plays where it is and the game's crash
// hook gets `crashDamage`, with the object hit as the killer.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Script.h"

namespace trelm {

class AircraftCrash : public Script<AircraftCrash> {
public:
    static constexpr const char* kTypeName = "AircraftCrash";
    static void declare(Declare<AircraftCrash>& d);

    std::vector<std::string> hazardTags{"Scene"};
    std::string airportTag = "Airport";  // where it may land, even when a hazard tag says otherwise
    int crashDamage = 100;
    std::vector<std::shared_ptr<const AudioClip>> crashSounds;  // one plays at random; may be empty

    // Whether touching an object tagged `tag` is a crash.
    bool isHazard(const std::string& tag) const;

    void onCollisionEnter(const Collision& collision) override;
};

}
