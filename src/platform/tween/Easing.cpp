#include "platform/tween/Easing.h"

#include <cstdint>  // tweeny needs it on g++ 12
#include <tweeny/tweeny.h>

namespace trelm {

float ease(Ease curve, float t) {
    // Every curve starts at 0 and ends at 1; the exponential ones only approach their ends
    // (2^-10 short), so a finished tween would stop a hair off its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using e = tweeny::easing;
    switch (curve) {
    case Ease::Linear: return t;
    case Ease::EaseInQuad: return e::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutQuad: return e::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInOutQuad: return e::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInCubic: return e::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutCubic: return e::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInOutCubic: return e::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInSine: return e::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutSine: return e::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInOutSine: return e::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInExpo: return e::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutExpo: return e::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInBack: return e::backIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutBack: return e::backOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInOutBack: return e::backInOut.run(t, 0.0f, 1.0f);
    case Ease::EaseOutElastic: return e::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::EaseOutBounce: return e::bounceOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

}
