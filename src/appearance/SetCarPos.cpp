/*
 * Resets the height to 1.3 when disabled, leaving x and z alone.
 */
#include "appearance/SetCarPos.h"

#include "platform/core/GameObject.h"

namespace trelm {

void SetCarPos::onDisable() {
    Transform& t = gameObject().transform();
    const Vec3 p = t.position();
    t.setPosition({p.x, kHeight, p.z});
}

}
