#pragma once
// A crash for a body that flies but is no aircraft of the kit: hitting scenery (tags in
// `hazardTags`) faster than `safeMetresPerSecond` along the contact's normal takes
// `damagePerMetrePerSecond` for every metre per second over it off the body's DamageManager,
// with the scenery as the killer. A landing or a graze costs nothing; a wall at full speed can
// kill. One crash per `quietSeconds`, so a body scraping along a wall is not hit every step.
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace trelm {

class ImpactDamage : public Script<ImpactDamage> {
public:
    static constexpr const char* kTypeName = "ImpactDamage";
    static void declare(Declare<ImpactDamage>& d);

    std::vector<std::string> hazardTags{"Scene"};
    float safeMetresPerSecond = 8.0f;
    float damagePerMetrePerSecond = 70.0f;
    float quietSeconds = 0.5f;

    // The damage a crash at `approachMetresPerSecond` deals (0 at or under the safe speed).
    int damageFor(float approachMetresPerSecond) const;

    void onCollisionEnter(const Collision& collision) override;

private:
    double lastCrash_ = -1e9;
};

}
