#include "app/DataFolder.h"

#include "platform/core/DataFolder.h"

namespace trelm {

std::filesystem::path dataFolder(const std::string& given) {
    if (!given.empty()) return given;
    // An installed game reads PREFIX/share/trelm beside its binary, a build tree the source's data/.
    if (std::filesystem::path found = DataFolder::find(); !found.empty()) return found;
    return DataFolder::sourceData();
}

}
