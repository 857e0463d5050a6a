// The music: 16 bars at 128 beats a minute (exactly 30 s), a I-V-vi-IV verse and a lifting
// second half, with bass, off-beat chord stabs, a pad, drums and a lead melody. Every note
// that rings past the end continues at the start, and the effects run over the loop twice,
// so the file loops without a seam.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/synth/Sounds.h"

namespace synth {

namespace {

// Renders the loop note by note: the instrument functions each return a short buffer, which
// MakeMusic adds to one of five tracks with wrapping on. Positions are written as a bar and an
// eighth within it; At turns them into seconds and Samples into an index. Lead and sparkle get
// their echo while still apart, then the tracks are summed, and reverb and limiting work on the
// whole mix.
constexpr double BEAT = 60.0 / 128.0;
constexpr double SLOT = BEAT / 2.0;  // an eighth note
// PROGRESSION needs one chord for each bar: a larger count would fill it up with null pointers,
// which MakeMusic dereferences. The fill and the arpeggio count bars in eights.
constexpr int BARS = 16;
constexpr double LOOP = BARS * 4 * BEAT;

struct Chord {
    int root;                // bass note (MIDI)
    std::vector<int> notes;  // the voicing of the stabs and the pad
};

// The voicings are inversions kept between 55 and 67, so the upper notes move little from chord to
// chord.
const Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, Em{40, {55, 59, 64}};
const Chord* const PROGRESSION[BARS] = {&C, &G, &Am, &F, &C, &G, &Am, &F, &F, &G, &Em, &Am, &F, &G, &C, &G};

struct Note {
    int bar;
    double slot;    // eighths from the bar's start
    double length;  // eighths
    int midi;
};

// The tune (C5 = 72). The last bar leads back into the first.
const Note MELODY[] = {
    {0, 0, 2, 76},  {0, 2, 2, 79},  {0, 4, 1, 81},  {0, 5, 1, 79},  {0, 6, 2, 76},                   //
    {1, 0, 2, 74},  {1, 2, 2, 79},  {1, 4, 3, 83},  {1, 7, 1, 81},                                   //
    {2, 0, 2, 84},  {2, 2, 1, 83},  {2, 3, 1, 81},  {2, 4, 2, 76},  {2, 6, 2, 81},                   //
    {3, 0, 3, 81},  {3, 3, 1, 79},  {3, 4, 2, 77},  {3, 6, 1, 76},  {3, 7, 1, 74},                   //
    {4, 0, 2, 76},  {4, 2, 2, 79},  {4, 4, 2, 84},  {4, 6, 1, 86},  {4, 7, 1, 84},                   //
    {5, 0, 2, 83},  {5, 2, 2, 79},  {5, 4, 3, 86},  {5, 7, 1, 83},                                   //
    {6, 0, 3, 84},  {6, 3, 1, 83},  {6, 4, 2, 81},  {6, 6, 1, 79},  {6, 7, 1, 76},                   //
    {7, 0, 2, 77},  {7, 2, 2, 81},  {7, 4, 4, 79},                                                   //
    {8, 0, 1, 81},  {8, 1, 1, 81},  {8, 2, 2, 84},  {8, 4, 2, 81},  {8, 6, 2, 77},                   //
    {9, 0, 1, 79},  {9, 1, 1, 79},  {9, 2, 2, 83},  {9, 4, 2, 86},  {9, 6, 2, 83},                   //
    {10, 0, 3, 88}, {10, 3, 1, 86}, {10, 4, 2, 83}, {10, 6, 2, 79},                                  //
    {11, 0, 2, 81}, {11, 2, 2, 84}, {11, 4, 2, 88}, {11, 6, 1, 86}, {11, 7, 1, 84},                  //
    {12, 0, 2, 81}, {12, 2, 1, 84}, {12, 3, 1, 81}, {12, 4, 2, 77}, {12, 6, 2, 81},                  //
    {13, 0, 2, 83}, {13, 2, 1, 86}, {13, 3, 1, 83}, {13, 4, 2, 79}, {13, 6, 1, 77}, {13, 7, 1, 74},  //
    {14, 0, 2, 76}, {14, 2, 2, 79}, {14, 4, 4, 84},                                                  //
    {15, 0, 2, 83}, {15, 2, 1, 81}, {15, 3, 1, 79}, {15, 4, 2, 77}, {15, 6, 2, 74},                  //
};

// A fractional slot reaches the sixteenths: bar 1, slot 2.5 gives 10.5 eighths, about 2.461 s.
double At(int bar, double slot) { return (bar * 8 + slot) * SLOT; }

Buffer Kick() {
    Oscillator o;
    // The pitch falls from 158 towards 48 Hz with a 25 ms time constant, which makes the hit; Tanh
    // then rounds the peaks.
    return Render(0.3,
                  [&](double t) { return Tanh(1.5 * o.Sine(48.0 + 110.0 * Exp(-t / 0.025)) * Pluck(t, 0.001, 0.11)); });
}

Buffer Snare() {
    Noise noise(101);
    Filter band;
    Oscillator tone;
    return Render(0.25, [&](double t) {
        return band.Band(noise.Next(), 2000.0, 0.6) * Exp(-t / 0.07) * 1.4 +
               tone.Sine(190.0) * Pluck(t, 0.001, 0.04) * 0.6;
    });
}

Buffer Hat(double decay, uint64_t seed) {
    Noise noise(seed);
    Filter high;
    // Five decays long: 0.125 s for the closed hat and 0.45 s for the open one.
    return Render(decay * 5.0, [&](double t) { return high.High(noise.Next(), 7000.0) * Pluck(t, 0.001, decay); });
}

Buffer BassNote(int midi, double length) {
    Oscillator saw, sub;
    Filter f;
    const double hz = NoteHz(midi);
    return Render(length + 0.05, [&](double t) {
        const double env = Adsr(t, length, 0.004, 0.12, 0.6, 0.04);
        // The sine joins after the filter, so the bottom stays steady while the saw's cutoff falls
        // from 1200 towards 300 Hz.
        const double x = f.Low(saw.Saw(hz), 300.0 + 900.0 * Exp(-t / 0.06), 1.2) + 0.6 * sub.Sine(hz);
        return x * env;
    });
}

Buffer Stab(const std::vector<int>& notes) {
    Buffer out(Samples(0.3));
    for (int midi : notes) {
        Oscillator a, b;
        Filter f;
        const double hz = NoteHz(midi);
        Buffer n = Render(0.3, [&](double t) {
            const double env = Adsr(t, 0.11, 0.003, 0.06, 0.5, 0.08);
            return f.Low(a.Saw(hz) + b.Saw(hz * 1.006), 900.0 + 2200.0 * env, 0.8) * env;
        });
        // A third each, so a three-note chord peaks no higher than one note at full gain.
        MixInto(out, n, 0, 0.33);
    }
    return out;
}

Buffer Pad(const std::vector<int>& notes, double length) {
    // The extra 0.4 s holds the release: a pad of one bar, 1.875 s, rings into the next bar, so
    // the chords overlap.
    Buffer out(Samples(length + 0.4));
    for (int midi : notes) {
        Oscillator a, b;
        const double hz = NoteHz(midi);
        Buffer n = Render(length + 0.4, [&](double t) {
            const double env = Adsr(t, length, 0.15, 0.5, 0.8, 0.35);
            return (a.Triangle(hz) + 0.5 * b.Sine(hz * 2.0 * 1.002)) * env;
        });
        MixInto(out, n, 0, 0.33);
    }
    return out;
}

Buffer LeadNote(int midi, double length) {
    Oscillator pulse, tri, vib;
    Filter f;
    const double hz = NoteHz(midi);
    return Render(length + 0.12, [&](double t) {
        // Vibrato starts at 0.12 s and is full at 0.27 s, so an eighth, held for about 0.216 s,
        // ends before it is full.
        const double wobble = 1.0 + 0.006 * vib.Sine(5.5) * Smooth((t - 0.12) / 0.15);
        const double env = Adsr(t, length, 0.01, 0.12, 0.7, 0.08);
        const double x = 0.5 * pulse.Pulse(hz * wobble, 0.3) + tri.Triangle(hz * wobble);
        return f.Low(x, 3200.0) * env;
    });
}

Buffer Pluck16(int midi) {
    Oscillator o;
    const double hz = NoteHz(midi);
    return Render(0.25, [&](double t) { return o.Triangle(hz) * Pluck(t, 0.002, 0.05); });
}

}  // namespace

Buffer MakeMusic() {
    const size_t length = Samples(LOOP);
    Buffer drums(length), bass(length), chords(length), lead(length), sparkle(length);

    // The drum sounds never change, so each is rendered once and mixed in again for every hit.
    const Buffer kick = Kick(), snare = Snare(), closedHat = Hat(0.025, 102), openHat = Hat(0.09, 103);
    for (int bar = 0; bar < BARS; ++bar) {
        const bool fill = bar % 8 == 7;
        for (int beat = 0; beat < 4; ++beat) MixInto(drums, kick, Samples(At(bar, beat * 2)), 1.0, true);
        MixInto(drums, snare, Samples(At(bar, 2)), 0.55, true);
        MixInto(drums, snare, Samples(At(bar, 6)), 0.55, true);
        // In bars 7 and 15, the last of each half, three extra snares lead onwards, rising in gain
        // through 0.35, 0.40 and 0.45.
        if (fill)
            for (double s : {6.5, 7.0, 7.5}) MixInto(drums, snare, Samples(At(bar, s)), 0.35 + 0.1 * (s - 6.5), true);
        for (int s = 0; s < 16; ++s) {
            const double slot = s * 0.5;
            // s counts sixteenths, so 2, 6, 10 and 14 are the eighths between beats, where the
            // open hat plays.
            const bool off = s % 4 == 2;
            MixInto(drums, off ? openHat : closedHat, Samples(At(bar, slot)), off ? 0.15 : (s % 2 ? 0.05 : 0.09), true);
        }

        const Chord& chord = *PROGRESSION[bar];
        // Semitones above the root, one per eighth: a root of 36 gives 36, 36, 48, 36, 36, 36, 43,
        // 48.
        const int pattern[8] = {0, 0, 12, 0, 0, 0, 7, 12};
        for (int s = 0; s < 8; ++s)
            MixInto(bass, BassNote(chord.root + pattern[s], SLOT * 0.8), Samples(At(bar, s)), 0.5, true);
        const Buffer stab = Stab(chord.notes);
        for (int s = 1; s < 8; s += 2) MixInto(chords, stab, Samples(At(bar, s)), 0.45, true);
        MixInto(chords, Pad(chord.notes, 8 * SLOT), Samples(At(bar, 0)), 0.12, true);

        // The second half lifts with a soft sixteenth-note arpeggio an octave up.
        if (bar >= 8)
            for (int s = 0; s < 16; ++s) {
                // Steps up through the notes, then again an octave higher: the C chord gives 72,
                // 76, 79, 84, 88, 91 and repeats. The modulo keeps the index valid for any voicing
                // that isn't empty.
                const int midi = chord.notes[static_cast<size_t>(s) % chord.notes.size()] + 12 + (s % 6 >= 3 ? 12 : 0);
                MixInto(sparkle, Pluck16(midi), Samples(At(bar, s * 0.5)), 0.09, true);
            }
    }
    for (const Note& n : MELODY)
        MixInto(lead, LeadNote(n.midi, n.length * SLOT * 0.92), Samples(At(n.bar, n.slot)), 0.32, true);

    // The delay is three eighths, about 0.703 s, so the repeats fall on the rhythm grid.
    Echo(lead, 3 * SLOT, 0.3, 0.25, true);
    Echo(sparkle, 3 * SLOT, 0.35, 0.4, true);
    Buffer mix(length);
    MixInto(mix, drums, 0, 0.4);
    MixInto(mix, bass, 0, 0.8);
    MixInto(mix, chords, 0, 0.9);
    MixInto(mix, lead, 0, 1.0);
    MixInto(mix, sparkle, 0, 1.0);
    Reverb(mix, 0.12, 0.5, 0.4, true);
    // A gentle soft limit: the loudest peak drives the curve to 0.9, where it bends only a little.
    double peak = 0.0;
    for (double x : mix) peak = std::max(peak, std::fabs(x));
    // The peak comes out at tanh(0.9), about 0.716; main sets the final level. The division needs
    // a mix that isn't silent.
    for (double& x : mix) x = Tanh(x * 0.9 / peak);
    return mix;
}

}  // namespace synth
