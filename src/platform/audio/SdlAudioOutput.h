#pragma once
// The SDL audio device: pulls stereo float frames from a fill function on SDL's own thread.
#include <cstdint>
#include <functional>
#include <string>

namespace trelm {

class SdlAudioOutput {
public:
    // Called on the audio thread to write `frames` interleaved stereo frames.
    using Fill = std::function<void(float* stereo, int frames)>;

    SdlAudioOutput() = default;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    // Closes the device if open.
    ~SdlAudioOutput();

    // Opens the default device as stereo float at `sampleRate` and starts it; on failure returns false
    // and puts SDL's reason in `error`. SDL converts if the hardware wants another format.
    bool open(int sampleRate, int bufferFrames, Fill fill, std::string& error);
    // Stops the device and waits for its thread; safe when not open.
    void close();
    // Whether a device is running.
    bool isOpen() const { return device_ != 0; }
    // Name of the SDL driver in use ("pulseaudio", "disk", ...), empty when closed.
    std::string driverName() const;

private:
    std::uint32_t device_ = 0;
    Fill fill_;
};

}
