// Every sound of the game, synthesised in code and encoded as MP3.
#include "SoundLibrary.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "Canvas.h"
#include "Mp3Encoder.h"
#include "Paint.h"
#include "Rng.h"
#include "Synth.h"

namespace content {

namespace {

// Builds the effects and the music loop from tones, noise and bells, and either encodes them as
// MP3 files or draws their levels as a picture. Each recipe function creates a Synth of a fixed
// length in seconds, mixes its parts into it at given start times and sets the level with
// normalize. catalogue() pairs the recipes with output paths and a loop flag; writeAll and
// waveformSheet both walk that list and synthesise the sounds afresh. Pitches are given as note
// numbers or in Hz: midi() maps 69 to 440 Hz and doubles the frequency every 12 steps, so 81 gives
// 880 Hz.
double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Envelope for struck sounds. The decay comes first here because it is what the recipes vary,
// while Envelope itself takes attack, decay, release.
Envelope pluck(double decay, double attack = 0.004, double release = 0.02) {
    return {attack, decay, release};
}

// ---- [SECTION] effects -------------------------------------------------------------------------------

Synth button() {
    Synth s(0.14);
    s.tone(0, 0.09, 1100, 650, 0.8, Wave::Sine, pluck(0.03));
    s.tone(0, 0.07, 550, 420, 0.4, Wave::Triangle, pluck(0.025));
    s.noise(0, 0.012, 0.3, 0.6, 0.6, pluck(0.004, 0.0005), 1, true);
    s.normalize(0.6);
    return s;
}

Synth coin() {
    Synth s(0.5);
    s.tone(0, 0.08, midi(83), midi(83), 0.5, Wave::Square, {0.002, 0, 0.01});
    // The second, higher note (about 1319 Hz after 988 Hz) starts 5 ms before the first one ends,
    // so no gap is heard between them.
    s.tone(0.075, 0.42, midi(88), midi(88), 0.5, Wave::Square, pluck(0.12, 0.002, 0.05));
    s.normalize(0.7);
    return s;
}

Synth drop() {
    Synth s(0.5);
    s.tone(0, 0.4, 150, 42, 1.0, Wave::Sine, pluck(0.11, 0.002, 0.05));
    s.noise(0, 0.22, 0.7, 0.09, 0.03, pluck(0.05, 0.001), 2);
    s.tone(0, 0.09, 330, 250, 0.35, Wave::Triangle, pluck(0.03));
    s.normalize(0.9);
    return s;
}

Synth firm() {
    Synth s(0.55);
    s.tone(0, 0.18, 190, 120, 0.6, Wave::Sine, pluck(0.06));
    s.noise(0, 0.04, 0.4, 0.5, 0.3, pluck(0.012, 0.001), 3, true);
    // The bells at 640 and 960 Hz stand in the ratio 2:3, a fifth; the higher one follows 0.07 s
    // later and is quieter.
    s.bell(0.01, 0.5, 640, 0.45, 1.41, 3.0, 0.12);
    s.bell(0.08, 0.45, 960, 0.35, 1.41, 2.5, 0.1);
    s.normalize(0.8);
    return s;
}

Synth logo() {
    Synth s(1.3);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        s.tone(i * 0.1, 0.3, midi(notes[i]), midi(notes[i]), 0.35, Wave::Triangle, pluck(0.16));
    // The four notes just played one after another (C, E, G, C) ring again as a chord at 0.45 s,
    // after the last of them has started at 0.3 s.
    for (double n : {72.0, 76.0, 79.0, 84.0}) s.bell(0.45, 0.8, midi(n), 0.22, 2.0, 1.2, 0.3);
    for (int i = 0; i < 5; ++i) s.bell(0.5 + i * 0.07, 0.3, midi(96 + (i % 3) * 3), 0.08, 3.0, 0.8, 0.08);
    s.normalize(0.8);
    return s;
}

Synth gameFail() {
    Synth s(1.5);
    const double notes[] = {67, 66, 65, 64};
    const double lengths[] = {0.3, 0.3, 0.3, 0.75};
    double t = 0;
    for (int i = 0; i < 4; ++i) {
        // The table is written an octave higher than it sounds: 67 becomes 55, about 196 Hz.
        double f = midi(notes[i] - 12);
        s.tone(t, lengths[i], f, i == 3 ? f * 0.94 : f, 0.4, Wave::Triangle, {0.02, 0, 0.06}, 6,
               i == 3 ? 0.03 : 0.01);
        // A quiet sawtooth doubles the melody an octave up. On the last note 1.88 is 2 * 0.94, so
        // both voices sag by the same 6% and stay an octave apart.
        s.tone(t, lengths[i], f * 2, i == 3 ? f * 1.88 : f * 2, 0.12, Wave::Saw, {0.02, 0, 0.06}, 6, 0.01);
        t += lengths[i];
    }
    s.normalize(0.75);
    return s;
}

Synth pop() {
    Synth s(0.16);
    s.tone(0, 0.08, 320, 1500, 0.9, Wave::Sine, pluck(0.035, 0.001));
    s.noise(0, 0.02, 0.2, 0.4, 0.2, pluck(0.006, 0.0005), 4, true);
    s.normalize(0.7);
    return s;
}

Synth power() {
    Synth s(1.0);
    // Both sweeps multiply their pitch by eight, three octaves up, so the second stays a fifth
    // above the first all the way.
    s.tone(0, 0.65, 220, 1760, 0.3, Wave::Square, {0.01, 0, 0.05}, 12, 0.04);
    s.tone(0, 0.65, 330, 2640, 0.12, Wave::Triangle, {0.01, 0, 0.05}, 12, 0.04);
    for (int i = 0; i < 4; ++i) s.bell(0.55 + i * 0.08, 0.4, midi(96 + i * 4), 0.15, 2.0, 1.0, 0.12);
    s.normalize(0.75);
    return s;
}

Synth removeWhoosh() {
    Synth s(0.9);
    s.noise(0, 0.85, 0.9, 0.02, 0.35, {0.3, 0.25, 0.1}, 5);
    s.noise(0, 0.85, 0.3, 0.1, 0.5, {0.35, 0.2, 0.1}, 6, true);
    s.tone(0, 0.8, 220, 80, 0.25, Wave::Sine, {0.2, 0.3, 0.1});
    s.normalize(0.75);
    return s;
}

Synth score() {
    Synth s(0.13);
    // Both layers rise by the same ratio, 1320 to 1580 and 2640 to 3160, so the upper one remains
    // an exact octave above.
    s.tone(0, 0.1, 1320, 1580, 0.6, Wave::Sine, pluck(0.05, 0.002));
    s.tone(0, 0.08, 2640, 3160, 0.12, Wave::Triangle, pluck(0.03, 0.002));
    s.normalize(0.5);
    return s;
}

Synth tag() {
    Synth s(0.9);
    // Each later bell starts 0.08 s after the one before and is 0.05 s shorter, so the three end
    // close together, at 0.8, 0.83 and 0.86 s.
    s.bell(0, 0.8, midi(91), 0.5, 2.0, 1.5, 0.25);
    s.bell(0.08, 0.75, midi(96), 0.4, 2.0, 1.4, 0.22);
    s.bell(0.16, 0.7, midi(100), 0.3, 2.0, 1.2, 0.2);
    s.normalize(0.7);
    return s;
}

Synth wings() {
    Synth s(0.85);
    for (int k = 0; k < 11; ++k) {
        // Flaps fade as they go: the first has amplitude 0.9, the eleventh about 0.27. The tone
        // under each flap takes a fifth of this value, so it fades along with the noise.
        double amp = 0.9 * std::exp(-k * 0.12);
        s.noise(k * 0.07, 0.06, amp, 0.12, 0.05, {0.008, 0.025, 0.01}, 10 + k);
        s.tone(k * 0.07, 0.05, 180, 120, amp * 0.2, Wave::Sine, pluck(0.02));
    }
    s.normalize(0.6);
    return s;
}

Synth cheer() {
    Synth s(2.4);
    Rng rng(77);
    s.noise(0, 2.3, 1.3, 0.12, 0.1, {0.25, 0.9, 0.4}, 20);
    s.noise(0, 2.3, 0.25, 0.3, 0.3, {0.3, 0.8, 0.4}, 21, true);
    // Sixteen voices, each sliding up by 15 to 45%. The latest possible end is 0.9 + 0.8 = 1.7 s,
    // well inside the 2.4 s.
    for (int i = 0; i < 16; ++i) {
        double f = rng.range(380, 900), start = rng.range(0, 0.9), len = rng.range(0.4, 0.8);
        s.tone(start, len, f, f * rng.range(1.15, 1.45), 0.06, Wave::Triangle, {0.05, 0.4, 0.1}, 6, 0.02);
    }
    for (int i = 0; i < 40; ++i)
        s.noise(rng.range(0.15, 1.9), 0.03, rng.range(0.25, 0.5), 0.6, 0.5, pluck(0.008, 0.001), 30 + i,
                true);
    // G, C, E, G. The first three notes last 0.2 s but start 0.09 s apart, so they overlap like a
    // strum into the last, which is held for 0.7 s.
    const double fanfare[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i)
        s.tone(i * 0.09, i == 3 ? 0.7 : 0.2, midi(fanfare[i]), midi(fanfare[i]), 0.2, Wave::Triangle,
               pluck(i == 3 ? 0.35 : 0.12));
    s.normalize(0.8);
    return s;
}

Synth collapse() {
    Synth s(1.7);
    Rng rng(88);
    s.noise(0, 1.65, 3.0, 0.035, 0.02, {0.02, 0.6, 0.2}, 40);
    for (double t : {0.0, 0.22, 0.5, 0.85})
        s.tone(t, 0.4, 110, 38, 0.7, Wave::Sine, pluck(0.12, 0.002, 0.05));
    for (int i = 0; i < 26; ++i) {
        double t = rng.range(0, 1.3);
        // Later debris is quieter: amplitude 0.5 at the start, about 0.07 at 1.3 s. The divisor
        // 1.5 must stay above the latest start time, or the amplitude would turn negative.
        s.noise(t, 0.04, 0.5 * (1 - t / 1.5), 0.5, 0.3, pluck(0.01, 0.001), 50 + i, true);
    }
    s.normalize(0.9);
    return s;
}

Synth getCoin() {
    Synth s(1.1);
    Rng rng(99);
    const double notes[] = {88, 91, 93, 96, 98};
    for (int i = 0; i < 12; ++i) {
        // The pitch is drawn at random from a table of five notes; the modulus must match the
        // table's length.
        double f = midi(notes[rng.next() % 5]);
        s.tone(i * 0.065, 0.28, f, f, 0.2, Wave::Square, pluck(0.07, 0.002, 0.03));
    }
    s.normalize(0.7);
    return s;
}

Synth thunder() {
    Synth s(3.2);
    // A sharp crack, then rolling rumbles (low-passed noise is quiet, hence the large amplitudes).
    s.noise(0, 0.35, 0.6, 0.9, 0.4, pluck(0.07, 0.001), 60);
    // The three rumbles start at 0.05, 0.5 and 1.2 s but end within 0.05 s of one another, so the
    // thunder thickens and then dies away as one.
    s.noise(0.05, 3.1, 4.5, 0.03, 0.015, {0.1, 1.0, 0.4}, 61);
    s.noise(0.5, 2.6, 4.0, 0.025, 0.015, {0.3, 0.8, 0.4}, 62);
    s.noise(1.2, 1.9, 3.0, 0.02, 0.012, {0.2, 0.6, 0.4}, 63);
    s.normalize(0.95);
    return s;
}

Synth rewindStart() {
    Synth s(0.6);
    s.noise(0, 0.012, 0.6, 0.7, 0.7, pluck(0.004, 0.0005), 70, true);
    s.tone(0.01, 0.55, 70, 900, 0.3, Wave::Saw, {0.02, 0, 0.05});
    s.tone(0.01, 0.55, 140, 1800, 0.12, Wave::Sine, {0.02, 0, 0.05});
    s.noise(0.01, 0.55, 0.15, 0.2, 0.6, {0.05, 0, 0.05}, 71, true);
    s.normalize(0.7);
    return s;
}

Synth rewindLoop() {
    // One second that repeats seamlessly: the warble makes whole cycles and the hiss is steady.
    Synth s(1.0);
    // The tones also make whole cycles in the second, 760 and 1140, and the zero envelope leaves
    // both ends at full level. A pitch that does not fit a whole number of cycles would click at
    // the seam.
    s.tone(0, 1.0, 760, 760, 0.3, Wave::Sine, {0, 0, 0}, 6, 0.28);
    s.tone(0, 1.0, 1140, 1140, 0.1, Wave::Triangle, {0, 0, 0}, 6, 0.28);
    s.noise(0, 1.0, 0.12, 0.35, 0.35, {0, 0, 0}, 72, true);
    s.normalize(0.55);
    return s;
}

Synth rewindStop() {
    Synth s(0.55);
    // The sweep falls from 900 Hz, the pitch at which rewindStart's sawtooth ends.
    s.tone(0, 0.38, 900, 60, 0.3, Wave::Saw, {0.005, 0, 0.05});
    s.tone(0.3, 0.22, 140, 60, 0.8, Wave::Sine, pluck(0.06));
    s.noise(0.3, 0.02, 0.5, 0.7, 0.6, pluck(0.006, 0.0005), 73, true);
    s.normalize(0.7);
    return s;
}

// ---- [SECTION] music ---------------------------------------------------------------------------------

struct Note {
    // Start and length in beats, counted from the start of the phrase, and a note number for
    // midi().
    double beat, length, pitch;
};

// A sunny loop in C major: I-V-vi-IV under a pentatonic tune (A A' B A'), bass, plucked chords, and a
// light beat. 16 bars at 120 beats per minute.
Synth music() {
    // Half a second per beat: 4 sections of 16 beats make 64 beats or 32 s, which must agree with
    // kMusicSeconds.
    constexpr double kBeat = 0.5;
    Synth s(SoundLibrary::kMusicSeconds);
    // One row per bar, ordered root, third, fifth. The order matters: the bass takes element 0 as
    // its root and element 2 as its fifth.
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};   // C G Am F
    const int chordsB[4][3] = {{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}};  // F G Em Am
    const std::vector<Note> phraseA = {{0, 1, 76},     {1, 0.5, 79},    {1.5, 0.5, 81}, {2, 1, 79},
                                       {3, 1, 76},     {4, 1, 74},      {5, 1, 79},     {6, 0.5, 74},
                                       {6.5, 0.5, 76}, {7, 1, 74},      {8, 1, 72},     {9, 0.5, 76},
                                       {9.5, 0.5, 81}, {10, 1, 79},     {11, 1, 76},    {12, 1, 81},
                                       {13, 0.5, 79},  {13.5, 0.5, 77}, {14, 1, 76},    {15, 1, 74}};
    const std::vector<Note> phraseA2 = {{0, 1, 76},  {1, 0.5, 79}, {1.5, 0.5, 81}, {2, 1, 84},  {3, 1, 81},
                                        {4, 1, 79},  {5, 0.5, 81}, {5.5, 0.5, 79}, {6, 1, 74},  {7, 1, 79},
                                        {8, 1, 76},  {9, 0.5, 79}, {9.5, 0.5, 81}, {10, 1, 84}, {11, 1, 81},
                                        {12, 1, 79}, {13, 1, 76},  {14, 2, 72}};
    const std::vector<Note> phraseB = {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 77},  {3, 1, 76},
                                       {4, 1.5, 79}, {5.5, 0.5, 77}, {6, 1, 76},  {7, 1, 74},
                                       {8, 1, 76},   {9, 1, 79},     {10, 1, 83}, {11, 1, 79},
                                       {12, 1, 81},  {13, 1, 84},    {14, 1, 83}, {15, 1, 79}};
    // One phrase per section. Each phrase fills 16 beats, the length by which the sections are
    // spaced; the third section also switches to its own chords below.
    const std::vector<Note>* tune[4] = {&phraseA, &phraseA2, &phraseB, &phraseA2};
    for (int section = 0; section < 4; ++section) {
        double base = section * 16;
        const int(*ch)[3] = section == 2 ? chordsB : chords;
        // Lead.
        for (const Note& n : *tune[section]) {
            double f = midi(n.pitch);
            // Phrase beats become seconds in the whole piece: beat 14 of the second section starts
            // at (16 + 14) * 0.5 = 15 s.
            double t = (base + n.beat) * kBeat, len = n.length * kBeat;
            // Sounding for 95% of the written length leaves a small gap, so neighbouring notes
            // stay distinct.
            s.tone(t, len * 0.95, f, f, 0.2, Wave::Triangle, {0.01, 0.45, 0.05}, 5, 0.004);
            s.tone(t, len * 0.9, f * 2, f * 2, 0.035, Wave::Square, {0.01, 0.2, 0.05});
        }
        for (int bar = 0; bar < 4; ++bar) {
            const int* c = ch[bar];
            double barStart = (base + bar * 4) * kBeat;
            // Bass: root on the beats, the fifth on the off-beat of beat 4; high enough for phone speakers.
            for (int b = 0; b < 4; ++b) {
                double f = midi(c[0] - 12);
                s.tone(barStart + b * kBeat, kBeat * 0.9, f, f, 0.26, Wave::Triangle, pluck(0.25));
                s.tone(barStart + b * kBeat, kBeat * 0.6, f * 2, f * 2, 0.05, Wave::Sine, pluck(0.1));
            }
            double fifth = midi(c[2] - 12);
            s.tone(barStart + 3.5 * kBeat, kBeat * 0.45, fifth, fifth, 0.2, Wave::Triangle, pluck(0.12));
            // Plucked chord arpeggio in eighths.
            const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int e = 0; e < 8; ++e) {
                double f = midi(c[order[e]] + 12);
                s.tone(barStart + e * kBeat / 2, kBeat * 0.5, f, f, 0.07, Wave::Sine, pluck(0.14));
            }
            // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
            for (int b = 0; b < 4; ++b) {
                double t = barStart + b * kBeat;
                if (b % 2 == 0)
                    s.tone(t, 0.18, 150, 45, 0.55, Wave::Sine, pluck(0.07, 0.001, 0.02));
                else {
                    // The number after the envelope differs for each snare hit: section 2, bar 1,
                    // beat index 3 gives 1000 + 32 + 4 + 3 = 1039. The hats count from 2000 in the
                    // same way.
                    s.noise(t, 0.14, 0.22, 0.5, 0.4, pluck(0.05, 0.001), 1000 + section * 16 + bar * 4 + b,
                            true);
                    s.tone(t, 0.08, 220, 180, 0.12, Wave::Triangle, pluck(0.03));
                }
            }
            for (int e = 0; e < 8; ++e)
                s.noise(barStart + e * kBeat / 2, 0.03, e % 2 ? 0.05 : 0.08, 0.9, 0.9, pluck(0.012, 0.001),
                        2000 + section * 32 + bar * 8 + e, true);
        }
    }
    // Gentle saturation, then level.
    for (float& v : s.samples()) v = static_cast<float>(std::tanh(v * 1.2));
    s.normalize(0.8);
    size_t tail = Synth::kRate / 50;
    auto& smp = s.samples();
    // Ramps the last fiftieth of a second down to exactly zero at the final sample, so the loop
    // does not jump when it wraps. writeAll leaves looping sounds unfaded, so the fade has to
    // happen here.
    for (size_t i = 0; i < tail; ++i) smp[smp.size() - 1 - i] *= static_cast<float>(i) / tail;
    return s;
}

// One output file: its path below the output directory, the recipe that makes it, and whether it
// loops, in which case writeAll leaves its ends alone.
struct Sound {
    const char* path;
    std::function<Synth()> make;
    bool loop;
};

}  // namespace

namespace {
// The order counts: the waveform sheet draws its rows in it, and writeAll works from the back so
// that the long music job starts first.
std::vector<Sound> catalogue() {
    return {
        {"music/effect_button.mp3", button, false},
        {"music/effect_coin.mp3", coin, false},
        {"music/effect_drop.mp3", drop, false},
        {"music/effect_firm.mp3", firm, false},
        {"music/effect_logo.mp3", logo, false},
        {"music/effect_gamefail.mp3", gameFail, false},
        {"music/effect_pop.mp3", pop, false},
        {"music/effect_power.mp3", power, false},
        {"music/effect_remove.mp3", removeWhoosh, false},
        {"music/effect_score.mp3", score, false},
        {"music/effect_tag.mp3", tag, false},
        {"music/effect_wings.mp3", wings, false},
        {"music/effect_cheer.mp3", cheer, false},
        {"music/effect_collapse.mp3", collapse, false},
        {"music/effect_getCoin.mp3", getCoin, false},
        {"music/effect_thunder.mp3", thunder, false},
        {"external/effect/tv/Rewind_start.mp3", rewindStart, false},
        {"external/effect/tv/Rewind_loop.mp3", rewindLoop, true},
        {"external/effect/tv/Rewind_stop.mp3", rewindStop, false},
        {"music/music_bg.mp3", music, true},
    };
}
}  // namespace

// Synthesises each sound, cuts its samples into one slice per pixel column and draws the slice's
// peak as a bar with its RMS on top. The sounds are shown as the recipes leave them, without the
// edge fade that writeAll applies.
bool SoundLibrary::waveformSheet(const std::string& file) {
    const std::vector<Sound> sounds = catalogue();
    constexpr int kRow = 60, kWidth = 1600, kLabel = 260;
    Canvas sheet(kWidth, kRow * static_cast<int>(sounds.size()));
    cairo_t* cr = sheet.cr();
    Paint::color(cr, hex(0x1d2233));
    cairo_paint(cr);
    for (size_t i = 0; i < sounds.size(); ++i) {
        Synth synth = sounds[i].make();
        const auto& smp = synth.samples();
        double seconds = static_cast<double>(smp.size()) / Synth::kRate;
        // Effects on a 4 s scale, the music on its own length.
        double span = seconds > 4 ? seconds : 4.0;
        double y0 = i * kRow, mid = y0 + kRow / 2.0, plot = kWidth - kLabel - 10;
        // The plot is 1600 - 260 - 10 = 1330 wide, so a 2.4 s effect fills 1330 * 2.4 / 4 = 798
        // columns, and the 32 s music all of them.
        int columns = static_cast<int>(plot * seconds / span);
        for (int x = 0; x < columns; ++x) {
            // Integer division can leave neighbouring starts one sample further apart than the
            // rounded slice length; the extra 1 closes that gap, and min keeps the last slice
            // inside the buffer.
            size_t a = static_cast<size_t>(x * smp.size() / std::max(1, columns)),
                   b = std::min(smp.size(), a + smp.size() / std::max(1, columns) + 1);
            double peak = 0, sum = 0;
            for (size_t k = a; k < b; ++k) {
                peak = std::max(peak, static_cast<double>(std::abs(smp[k])));
                sum += smp[k] * smp[k];
            }
            double rms = b > a ? std::sqrt(sum / (b - a)) : 0;
            // A peak of 1 reaches 27 pixels either side of the middle, 54 of the row's 60, so
            // full-scale rows do not touch.
            cairo_rectangle(cr, kLabel + x, mid - peak * kRow * 0.45, 1, 2 * peak * kRow * 0.45);
            Paint::fill(cr, peak > 0.99 ? pal::red : hex(0x4cc3ff));
            cairo_rectangle(cr, kLabel + x, mid - rms * kRow * 0.45, 1, 2 * rms * kRow * 0.45);
            Paint::fill(cr, pal::gold);
        }
        TextStyle t;
        t.face = Face::Regular;
        t.size = 13;
        t.fill = pal::white;
        t.maxWidth = kLabel - 10;
        char label[128];
        std::snprintf(label, sizeof label, "%s  %.2f s", sounds[i].path, seconds);
        Paint::text(cr, label, kLabel / 2.0, mid, t);
    }
    return sheet.writePng(file);
}

// Writes the whole catalogue using the calling thread plus threads - 1 others; with 0 or 1 the
// caller does all the work. A failed encode makes the result false but does not stop the remaining
// sounds.
bool SoundLibrary::writeAll(const std::string& outDir, unsigned threads) {
    const std::vector<Sound> sounds = catalogue();
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // The music is last in the list but the longest job, so take it first.
        for (size_t k = next++; k < sounds.size(); k = next++) {
            const Sound& snd = sounds[sounds.size() - 1 - k];
            Synth synth = snd.make();
            // Short fades stop one-shot sounds from clicking at their ends; on a loop they would
            // be heard as a dip at each repeat.
            if (!snd.loop) synth.fadeEdges(0.003);
            std::filesystem::path file = std::filesystem::path(outDir) / snd.path;
            std::error_code ec;
            // The error_code form does not throw, which matters inside a thread: an exception
            // leaving worker there would end the program.
            std::filesystem::create_directories(file.parent_path(), ec);
            if (!Mp3Encoder::write(file.string(), synth.samples(), Synth::kRate, 96)) ok = false;
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The workers hold references to locals of this function, so all of them must finish before it
    // returns.
    for (auto& th : pool) th.join();
    return ok;
}

}  // namespace content
