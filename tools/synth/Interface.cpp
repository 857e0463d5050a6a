// Menu, placement and reward sounds.

#include <cmath>

#include "tools/synth/Sounds.h"

namespace synth {

// Each sound is computed sample by sample: a lambda maps the time t in seconds to one value, and
// Render calls it in rising order of t. The oscillators, noise sources and filters live outside
// the lambda and are captured by reference, so their state runs on from one sample to the next.
// Sounds of several notes render the notes apart and add each to an output buffer at its start
// time with MixInto. The longer ones finish with Reverb and keep spare time at the end of the
// buffer for it.
Buffer Bell(double hz, double seconds, double decay, double ratio, double index) {
    Oscillator carrier, modulator;
    return Render(seconds, [&](double t) {
        const double env = Pluck(t, 0.002, decay);
        // The index falls to 1/e in decay * 0.4 seconds, 0.1 s for a decay of 0.25, so the
        // overtones fade early and a nearly pure tone is left.
        const double mod = modulator.Sine(hz * ratio) * index * Exp(-t / (decay * 0.4));
        // Phase modulation: the carrier's phase is pushed by the modulator.
        const double p = carrier.phase;
        // Called only to advance the phase; its return value is dropped because the pushed sine is
        // computed below from the phase saved before this step.
        carrier.Sine(hz);
        return Sin(TAU * p + mod) * env;
    });
}

Buffer MakeClick() {
    Noise noise(11);
    Filter band;
    Oscillator tone;
    return Render(0.06, [&](double t) {
        const double tick = band.Band(noise.Next(), 3200.0, 1.5) * Exp(-t / 0.004);
        // The pitch glides from 1400 to 800 Hz; the divisor 0.06 is the length given to Render, so
        // change both together.
        const double body = tone.Sine(1400.0 - 600.0 * t / 0.06) * Pluck(t, 0.001, 0.012);
        return tick * 0.6 + body * 0.7;
    });
}

Buffer MakeSpawn() {
    Oscillator a, b;
    Noise noise(12);
    Filter pop;
    return Render(0.32, [&](double t) {
        // A bubble rising in pitch: the "bloop".
        const double hz = 320.0 + 680.0 * (1.0 - Exp(-t / 0.045));
        const double env = Pluck(t, 0.004, 0.09);
        const double tone = a.Sine(hz) + 0.3 * b.Triangle(hz * 2.0);
        const double click = pop.Band(noise.Next(), 2500.0, 2.0) * Exp(-t / 0.006);
        return tone * env + click * 0.5;
    });
}

Buffer MakeFist() {
    Oscillator thump;
    Noise noise(13);
    Filter low;
    return Render(0.45, [&](double t) {
        const double hz = 45.0 + 110.0 * Exp(-t / 0.035);
        const double body = thump.Sine(hz) * Pluck(t, 0.002, 0.11);
        const double slap = low.Low(noise.Next(), 900.0) * Exp(-t / 0.025);
        return Tanh(1.8 * (body + slap * 0.9));
    });
}

Buffer MakeDuck() {
    // Two honks: "quack-quack", the second a little lower and longer.
    Buffer out(Samples(0.5));
    // The second honk starts after the first has ended (0.16 + 0.03 = 0.19 s) and stops at 0.2 +
    // 0.24 + 0.03 = 0.47 s, inside the 0.5 s buffer.
    const double starts[] = {0.0, 0.2};
    const double lengths[] = {0.16, 0.24};
    const double pitches[] = {330.0, 290.0};
    for (int k = 0; k < 2; ++k) {
        const double length = lengths[k], pitch = pitches[k];
        Buffer honk = Voice(
            length + 0.03, [&](double t) { return pitch * (1.0 + 0.25 * Exp(-t / 0.03)) * (1.0 - 0.2 * t / length); },
            [&](double t) { return 700.0 + 500.0 * Smooth(t / (length * 0.4)); },
            [&](double t) { return 1700.0 + 500.0 * Smooth(t / (length * 0.5)); }, 0.15, 20 + k);
        for (size_t i = 0; i < honk.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            // The 0.03 s release fits the time rendered beyond length. Tanh keeps the result
            // within -1 and 1 while the gain of 2 thickens it.
            honk[i] = Tanh(2.0 * honk[i] * Adsr(t, length, 0.01, 0.08, 0.7, 0.03));
        }
        MixInto(out, honk, Samples(starts[k]), 1.0);
    }
    return out;
}

Buffer MakeTeriak() {
    // A short yelp: "ah-ee!" with a rising, wobbling pitch.
    const double length = 0.5;
    Buffer cry = Voice(
        length + 0.05,
        [&](double t) {
            const double rise = 380.0 + 380.0 * Smooth(t / 0.12) - 160.0 * Smooth((t - 0.25) / 0.25);
            return rise * (1.0 + 0.03 * Sin(TAU * 7.0 * t) * Smooth(t / 0.15));
        },
        [&](double t) { return 850.0 - 500.0 * Smooth((t - 0.1) / 0.15); },
        [&](double t) { return 1250.0 + 1100.0 * Smooth((t - 0.1) / 0.15); }, 0.2, 30);
    for (size_t i = 0; i < cry.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        cry[i] = Tanh(2.0 * cry[i] * Adsr(t, length, 0.02, 0.2, 0.6, 0.05));
    }
    return cry;
}

namespace {
// A bright brass-like note: detuned saws through a filter that opens with the attack.
Buffer Brass(double midi, double length, double vibrato) {
    Oscillator a, b;
    Filter f;
    const double hz = NoteHz(midi);
    return Render(length + 0.15, [&](double t) {
        // Vibrato waits 0.1 s and is full at 0.3 s, so the short notes of MakeWin stay straight
        // while they are held.
        const double wobble = 1.0 + vibrato * Sin(TAU * 5.5 * t) * Smooth((t - 0.1) / 0.2);
        const double env = Adsr(t, length, 0.025, 0.15, 0.75, 0.12);
        const double x = a.Saw(hz * wobble) + b.Saw(hz * 1.004 * wobble);
        // The envelope acts twice, on loudness and on cutoff, so the note dulls as it fades: 4100
        // Hz at full level, 3225 Hz at the sustain of 0.75.
        return f.Low(x, 600.0 + 3500.0 * env, 0.9) * env;
    });
}
}  // namespace

Buffer MakeWin() {
    // Ta-ta-ta-taaa: a rising triad and a held chord.
    Buffer out(Samples(1.9));
    struct N {
        double at, midi, length, gain;
    };
    // The four entries at 0.36 form the chord. With Brass's 0.15 s tail they end at 1.26 s, which
    // leaves 0.64 s of the buffer for the reverb.
    const N notes[] = {{0.0, 67, 0.1, 0.8},   {0.12, 72, 0.1, 0.8},  {0.24, 76, 0.1, 0.8}, {0.36, 79, 0.75, 1.0},
                       {0.36, 76, 0.75, 0.6}, {0.36, 72, 0.75, 0.6}, {0.36, 60, 0.75, 0.5}};
    for (const N& n : notes) MixInto(out, Brass(n.midi, n.length, 0.006), Samples(n.at), n.gain);
    Reverb(out, 0.25, 0.5, 0.3, false);
    return out;
}

Buffer MakeLose() {
    // Wah, wah, wah, waaah: a sad trombone falling by semitones, the last one wobbling.
    Buffer out(Samples(2.6));
    const double midis[] = {55, 54, 53, 52};
    const double starts[] = {0.0, 0.32, 0.64, 0.96};
    const double lengths[] = {0.26, 0.26, 0.26, 0.85};
    for (int k = 0; k < 4; ++k) {
        Oscillator osc;
        Filter mute;
        const double length = lengths[k];
        // True becomes 1.0 and false 0.0, so this factor switches the vibrato on for the fourth
        // note alone.
        const double last = k == 3;
        Buffer note = Render(length + 0.12, [&](double t) {
            const double slide = 1.0 - 0.03 * Exp(-t / 0.04);
            const double vib = 1.0 + last * 0.02 * Sin(TAU * 5.0 * t) * Smooth((t - 0.15) / 0.3);
            const double env = Adsr(t, length, 0.03, 0.2, 0.8, 0.1);
            // The mute opening and closing gives each note its "wah".
            const double wah = 350.0 + 1400.0 * Smooth(t / 0.08) * (1.0 - 0.6 * Smooth((t - 0.1) / length));
            // The cutoff reaches 1750 Hz at 0.08 s, then from 0.1 s closes towards 910 Hz.
            return mute.Low(osc.Saw(NoteHz(midis[k]) * slide * vib), wah, 2.0) * env;
        });
        MixInto(out, note, Samples(starts[k]), 1.0);
    }
    Reverb(out, 0.2, 0.4, 0.4, false);
    return out;
}

Buffer MakeSecret() {
    // A slow shimmer of bell tones over a soft low drone, washed in reverb.
    Buffer out(Samples(3.2));
    Oscillator drone1, drone2;
    Buffer pad = Render(2.4, [&](double t) {
        const double env = Smooth(t / 0.6) * (1.0 - Smooth((t - 1.4) / 0.9));
        return (drone1.Sine(NoteHz(52)) + 0.5 * drone2.Sine(NoteHz(59) * 1.003)) * env * 0.25;
    });
    MixInto(out, pad, 0, 1.0);
    const double scale[] = {76, 80, 83, 87, 88, 92, 95};  // E Lydian colours
    Noise pick(40);
    for (int k = 0; k < 14; ++k) {
        const double at = 0.05 + k * 0.1 + pick.Range(0.0, 0.03);
        // Truncation turns the draw into 0 to 6, the seven entries of scale; a longer or shorter
        // scale needs a new upper limit.
        const int index = static_cast<int>(pick.Range(0.0, 6.99));
        const double gain = 0.25 * (0.6 + 0.4 * Sin(PI * k / 14.0));
        MixInto(out, Bell(NoteHz(scale[index]), 0.8, 0.25, 2.0, 1.2), Samples(at), gain);
    }
    Reverb(out, 0.6, 0.85, 0.2, false);
    return out;
}

Buffer MakeReceive() {
    // An upward major arpeggio of bells landing on a sparkling chord.
    Buffer out(Samples(1.7));
    const double arp[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) MixInto(out, Bell(NoteHz(arp[k]), 0.5, 0.18), Samples(k * 0.08), 0.5);
    for (double midi : {84.0, 88.0, 91.0}) MixInto(out, Bell(NoteHz(midi), 0.9, 0.35, 3.0, 1.5), Samples(0.34), 0.4);
    Reverb(out, 0.3, 0.6, 0.3, false);
    return out;
}

namespace {
// A coin-like two-note blip on a square tone with a bell on top.
Buffer Coin(double first, double second, double split, double length) {
    Oscillator sq;
    Buffer b = Render(length, [&](double t) {
        // One oscillator plays both notes, so the phase carries across the split and the waveform
        // doesn't restart.
        const double hz = NoteHz(t < split ? first : second);
        return sq.Pulse(hz, 0.5) * 0.35 * Pluck(t, 0.002, t < split ? 0.2 : 0.12);
    });
    Filter f;
    // Filtering before the bell is mixed in leaves the bell's high partials untouched.
    for (double& x : b) x = f.Low(x, 5000.0);
    MixInto(b, Bell(NoteHz(second + 12), length - split, 0.1), Samples(split), 0.4);
    return b;
}
}  // namespace

Buffer MakeDiamond1() { return Coin(83, 88, 0.07, 0.42); }

Buffer MakeDiamond2() {
    Buffer out(Samples(1.2));
    MixInto(out, Coin(83, 88, 0.07, 0.45), 0, 1.0);
    const double arp[] = {88, 92, 95, 100};
    for (int k = 0; k < 4; ++k) MixInto(out, Bell(NoteHz(arp[k]), 0.5, 0.15, 3.0, 1.0), Samples(0.12 + k * 0.06), 0.35);
    Noise sparkle(50);
    for (int k = 0; k < 10; ++k) {
        // Drawn in its own statement so that the time comes before the frequency; C++ leaves the
        // order of evaluation open among the arguments of one call.
        const double at = sparkle.Range(0.15, 0.6);
        MixInto(out, Bell(sparkle.Range(3500.0, 6500.0), 0.2, 0.04, 1.5, 0.5), Samples(at), 0.12);
    }
    Reverb(out, 0.3, 0.6, 0.2, false);
    return out;
}

Buffer MakeHeal() {
    // Soft chimes rising over a warm swell.
    Buffer out(Samples(1.7));
    Oscillator a, b;
    Buffer swell = Render(1.2, [&](double t) {
        // The fall ends at 0.4 + 0.8 = 1.2 s, exactly the rendered length, so the swell stops at
        // zero.
        const double env = Smooth(t / 0.3) * (1.0 - Smooth((t - 0.4) / 0.8));
        return (a.Sine(NoteHz(72)) + 0.5 * b.Sine(NoteHz(79))) * env * 0.3;
    });
    MixInto(out, swell, 0, 1.0);
    const double arp[] = {79, 84, 88, 91};
    for (int k = 0; k < 4; ++k) MixInto(out, Bell(NoteHz(arp[k]), 0.7, 0.25, 2.0, 0.8), Samples(0.05 + k * 0.11), 0.35);
    Reverb(out, 0.4, 0.7, 0.3, false);
    return out;
}

Buffer MakeDeath() {
    // A comic groan: "uuoohh", falling and wobbling, then gone.
    const double length = 0.7;
    // The pitch sinks from 185 to 110 Hz with a 4% wobble, while both formants rise between 0.2
    // and 0.5 s and open the vowel.
    Buffer groan = Voice(
        length + 0.08,
        [&](double t) { return (185.0 - 75.0 * Smooth(t / length)) * (1.0 + 0.04 * Sin(TAU * 6.0 * t)); },
        [&](double t) { return 380.0 + 150.0 * Smooth((t - 0.2) / 0.3); },
        [&](double t) { return 800.0 + 250.0 * Smooth((t - 0.2) / 0.3); }, 0.1, 60);
    for (size_t i = 0; i < groan.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        groan[i] = Tanh(2.0 * groan[i] * Adsr(t, length, 0.04, 0.3, 0.7, 0.08));
    }
    return groan;
}

}  // namespace synth
