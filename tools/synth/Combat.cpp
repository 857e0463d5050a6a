// Weapon, hit and element sounds.

#include "tools/synth/Sounds.h"

namespace synth {

namespace {
// Noise through a band-pass whose centre follows `hz(t)`, shaped by `env(t)`.
template <class Hz, class Env>
Buffer Swish(double seconds, uint64_t seed, double q, Hz&& hz, Env&& env) {
    // Both objects live outside the lambda because the filter and the noise carry state from one
    // sample to the next.
    Noise noise(seed);
    Filter f;
    return Render(seconds, [&](double t) { return f.Band(noise.Next(), hz(t), q) * env(t); });
}

// Small rising sine chirps at random moments: bubbles in water or in a brew.
void Bubbles(Buffer& out, uint64_t seed, int count, double from, double to, double lo, double hi, double gain) {
    // One generator supplies moment, pitch, size and level in a fixed order, so an added or moved
    // draw changes the bubbles after it.
    Noise pick(seed);
    for (int k = 0; k < count; ++k) {
        const double at = pick.Range(from, to);
        const double hz = pick.Range(lo, hi);
        const double size = pick.Range(0.02, 0.05);
        Oscillator o;
        // The pitch climbs linearly, reaching 2.5 times `hz` at t = size and 4.75 times at the
        // end. For size 0.04 the chirp lasts 0.1 s and has decayed to under 1% by then, so it
        // stops without a click.
        Buffer bubble = Render(
            size * 2.5, [&](double t) { return o.Sine(hz * (1.0 + 1.5 * t / size)) * Pluck(t, 0.002, size * 0.5); });
        MixInto(out, bubble, Samples(at), gain * pick.Range(0.5, 1.0));
    }
}
}  // namespace

Buffer MakeHitSword() {
    // A fast swish into a metallic ring of inharmonic partials.
    Buffer out(Samples(0.5));
    // The centre climbs from 1500 to 5500 Hz; the level is full by 70 ms and falls away between 80
    // and 120 ms.
    Buffer swish = Swish(
        0.12, 70, 1.2, [](double t) { return 1500.0 + 4000.0 * t / 0.12; },
        [](double t) { return Smooth(t / 0.07) * (1.0 - Smooth((t - 0.08) / 0.04)) * 0.5; });
    MixInto(out, swish, 0, 1.0);
    const double partials[] = {1870.0, 2980.0, 4130.0, 5420.0, 7010.0};
    const double decays[] = {0.22, 0.16, 0.12, 0.09, 0.06};
    // The ring is built in its own buffer so that partials and strike can be delayed together.
    Buffer ring(Samples(0.5));
    for (int k = 0; k < 5; ++k) {
        Oscillator o;
        // A new oscillator per partial starts them all at phase 0, as one blow would. The higher
        // partials die sooner.
        Buffer p = Render(0.45, [&](double t) { return o.Sine(partials[k]) * Pluck(t, 0.001, decays[k]); });
        // Higher partials are also quieter: the gain goes from 0.3 at k = 0 to about 0.14 at k =
        // 4.
        MixInto(ring, p, 0, 0.3 / (1.0 + 0.3 * k));
    }
    Noise noise(71);
    Filter hi;
    Buffer strike = Render(0.03, [&](double t) { return hi.High(noise.Next(), 3000.0) * Exp(-t / 0.005); });
    MixInto(ring, strike, 0, 0.6);
    // The ring enters as the swish starts to fade. The partials would last until 0.53 s, so
    // MixInto drops what passes the 0.5 s end.
    MixInto(out, ring, Samples(0.08), 1.0);
    return out;
}

Buffer MakeHitBlunt() {
    // A heavy club landing: a low thump with a wooden knock on top.
    Oscillator thump;
    Noise noise(72);
    // Each filter holds its own state, so the two bands need two filters even though they share
    // one noise sample.
    Filter low, knock;
    return Render(0.45, [&](double t) {
        // The pitch drops from 128 Hz towards 48 Hz within a few hundredths of a second, which
        // gives the impact its weight.
        const double body = thump.Sine(48.0 + 80.0 * Exp(-t / 0.03)) * Pluck(t, 0.002, 0.12);
        const double n = noise.Next();
        const double dull = low.Low(n, 600.0) * Exp(-t / 0.04);
        const double wood = knock.Band(n, 380.0, 8.0) * Exp(-t / 0.06);
        // Tanh keeps the sum within -1 to 1 and rounds off its peaks instead of clipping them.
        return Tanh(2.0 * (body + dull * 0.8 + wood * 1.5));
    });
}

Buffer MakeHitPunch() {
    Oscillator thump;
    Noise noise(73);
    Filter band;
    return Render(0.24, [&](double t) {
        // Compared with the blunt hit, the sweep starts higher (170 Hz) and both parts decay
        // faster, for a shorter, lighter blow.
        const double body = thump.Sine(60.0 + 110.0 * Exp(-t / 0.02)) * Pluck(t, 0.001, 0.06);
        const double smack = band.Band(noise.Next(), 1600.0, 1.0) * Exp(-t / 0.014);
        return Tanh(2.2 * (body + smack * 1.2));
    });
}

Buffer MakeBowShot() {
    // A plucked bowstring (Karplus-Strong) and the arrow's swish leaving.
    const double hz = 98.0;
    Noise noise(74);
    // One trip round the line is one period of the note: 22050 / 98 = 225 samples.
    std::vector<double> line(static_cast<size_t>(RATE / hz));
    for (double& x : line) x = noise.Next();
    size_t at = 0;
    double previous = 0.0;
    Buffer out = Render(0.5, [&](double t) {
        const double y = line[at];
        // Averaging neighbouring samples wears down the high harmonics first, and 0.996 takes a
        // little from all of them, so the noise settles into a fading string tone.
        const double next = 0.5 * (y + previous) * 0.996;
        previous = y;
        line[at] = next;
        at = (at + 1) % line.size();
        return y * Pluck(t, 0.001, 0.15);
    });
    Filter tone;
    // This pass runs after the string loop, so it softens the sound without changing how the
    // string itself decays.
    for (double& x : out) x = tone.Low(x, 2500.0);
    Buffer swish = Swish(
        0.2, 75, 1.5, [](double t) { return 2500.0 - 1500.0 * t / 0.2; },
        [](double t) { return Smooth(t / 0.03) * (1.0 - Smooth(t / 0.2)) * 0.4; });
    MixInto(out, swish, 0, 1.0);
    return out;
}

Buffer MakeArrowHit() {
    // A thunk into wood and the shaft's short "boing".
    Noise noise(76);
    Filter body, crack;
    Oscillator shaft;
    return Render(0.3, [&](double t) {
        const double n = noise.Next();
        const double thunk = body.Band(n, 520.0, 5.0) * Exp(-t / 0.05) * 2.0;
        const double click = crack.High(n, 2500.0) * Exp(-t / 0.003);
        // Pluck returns 0 for negative time, so the shaft joins 10 ms after the impact. The 28 Hz
        // wobble moves its level between 0.2 and 1.0.
        const double boing = shaft.Sine(240.0) * (0.6 + 0.4 * Sin(TAU * 28.0 * t)) * Pluck(t - 0.01, 0.003, 0.07);
        return thunk + click * 0.6 + boing * 0.35;
    });
}

Buffer MakeGunShot() {
    // A sharp crack, a low boom and a short room tail.
    Noise noise(77);
    Filter low, boomFilter;
    Oscillator boom;
    Buffer out = Render(0.9, [&](double t) {
        const double n = noise.Next();
        const double crack = n * Exp(-t / 0.006);
        // The cut-off slides from 2500 to 500 Hz over 0.15 s, so the blast turns from bright to
        // dull while it fades.
        const double blast = low.Low(n, 2500.0 - 2000.0 * Smooth(t / 0.15)) * Exp(-t / 0.07);
        const double thump = boomFilter.Low(boom.Sine(55.0 + 60.0 * Exp(-t / 0.02)), 200.0) * Pluck(t, 0.001, 0.12);
        return Tanh(2.5 * (crack * 0.8 + blast + thump * 1.5));
    });
    // Reverb does not lengthen the buffer; the tail has to fit in the 0.9 s rendered above.
    Reverb(out, 0.2, 0.5, 0.5, false);
    return out;
}

Buffer MakeExplosion() {
    // A roar that darkens as it fades, a deep boom, and scattered crackle.
    Noise noise(78), crackle(79);
    Filter roar, rumble;
    Oscillator boom;
    Buffer out = Render(2.4, [&](double t) {
        const double n = noise.Next();
        const double cutoff = 200.0 + 3200.0 * Exp(-t / 0.18);
        const double body = roar.Low(n, cutoff, 0.8) * Pluck(t, 0.004, 0.45);
        const double low = rumble.Low(n, 120.0) * Pluck(t, 0.01, 0.6) * 3.0;
        const double deep = boom.Sine(30.0 + 45.0 * Exp(-t / 0.08)) * Pluck(t, 0.003, 0.35);
        // The first draw decides whether a pop occurs and the second sets its size and sign. The
        // threshold rises from 0.991 to 0.995, so pops thin out from roughly 100 to 55 a second.
        const double pop = crackle.Next() > 0.995 - 0.004 * Exp(-t / 0.3) ? crackle.Next() * Exp(-t / 0.5) : 0.0;
        return Tanh(1.6 * (body + low + deep * 1.2 + pop * 0.8));
    });
    Reverb(out, 0.25, 0.7, 0.5, false);
    return out;
}

Buffer MakeSplash() {
    Buffer out = Swish(
        0.8, 80, 0.8, [](double t) { return 2200.0 - 1200.0 * Smooth(t / 0.5); },
        [](double t) { return Pluck(t, 0.006, 0.14) * 0.9; });
    // The latest bubble starts by 0.55 s and lasts at most 0.125 s, so it ends inside the 0.8 s
    // buffer.
    Bubbles(out, 81, 28, 0.03, 0.55, 500.0, 1600.0, 0.25);
    return out;
}

Buffer MakeZap() {
    // A buzzing electric arc: a jittering square, ring-modulated, with crackle.
    Noise jitter(82), noise(83);
    Oscillator buzz, ring;
    Filter band, hiss;
    // Kept outside the lambda so that a pitch holds until the next jump.
    double hz = 90.0;
    return Render(0.5, [&](double t) {
        // Noise exceeds 0.97 in about 1.5% of samples, which gives some 330 pitch jumps a second.
        if (jitter.Next() > 0.97) hz = jitter.Range(60.0, 160.0);
        // Multiplying the two waves yields sums and differences of their frequencies, hence the
        // harsh, non-musical buzz.
        const double arc = buzz.Pulse(hz, 0.3) * ring.Sine(1100.0 + 500.0 * Sin(TAU * 13.0 * t));
        const double crack = hiss.High(noise.Next(), 4000.0) * (noise.Next() > 0.6 ? 1.0 : 0.2);
        // The release ends at 0.48 s, just before the buffer does.
        const double env = Adsr(t, 0.38, 0.005, 0.1, 0.7, 0.1) * (0.75 + 0.25 * Sin(TAU * 30.0 * t));
        return band.Band(arc + crack * 0.5, 1800.0, 0.7) * env * 2.0;
    });
}

Buffer MakeFire() {
    // A whoosh of flame swelling up and dying away, with a few pops.
    Buffer out = Swish(
        0.9, 84, 0.9, [](double t) { return 300.0 + 1700.0 * Smooth(t / 0.25) - 1200.0 * Smooth((t - 0.25) / 0.6); },
        [](double t) { return Smooth(t / 0.2) * (1.0 - Smooth((t - 0.3) / 0.6)); });
    Noise noise(85);
    Filter rumble;
    // The rumble fades to zero exactly at 0.9 s, the length of the whoosh it is mixed into.
    Buffer low = Render(0.9, [&](double t) {
        return rumble.Low(noise.Next(), 150.0) * Smooth(t / 0.15) * (1.0 - Smooth((t - 0.2) / 0.7)) * 2.5;
    });
    MixInto(out, low, 0, 1.0);
    Noise pick(86);
    // Each pop gets its own seed and a fresh filter, so the pops differ and none carries over the
    // ringing of the one before.
    for (int k = 0; k < 8; ++k) {
        Filter f;
        Noise n(87 + k);
        Buffer pop = Render(0.02, [&](double t) { return f.High(n.Next(), 2000.0) * Exp(-t / 0.003); });
        MixInto(out, pop, Samples(pick.Range(0.1, 0.7)), 0.5);
    }
    return out;
}

Buffer MakePoison() {
    // A sickly bubbling brew with a thin hiss over it.
    Buffer out = Swish(
        0.9, 88, 0.7, [](double) { return 5000.0; },
        [](double t) { return Smooth(t / 0.2) * (1.0 - Smooth((t - 0.4) / 0.5)) * 0.25; });
    Bubbles(out, 89, 22, 0.0, 0.7, 250.0, 700.0, 0.5);
    Oscillator a, b;
    Buffer drone = Render(0.9, [&](double t) {
        // Note 45 is 110 Hz and 45.3 about 111.9 Hz, so the pair beats slowly, just under twice a
        // second.
        return (a.Sine(NoteHz(45)) + b.Sine(NoteHz(45.3))) * Smooth(t / 0.1) * (1.0 - Smooth((t - 0.3) / 0.6)) * 0.15;
    });
    MixInto(out, drone, 0, 1.0);
    return out;
}

Buffer MakeThrow() {
    // Centre and level both peak halfway, at 0.18 s, with the centre at 1800 Hz. The squared sine
    // starts and ends flat at zero, so the edges need no further shaping.
    return Swish(
        0.36, 90, 1.4, [](double t) { return 500.0 + 1300.0 * Sin(PI * t / 0.36); },
        [](double t) { return Sin(PI * t / 0.36) * Sin(PI * t / 0.36); });
}

}  // namespace synth
