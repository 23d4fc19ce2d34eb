#pragma once
// Opens an address with SDL's URL opener, which hands it to the desktop's browser as one
// argument; no shell ever reads it.
#include <string>

#include "platform/core/Log.h"

namespace trelm {

// True when SDL handed `url` on; false, with SDL's reason told to `log`, when it could not.
bool openUrlWithSdl(const std::string& url, LogTarget log);

}
