/*
 * Fetches the renderer's material once in start and then sets its texture offset from the absolute
 * game clock, so no frame error builds up.
 */
#include "effects/TexRepeat.h"

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MaterialProperty.h"

namespace trelm {

void TexRepeat::start() { mat = &gameObject().requireComponent<MeshRenderer>().material(); }

void TexRepeat::update() {
    mat->setTextureOffset(MaterialProperty::MainTex, {static_cast<float>(speed * time().time()), 0.0f});
}

}
