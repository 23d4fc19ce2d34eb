/*
 * Reads the body colour from the shared game state and needs a MeshRenderer on the same object.
 */
#include "appearance/AssignCarColor.h"

#include "platform/render/MeshRenderer.h"
#include "state/TrelmManager.h"

namespace trelm {

void AssignCarColor::start() {
    gameObject().requireComponent<MeshRenderer>().material().setColor(TrelmManager::Instance(engine()).bodyMainColor);
}

}
