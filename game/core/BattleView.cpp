#include "game/core/BattleView.h"

namespace game {

namespace {
BattleView::Finder finder = nullptr;
}  // namespace

BattleView* BattleView::Current() { return finder ? finder() : nullptr; }

void BattleView::SetFinder(Finder value) { finder = value; }

}  // namespace game
