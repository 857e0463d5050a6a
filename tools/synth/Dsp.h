#pragma once

// Building blocks of the sound synthesiser. Everything here is plain IEEE arithmetic (the
// sine and exponential are our own polynomials), so the same source gives the same samples
// bit for bit at any optimisation level; the committed sounds rely on that.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

constexpr int RATE = 22050;  // samples per second of every sound
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;

using Buffer = std::vector<double>;

double Sin(double x);
double Cos(double x);
double Exp(double x);
double Tanh(double x);
// 440 Hz at MIDI note 69, twelve notes an octave.
double NoteHz(double midi);
double DbToGain(double db);
size_t Samples(double seconds);

// Deterministic white noise in [-1, 1] (xorshift64*).
class Noise {
public:
    explicit Noise(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Next();
    // Uniform in [lo, hi].
    double Range(double lo, double hi) { return lo + (hi - lo) * 0.5 * (Next() + 1.0); }

private:
    uint64_t state;
};

// A phase accumulator with band-limited edges for the saw and pulse shapes.
class Oscillator {
public:
    double Sine(double hz);
    double Triangle(double hz);
    double Saw(double hz);
    double Pulse(double hz, double width);
    double phase = 0.0;  // 0..1

private:
    double Advance(double hz);
};

// Resonant state-variable filter (trapezoidal integration): low, band and high outputs of one
// sample at a time; the cut-off may change every sample.
class Filter {
public:
    struct Out {
        double low, band, high;
    };
    Out Run(double x, double hz, double q);
    double Low(double x, double hz, double q = 0.707) { return Run(x, hz, q).low; }
    double Band(double x, double hz, double q = 0.707) { return Run(x, hz, q).band; }
    double High(double x, double hz, double q = 0.707) { return Run(x, hz, q).high; }

private:
    double ic1 = 0.0, ic2 = 0.0;
};

// Attack, hold at 1, then an exponential fall with time constant `decay` (seconds).
double Pluck(double t, double attack, double decay);
// Attack to 1, decay to `sustain`, held until `length`, then released over `release`.
double Adsr(double t, double length, double attack, double decay, double sustain, double release);
// A smooth rise from 0 to 1 over [0, 1] (half a cosine), clamped outside.
double Smooth(double x);

// Adds `source` × gain into `target` from `offset`; with `wrap`, what passes the end
// continues at the start (loops).
void MixInto(Buffer& target, const Buffer& source, size_t offset, double gain, bool wrap = false);
// Schroeder reverb (four combs, two all-passes) mixed in at `wet`. With `loop`, the buffer is
// treated as endless: the tail of the end rings into the start.
void Reverb(Buffer& buffer, double wet, double size, double damping, bool loop);
// A feedback echo of `delaySeconds`; `loop` as for Reverb.
void Echo(Buffer& buffer, double delaySeconds, double feedback, double wet, bool loop);
// Ramps over the first and last milliseconds, so no sound starts or ends on a jump.
void FadeEdges(Buffer& buffer, double inMs, double outMs);
// Removes any constant offset (before FadeEdges, so the ends stay at zero).
void RemoveOffset(Buffer& buffer);
// Scales so the highest peak is `peakDb` (dBFS).
void Normalise(Buffer& buffer, double peakDb);
// Mono 16-bit PCM WAV at RATE.
bool WriteWav(const std::filesystem::path& file, const Buffer& buffer);

}  // namespace synth
