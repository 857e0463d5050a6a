/*
 * Reaches the running battle through one installed function pointer, shared by the whole program.
 */
#include "game/units/Battlefield.h"

namespace game {

namespace {
Battlefield::Finder finder = nullptr;
}  // namespace

Battlefield* Battlefield::Current() { return finder ? finder() : nullptr; }

void Battlefield::SetFinder(Finder value) { finder = value; }

}  // namespace game
