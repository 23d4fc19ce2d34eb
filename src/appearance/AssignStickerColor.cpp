/*
 * Copies the holder's colour once, so a later change to the holder does not reach this sprite; a
 * missing holder is a content error.
 */
#include "appearance/AssignStickerColor.h"

#include "appearance/GetStickerColor.h"
#include "platform/render/SpriteRenderer.h"

namespace trelm {

void AssignStickerColor::start() {
    const GetStickerColor* holder = gameObject().getComponentInParent<GetStickerColor>();
    if (!holder) throw ContentError("'" + gameObject().path() + "' has no GetStickerColor on it or above it");
    gameObject().requireComponent<SpriteRenderer>().color = holder->stickerColor;
}

}
