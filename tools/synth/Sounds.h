#pragma once

#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace synth {

// One sound of the game: its file name (without ".wav") and how to make it.
struct Sound {
    std::string name;
    Buffer (*make)();
    double peakDb;  // loudness of the highest peak after normalising
};

// Every sound, in a fixed order.
const std::vector<Sound>& AllSounds();

// The looping menu and battle music.
Buffer MakeMusic();

// Interface and reward sounds (Interface.cpp) and combat sounds (Combat.cpp).
Buffer MakeClick();
Buffer MakeSpawn();
Buffer MakeFist();
Buffer MakeDuck();
Buffer MakeTeriak();
Buffer MakeWin();
Buffer MakeLose();
Buffer MakeSecret();
Buffer MakeReceive();
Buffer MakeDiamond1();
Buffer MakeDiamond2();
Buffer MakeHeal();
Buffer MakeDeath();
Buffer MakeHitSword();
Buffer MakeHitBlunt();
Buffer MakeHitPunch();
Buffer MakeBowShot();
Buffer MakeArrowHit();
Buffer MakeGunShot();
Buffer MakeExplosion();
Buffer MakeSplash();
Buffer MakeZap();
Buffer MakeFire();
Buffer MakePoison();
Buffer MakeThrow();

// Helpers shared by the sound files.
// A buffer of `seconds` filled with f(t) for t = i / RATE.
template <class F>
Buffer Render(double seconds, F&& f) {
    Buffer b(Samples(seconds));
    for (size_t i = 0; i < b.size(); ++i) b[i] = f(static_cast<double>(i) / RATE);
    return b;
}
// A bell-like tone: frequency modulation with ratio `ratio`, index falling with the decay.
Buffer Bell(double hz, double seconds, double decay, double ratio = 3.5, double index = 2.0);
// A voiced sound through two formant filters; pitch and formants are functions of time.
template <class Pitch, class F1, class F2>
Buffer Voice(double seconds, Pitch&& pitch, F1&& f1, F2&& f2, double breath, uint64_t seed);

template <class Pitch, class F1, class F2>
Buffer Voice(double seconds, Pitch&& pitch, F1&& f1, F2&& f2, double breath, uint64_t seed) {
    Oscillator osc;
    Filter a, b, body;
    Noise noise(seed);
    return Render(seconds, [&](double t) {
        const double source = osc.Saw(pitch(t)) * 0.8 + noise.Next() * breath;
        const double voiced = a.Band(source, f1(t), 6.0) * 1.0 + b.Band(source, f2(t), 8.0) * 0.6;
        return body.Low(voiced, 4000.0);
    });
}

}  // namespace synth
