/*
 * Plays one clip through a cursor and a pair of ear gains that ramp towards their target, so level
 * changes do not click. Each render() first calls retarget(), then adds samples into the shared
 * buffer and moves the cursor; skip() moves the same state without output. A stop only sets flags
 * for a voice that has sounded, and a later render() or skip() finishes it.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>

namespace trelm {

AudioVoice::AudioVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, const PlayParams& params,
                       std::uint64_t order)
    : id_(id), clip_(std::move(clip)), params_(params), order_(order) {}

void AudioVoice::stop(std::size_t fadeFrames) {
    // A voice that never sounded has nothing to fade.
    if (!primed_) finished_ = true;
    // The first stop fixes the fade length; later calls cannot change it.
    if (stopping_) return;
    stopping_ = true;
    stopFrames_ = std::max<std::size_t>(fadeFrames, 1);
}

void AudioVoice::retarget(StereoGain target) {
    if (stopping_) target = {};
    if (!primed_) {
        // The first block starts at the right level; the clip's own attack takes care of the onset.
        current_ = target_ = target;
        primed_ = true;
        return;
    }
    // An unchanged target must leave a ramp in progress alone, or every block would restart it.
    if (target == target_) return;
    target_ = target;
    const std::size_t frames = stopping_ ? stopFrames_ : kRampFrames;
    float n = static_cast<float>(frames);
    // Starts from the current gain, even in mid-ramp, so there is no jump. Fading 0.5 to 0 over
    // 1000 frames steps by -0.0005.
    step_ = {(target.left - current_.left) / n, (target.right - current_.right) / n};
    rampLeft_ = frames;
}

void AudioVoice::advanceCursor(std::size_t frames) {
    std::size_t n = clip_->frames();
    cursor_ += frames;
    if (cursor_ < n) return;
    if (params_.loop && !stopping_) {
        // Cursor 900 plus 250 frames in a 1000-frame clip wraps to 150. The clip must not be
        // empty, which AudioMixer::play() ensures.
        cursor_ %= n;
    } else {
        cursor_ = n;
        finished_ = true;
    }
}

void AudioVoice::render(float* stereo, std::size_t frames, StereoGain target) {
    if (finished_) return;
    retarget(target);
    // Far away or muted: keep time without touching the buffer.
    if (rampLeft_ == 0 && current_ == StereoGain{}) {
        if (stopping_) finished_ = true;
        else advanceCursor(frames);
        return;
    }
    const float* data = clip_->samples().data();
    std::size_t n = clip_->frames();
    std::size_t i = 0;
    while (i < frames && !finished_) {
        if (stopping_ && rampLeft_ == 0) {
            finished_ = true;
            break;
        }
        // A run ends at the block's, clip's or ramp's end, whichever is first. With 200 frames
        // left of a loop, a 512-frame block takes 200, then wraps.
        std::size_t run = std::min(frames - i, n - cursor_);
        const float* src = data + cursor_;
        float* dst = stereo + 2 * i;
        if (rampLeft_ > 0) {
            run = std::min(run, rampLeft_);
            float l = current_.left, r = current_.right;
            for (std::size_t k = 0; k < run; ++k) {
                l += step_.left;
                r += step_.right;
                dst[2 * k] += src[k] * l;
                dst[2 * k + 1] += src[k] * r;
            }
            rampLeft_ -= run;
            // Landing exactly on the target removes rounding error, which the exact comparison
            // with silence above depends on.
            current_ = rampLeft_ == 0 ? target_ : StereoGain{l, r};
        } else {
            const float l = current_.left, r = current_.right;
            for (std::size_t k = 0; k < run; ++k) {
                dst[2 * k] += src[k] * l;
                dst[2 * k + 1] += src[k] * r;
            }
        }
        i += run;
        advanceCursor(run);
    }
}

void AudioVoice::skip(std::size_t frames) {
    if (finished_ || frames == 0) return;
    // Nobody hears this voice, so a fade out in progress can end right away.
    if (stopping_) {
        finished_ = true;
        return;
    }
    if (rampLeft_ > 0) {
        // Capped so that a long skip cannot carry the gain past its target.
        std::size_t k = std::min(frames, rampLeft_);
        current_.left += step_.left * static_cast<float>(k);
        current_.right += step_.right * static_cast<float>(k);
        rampLeft_ -= k;
        if (rampLeft_ == 0) current_ = target_;
    }
    advanceCursor(frames);
}

}
