/*
 * Ties each sound's name to the function that makes it and to its peak level; main walks the table
 * in order, uses the name for both selection and file name, and hands the level to Normalise.
 */
#include "tools/synth/Sounds.h"

namespace synth {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Sound>& AllSounds() {
    // Effects peak at -3 dBFS; the music sits lower so effects stay clear over it.
    static const std::vector<Sound> sounds = {
        {"bgm", MakeMusic, -7.0},
        {"click", MakeClick, -6.0},
        {"spawn", MakeSpawn, -3.0},
        {"fist", MakeFist, -3.0},
        {"duck", MakeDuck, -3.0},
        {"teriak", MakeTeriak, -3.0},
        {"win", MakeWin, -3.0},
        {"lose", MakeLose, -3.0},
        {"secret", MakeSecret, -3.0},
        {"receive", MakeReceive, -3.0},
        {"diamond1", MakeDiamond1, -3.0},
        {"diamond2", MakeDiamond2, -3.0},
        {"hit_sword", MakeHitSword, -3.0},
        {"hit_blunt", MakeHitBlunt, -3.0},
        {"hit_punch", MakeHitPunch, -3.0},
        {"bow_shot", MakeBowShot, -3.0},
        {"arrow_hit", MakeArrowHit, -3.0},
        {"gun_shot", MakeGunShot, -3.0},
        {"explosion", MakeExplosion, -3.0},
        {"splash", MakeSplash, -3.0},
        {"zap", MakeZap, -3.0},
        {"fire", MakeFire, -3.0},
        {"poison", MakePoison, -3.0},
        {"heal", MakeHeal, -3.0},
        {"throw", MakeThrow, -3.0},
        {"death", MakeDeath, -3.0},
    };
    return sounds;
}

}  // namespace synth
