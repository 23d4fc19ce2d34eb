#pragma once
// A texture asset: RGBA8 pixels kept on the CPU (procedural, made at start-up) plus how to sample
// them. The renderer uploads it on first use and again whenever `version()` changes.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/ReleasedAssets.h"

#include "platform/render/TextureData.h"

namespace trelm {

class Texture {
public:
    Texture(std::string name, TextureData data, TextureSampling sampling = {})
        : name_(std::move(name)), data_(std::move(data)), sampling_(sampling), id_(nextId()) {}

    // The backends free their upload of it (as for a mesh, a copy shares the id).
    ~Texture() { ReleasedAssets::textureReleased(id_); }

    const std::string& name() const { return name_; }
    int width() const { return data_.width; }
    int height() const { return data_.height; }
    const TextureData& data() const { return data_; }
    const TextureSampling& sampling() const { return sampling_; }
    // Replaces the pixels; the renderer uploads them again.
    void setData(TextureData data) {
        data_ = std::move(data);
        ++version_;
    }
    // Unique for the run, never reused.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    static std::uint64_t nextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    std::string name_;
    TextureData data_;
    TextureSampling sampling_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}
