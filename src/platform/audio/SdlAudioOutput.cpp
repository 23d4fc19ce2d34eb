#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

namespace trelm {
namespace {

void SDLCALL fillCallback(void* user, Uint8* stream, int len) {
    auto* fill = static_cast<SdlAudioOutput::Fill*>(user);
    (*fill)(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}

SdlAudioOutput::~SdlAudioOutput() { close(); }

bool SdlAudioOutput::open(int sampleRate, int bufferFrames, Fill fill, std::string& error) {
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    fill_ = std::move(fill);
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = fillCallback;
    want.userdata = &fill_;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts for us, so the fill function always sees the mixer's own format.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        fill_ = nullptr;
        return false;
    }
    device_ = dev;
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (!isOpen()) return;
    // Joins SDL's thread, so the fill function is not running once this returns.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    fill_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioOutput::driverName() const {
    if (!isOpen()) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}
