/*
 * Hands a URL to SDL and logs a warning with SDL's error text on failure.
 */
#include "app/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace trelm {

bool openUrlWithSdl(const std::string& url, LogTarget log) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log.warning(std::string("could not open the link: ") + SDL_GetError());
    return false;
}

}
