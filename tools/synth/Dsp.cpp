/*
 * Computes sounds as buffers of doubles, from basic maths up to the finished WAV file. Noise,
 * oscillators and filters produce one sample per call and carry state between calls, so each voice
 * needs its own instances, called in time order. Envelopes are pure functions of time that scale
 * those samples, and MixInto layers the results. The effects then rework a whole buffer in place.
 * RemoveOffset belongs before FadeEdges, and levels should be set before WriteWav, which clips
 * whatever lies beyond full scale.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace synth {

double Sin(double x) {
    // Reduce to [-pi, pi], fold to [-pi/2, pi/2], then the Taylor series to x^15
    // (error below 1e-11 there).
    x -= TAU * std::nearbyint(x / TAU);
    // The sine is mirrored about a quarter turn, so the fold keeps the value: 3.0 becomes about
    // 0.1416, where the short series is accurate.
    if (x > PI / 2) x = PI - x;
    if (x < -PI / 2) x = -PI - x;
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n <= 7; ++n) {
        // Each term comes from the one before: n = 1 multiplies x by -x²/(2·3), giving -x³/3!.
        term *= -x2 / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

double Cos(double x) { return Sin(x + PI / 2); }

double Exp(double x) {
    // The limits keep the result finite and `n` well within an int.
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    // e^x = 2^n e^r with |r| <= ln2 / 2; the series to r^14 is exact to double precision.
    const double ln2 = 0.69314718055994530942;
    // For x = 1, n is 1 and r about 0.307; the series gives about 1.359 and ldexp doubles it to
    // 2.718.
    const double n = std::nearbyint(x / ln2);
    const double r = x - n * ln2;
    double term = 1.0, sum = 1.0;
    for (int k = 1; k <= 14; ++k) {
        term *= r / k;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(n));
}

double Tanh(double x) {
    // Past 20 the quotient would round to 1 anyway, and returning early keeps large exponentials
    // out of the division.
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    const double e = Exp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

// The long constant is ln 2, turning octaves into an exponent: note 57 is one octave below 69 and
// gives 220 Hz.
double NoteHz(double midi) { return 440.0 * Exp((midi - 69.0) / 12.0 * 0.69314718055994530942); }

// The constant is ln 10, so 20 dB gives a gain of 10 and -6 dB about 0.5.
double DbToGain(double db) { return Exp(db / 20.0 * 2.30258509299404568402); }

// Rounds to the nearest sample, so 0.5 s is 11025. `seconds` must not be negative, because the
// result is unsigned.
size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * RATE)); }

double Noise::Next() {
    // A zero state would stay zero through these shifts; the constructor's + 1 lets seed 0 work.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const uint64_t v = state * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fill a double exactly. Scaling maps them to [0, 2), so after the subtraction
    // -1 can occur but 1 cannot.
    return static_cast<double>(v >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

namespace {
// Polynomial band-limited step: smooths the jump of a saw or pulse over one sample.
double PolyBlep(double t, double dt) {
    // `t` is the phase since the jump and `dt` the phase step per sample. The correction climbs
    // from 0 to 1 just before the jump, then from -1 back to 0 just after it, and is 0 elsewhere.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double Oscillator::Advance(double hz) {
    // The phase before the step is returned, so a new oscillator's first sample lies at phase 0.
    const double p = phase;
    phase += hz / RATE;
    phase -= std::floor(phase);
    return p;
}

double Oscillator::Sine(double hz) { return Sin(TAU * Advance(hz)); }

double Oscillator::Triangle(double hz) {
    const double p = Advance(hz);
    // The triangle has corners but no jumps, so it goes without PolyBlep.
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double Oscillator::Saw(double hz) {
    const double dt = hz / RATE;
    const double p = Advance(hz);
    // The saw falls at the wrap, so the correction is subtracted: at p = 0 the raw -1 becomes 0,
    // the middle of the jump.
    return 2.0 * p - 1.0 - PolyBlep(p, dt);
}

double Oscillator::Pulse(double hz, double width) {
    const double dt = hz / RATE;
    const double p = Advance(hz);
    // `q` is the phase since the falling edge: with width 0.3, p = 0.3 gives q = 0. The rising
    // edge at p = 0 is corrected upwards and the falling one downwards.
    double q = p + (1.0 - width);
    q -= std::floor(q);
    double v = p < width ? 1.0 : -1.0;
    v += PolyBlep(p, dt) - PolyBlep(q, dt);
    return v;
}

Filter::Out Filter::Run(double x, double hz, double q) {
    // The tangent below grows without limit towards half the sample rate, so the cut-off stops at
    // 9922.5 Hz. `q` is a divisor and must be above 0.
    hz = std::clamp(hz, 10.0, RATE * 0.45);
    const double a = PI * hz / RATE;
    const double g = Sin(a) / Cos(a);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Both states are updated only after v1 and v2 have been computed from the old values.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    // The band output is scaled by 1/q so its peak gain is 1 at any resonance.
    return {v2, k * v1, x - k * v1 - v2};
}

double Pluck(double t, double attack, double decay) {
    // Zero before the start lets callers delay a sound by passing t minus an offset.
    if (t < 0.0) return 0.0;
    if (t < attack) return Smooth(t / attack);
    return Exp(-(t - attack) / decay);
}

double Adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0.0) return 0.0;
    auto held = [&](double u) {
        if (u < attack) return Smooth(u / attack);
        return sustain + (1.0 - sustain) * Exp(-(u - attack) / decay);
    };
    if (t < length) return held(t);
    // The release starts from the level actually held at `length`, so a note shorter than its
    // attack ends without a jump.
    const double r = (t - length) / release;
    return r >= 1.0 ? 0.0 : held(length) * (1.0 - Smooth(r));
}

double Smooth(double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * Cos(PI * x);
}

void MixInto(Buffer& target, const Buffer& source, size_t offset, double gain, bool wrap) {
    const size_t n = target.size();
    // An empty target has nowhere to mix into, and the modulo below would divide by zero.
    if (n == 0) return;
    for (size_t i = 0; i < source.size(); ++i) {
        size_t j = offset + i;
        if (j >= n) {
            if (!wrap) break;
            // Modulo rather than one subtraction lets a source longer than the target go round
            // several times.
            j %= n;
        }
        target[j] += source[i] * gain;
    }
}

namespace {
// Runs a stateful effect over the buffer; for a loop, a first pass fills its state with the
// end of the loop so the second, kept pass starts as it would after the loop's end.
template <class Step>
void RunEffect(Buffer& buffer, bool loop, Step&& step) {
    // This pass works on copies and discards the results, so only the effect's state changes.
    if (loop)
        for (double x : buffer) step(x);
    for (double& x : buffer) x = step(x);
}
}  // namespace

void Reverb(Buffer& buffer, double wet, double size, double damping, bool loop) {
    struct Comb {
        std::vector<double> line;
        size_t at = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<double> line;
        size_t at = 0;
    };
    // Mutually prime delays (samples at 22050 Hz), the classic spread.
    const size_t combLengths[] = {773, 853, 919, 1013};
    const size_t allLengths[] = {277, 113};
    std::vector<Comb> combs;
    for (size_t length : combLengths) combs.push_back({std::vector<double>(length, 0.0)});
    std::vector<AllPass> alls;
    for (size_t length : allLengths) alls.push_back({std::vector<double>(length, 0.0)});
    // Size 0.5 gives 0.84 and size 1 gives 0.98. The feedback must stay below 1 or the tail would
    // grow instead of dying out.
    const double feedback = 0.7 + 0.28 * size;
    RunEffect(buffer, loop, [&](double x) {
        double out = 0.0;
        for (Comb& c : combs) {
            const double y = c.line[c.at];
            // Smoothing the fed-back signal makes the tail lose its highs on each trip; a higher
            // `damping` darkens it faster.
            c.store = y * (1.0 - damping) + c.store * damping;
            // The old sample is read before this write, so the line's length is exactly the delay.
            // The quarter shares the input among the four combs.
            c.line[c.at] = x * 0.25 + c.store * feedback;
            c.at = (c.at + 1) % c.line.size();
            out += y;
        }
        // The all-passes run in series on the combs' sum, blurring separate echoes into a denser
        // tail.
        for (AllPass& a : alls) {
            const double y = a.line[a.at];
            a.line[a.at] = out + y * 0.5;
            a.at = (a.at + 1) % a.line.size();
            out = y - out * 0.5;
        }
        return x + out * wet;
    });
}

void Echo(Buffer& buffer, double delaySeconds, double feedback, double wet, bool loop) {
    // At least one sample, because the index below is taken modulo the line's length.
    std::vector<double> line(std::max<size_t>(1, Samples(delaySeconds)), 0.0);
    size_t at = 0;
    Filter tone;
    RunEffect(buffer, loop, [&](double x) {
        const double y = line[at];
        // The filter sits inside the feedback path, so each repeat is duller than the last.
        line[at] = x + tone.Low(y, 3500.0) * feedback;
        at = (at + 1) % line.size();
        return x + y * wet;
    });
}

void FadeEdges(Buffer& buffer, double inMs, double outMs) {
    // Ramps are capped at the buffer's length; in a short sound they overlap and both apply.
    const size_t in = std::min(buffer.size(), Samples(inMs / 1000.0));
    const size_t out = std::min(buffer.size(), Samples(outMs / 1000.0));
    for (size_t i = 0; i < in; ++i) buffer[i] *= Smooth(static_cast<double>(i) / in);
    for (size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= Smooth(static_cast<double>(i) / out);
}

void RemoveOffset(Buffer& buffer) {
    if (buffer.empty()) return;
    double mean = 0.0;
    for (double x : buffer) mean += x;
    mean /= static_cast<double>(buffer.size());
    for (double& x : buffer) x -= mean;
}

void Normalise(Buffer& buffer, double peakDb) {
    double peak = 0.0;
    for (double x : buffer) peak = std::max(peak, std::fabs(x));
    // A silent buffer has no peak to scale by and stays as it is.
    if (peak <= 0.0) return;
    const double scale = DbToGain(peakDb) / peak;
    for (double& x : buffer) x *= scale;
}

bool WriteWav(const std::filesystem::path& file, const Buffer& buffer) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Bytes are written lowest first by shifting, as WAV requires, whatever the byte order of the
    // machine.
    auto u32 = [&](uint32_t v) {
        const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
        out.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
        out.write(b, 2);
    };
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes less 8 is 36, plus the
    // samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // 16-bit mono and must change together.
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (double x : buffer) {
        // Clamping first prevents wrap-around in the 16-bit cast. Scaling by 32767 keeps both
        // sides equal, so -1 becomes -32767.
        const long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(out);
}

}  // namespace synth
