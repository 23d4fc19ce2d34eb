#include "platform/core/DataFolder.h"

#include <system_error>

#ifndef TRELM_SOURCE_DATA_DIR
#define TRELM_SOURCE_DATA_DIR ""
#endif

namespace trelm {
namespace {

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

std::filesystem::path tidy(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path out = std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
    return ec ? p.lexically_normal() : out;
}

}

std::filesystem::path DataFolder::findFrom(const std::filesystem::path& executable, const std::filesystem::path& sourceData) {
    if (!executable.empty()) {
        // The installed layout comes first: a build tree's binary never has it, and an installed
        // one must not read a source tree that happens to lie where it was built.
        const std::filesystem::path installed = executable.parent_path() / ".." / "share" / "trelm";
        if (isFolder(installed)) return tidy(installed);
    }
    if (isFolder(sourceData)) return tidy(sourceData);
    return {};
}

std::filesystem::path DataFolder::executable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

std::filesystem::path DataFolder::sourceData() { return TRELM_SOURCE_DATA_DIR; }

std::filesystem::path DataFolder::find() { return findFrom(executable(), sourceData()); }

}
