#pragma once

namespace trelm {

// Shape of one cycle for the tone generators.
enum class Waveform { Sine, Square, Saw, Triangle };

}
