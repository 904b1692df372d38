// Every sound of the game, synthesised in code and encoded as MP3: the effects, the rewind sounds and the
// background music loop.
#pragma once

#include <string>

namespace content {

class SoundLibrary {
public:
    static constexpr double kMusicSeconds = 32.0;  // 16 bars at 120 beats per minute
    static bool writeAll(const std::string& outDir, unsigned threads);
    // A review picture of every sound: its level over time (peak and RMS), one row each.
    static bool waveformSheet(const std::string& file);
};

}  // namespace content
