/*
 * Keeps the list of voices and turns it into stereo sound. The game thread starts, changes and
 * stops voices; time then moves on in one of two ways: the device callback runs mix(), or, with no
 * device, advance() skips the voices forward unheard. Both take mutex_ around the voices,
 * listener, pause flag and master level, while output_ is left to the game thread. A voice that
 * ends stays in the list until advance() or play() removes it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/Log.h"

namespace trelm {
namespace {

// Below the knee the mix passes untouched; above it, peaks bend smoothly towards 1 instead of clipping.
constexpr float kLimiterKnee = 0.8f;

// Bends the magnitude and puts the sign back at the end, so both halves of the wave are treated
// alike. An input of 1.0 gives u = 1 and comes out as 0.9; 1.8 gives u = 5 and about 0.967.
float softLimit(float x) {
    float a = std::fabs(x);
    if (a <= kLimiterKnee) return x;
    constexpr float room = 1.0f - kLimiterKnee;
    // u / (1 + u) has tanh's shape at the knee (slope 1, creeping up to 1) at a fraction of its cost.
    float u = (a - kLimiterKnee) / room;
    float y = kLimiterKnee + room * (u / (1.0f + u));
    return std::copysign(y, x);
}

// NaN and infinity become 0, since one such gain would spoil the summed buffer for every voice.
// There is no upper bound, because mix() limits the sum afterwards.
float sanitizeVolume(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

}

// A limit of 0 is raised to 1; otherwise makeRoom() would refuse every play.
AudioMixer::AudioMixer(std::size_t maxVoices, LogTarget log) : maxVoices_(std::max<std::size_t>(maxVoices, 1)), log_(log) {
    // Never grows past this, so the audio thread never waits on an allocation made under the lock.
    voices_.reserve(maxVoices_);
}

AudioMixer::~AudioMixer() { closeDevice(); }

bool AudioMixer::openDevice() {
    if (deviceOpen()) return true;
    auto out = std::make_unique<SdlAudioOutput>();
    std::string error;
    // The output stays in a local until open() succeeds, so a failure leaves output_ null and
    // advance() keeps time. The callback holds this mixer's address, so the device must be closed
    // before the mixer goes away.
    if (!out->open(kSampleRate, kDeviceBufferFrames, [this](float* s, int n) { mix(s, n); }, error)) {
        log_.warning("audio: no output device (" + error + "); continuing silent");
        return false;
    }
    log_.info("audio: playing through SDL driver '" + out->driverName() + "'");
    output_ = std::move(out);
    return true;
}

void AudioMixer::closeDevice() {
    // Not under the mutex: closing waits for the audio thread, which may be waiting for the mutex.
    if (output_) output_->close();
    output_.reset();
}

bool AudioMixer::deviceOpen() const { return output_ != nullptr; }

// The caller must hold mutex_. The pointer is good only until voices_ next changes, because
// erasing shifts the later elements.
AudioVoice* AudioMixer::find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id() == id) return &v;
    return nullptr;
}

const AudioVoice* AudioMixer::find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id() == id) return &v;
    return nullptr;
}

void AudioMixer::removeFinished() {
    std::erase_if(voices_, [](const AudioVoice& v) { return v.finished(); });
}

// The caller must hold mutex_. A true result means there is a free slot, which keeps the emplace
// in play() within the reserved capacity.
bool AudioMixer::makeRoom() {
    removeFinished();
    if (voices_.size() < maxVoices_) return true;
    // Prefer a voice already fading out, then the oldest one-shot; loops are usually ambience the
    // game expects to keep.
    auto victim = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        bool candidate = it->stopping() || !it->params().loop;
        if (!candidate) continue;
        // Given one-shots of order 3 and 5 and a stopping loop of order 9, the loop goes first;
        // without it, order 3 goes.
        if (victim == voices_.end() || (it->stopping() && !victim->stopping()) ||
            (it->stopping() == victim->stopping() && it->order() < victim->order()))
            victim = it;
    }
    // Reached without a victim only when every voice is a loop that is not stopping.
    if (victim == voices_.end()) return false;
    voices_.erase(victim);
    return true;
}

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
    if (!clip || clip->frames() == 0) {
        log_.warning(clip ? "audio: clip '" + clip->name() + "' is empty; not played"
                          : std::string("audio: play() without a clip"));
        return {};
    }
    std::unique_lock lock(mutex_);
    if (!makeRoom()) {
        // Unlocks before building and writing the message, so logging does not hold up the audio
        // thread.
        lock.unlock();
        log_.warning("audio: all " + std::to_string(maxVoices_) + " voices loop; '" + clip->name() +
                     "' not played");
        return {};
    }
    // The id doubles as the voice's order, so a lower order means an older voice when makeRoom()
    // compares them.
    VoiceId id{nextId_++};
    PlayParams p = params;
    p.volume = sanitizeVolume(p.volume);
    voices_.emplace_back(id, std::move(clip), p, id.value);
    return id;
}

VoiceId AudioMixer::playAt(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume) {
    PlayParams p;
    p.volume = volume;
    p.position = position;
    return play(std::move(clip), p);
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (auto* v = find(id)) v->stop();
}

void AudioMixer::fadeOut(VoiceId id, double seconds) {
    // The 60 second cap keeps the cast to a frame count in range. 1.5 seconds becomes 72000
    // frames; 0 or a non-finite length becomes 0, which AudioVoice::stop() raises to one frame.
    const double frames = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 60.0) * kSampleRate : 0.0;
    std::lock_guard lock(mutex_);
    if (auto* v = find(id)) v->stop(static_cast<std::size_t>(frames));
}

void AudioMixer::stopOwner(std::uint64_t owner) {
    // 0 marks ownerless one-shots, which must survive whatever started them.
    if (owner == 0) return;
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.params().owner == owner) v.stop();
}

void AudioMixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) v.stop();
}

bool AudioMixer::playing(VoiceId id) const {
    std::lock_guard lock(mutex_);
    // A voice already removed from the list is not found, so its id reads the same as a stopped
    // one.
    const auto* v = find(id);
    return v && v->active();
}

std::size_t AudioMixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const AudioVoice& v) { return v.active(); }));
}

void AudioMixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (auto* v = find(id)) v->setVolume(sanitizeVolume(volume));
}

void AudioMixer::setPosition(VoiceId id, Vec3 position) {
    std::lock_guard lock(mutex_);
    if (auto* v = find(id)) v->setPosition(position);
}

void AudioMixer::setListener(Vec3 position, Vec3 forward, Vec3 up) {
    std::lock_guard lock(mutex_);
    listener_.set(position, forward, up);
}

void AudioMixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    // targetGain() reads this for each voice it serves on every block, so voices already sounding
    // ramp to the new level instead of jumping.
    master_ = sanitizeVolume(volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Comes before the early return so that finished voices are also cleared while paused or while
    // a device is open.
    removeFinished();
    if (output_ || paused_ || !(seconds > 0.0) || !std::isfinite(seconds)) return;
    // Carry the fraction so many short frames add up to exactly the real sample count.
    pendingFrames_ += seconds * kSampleRate;
    // At 144 frames per second each call adds 333.33 samples: 333 are skipped and the remainder
    // waits for the next call.
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    for (auto& v : voices_) v.skip(static_cast<std::size_t>(whole));
}

// Called by mix() with mutex_ held, as it reads the listener and master level. A voice without a
// position gets the same level in both ears: volume 0.5 under master 0.5 gives 0.25.
StereoGain AudioMixer::targetGain(const AudioVoice& voice) const {
    const PlayParams& p = voice.params();
    float level = p.volume * master_;
    if (!p.position) return {level, level};
    StereoGain g = listener_.gains(*p.position, p.minDistance, p.maxDistance);
    return {g.left * level, g.right * level};
}

void AudioMixer::mix(float* stereoOut, int frames) {
    if (frames <= 0) return;
    auto n = static_cast<std::size_t>(frames);
    std::memset(stereoOut, 0, n * 2 * sizeof(float));
    {
        std::lock_guard lock(mutex_);
        // The buffer is already zeroed, so returning here outputs silence, and since no cursor
        // moves, voices resume where they were.
        if (paused_) return;
        for (auto& v : voices_)
            if (!v.finished()) v.render(stereoOut, n, targetGain(v));
    }
    // Limits the sum, not each voice, and does so after the lock is released because only the
    // caller's buffer is touched.
    for (std::size_t i = 0; i < n * 2; ++i) stereoOut[i] = softLimit(stereoOut[i]);
}

}
