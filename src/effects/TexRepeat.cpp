#include "effects/TexRepeat.h"

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace trelm {

void TexRepeat::start() { mat = &gameObject().requireComponent<MeshRenderer>().material(); }

void TexRepeat::update() {
    mat->setTextureOffset("_MainTex", {static_cast<float>(speed * time().time()), 0.0f});
}

}
