#pragma once
// Word of meshes and textures that are gone, for the backends that keep copies of them on the GPU:
// a scene's models die with the scene, and their uploads must go with them, or every load would
// leave its copies behind. Assets the next scene still holds are never reported, so it reuses
// their uploads.
#include <cstdint>
#include <mutex>
#include <vector>

namespace trelm {

class ReleasedAssets {
public:
    // Hears of every asset released from now until it is destroyed.
    ReleasedAssets();
    ~ReleasedAssets();
    ReleasedAssets(const ReleasedAssets&) = delete;
    ReleasedAssets& operator=(const ReleasedAssets&) = delete;

    // The ids of the meshes and textures released since the last call (in place of what the
    // vectors held).
    void take(std::vector<std::uint64_t>& meshes, std::vector<std::uint64_t>& textures);

    // Called as an asset dies (from any thread).
    static void meshReleased(std::uint64_t id);
    static void textureReleased(std::uint64_t id);

private:
    std::mutex mutex_;
    std::vector<std::uint64_t> meshes_, textures_;
};

}
