#include "app/DataFolder.h"

namespace trelm {

std::filesystem::path dataFolder(const std::string& given) {
    if (!given.empty()) return given;
    return TRELM_SOURCE_DATA_DIR;
}

}
