// The battle from the start button to the decided round: starting the fight, counting the
// dead and deciding who won.

#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/FreeCam.h"
#include "game/battle/PlacementInput.h"
#include "game/presentation/AudioManager.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"

namespace game {

namespace {

void Play(std::string_view sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(sound);
}

// The image of the first child's first child of a manual-control button: the unit's portrait.
engine::ui::UiImage* PortraitOf(engine::Entity& button) {
    if (button.Children().empty()) return nullptr;
    engine::Entity* frame = button.Children().front();
    if (frame->Children().empty()) return nullptr;
    return frame->Children().front()->GetComponent<engine::ui::UiImage>();
}

}  // namespace

void BattleSystem::StartGame() {
    if (Team1Stats().empty() || Team2Stats().empty()) {
        AnimateText(BattleScreen::Text("你没有部队！", "Tidak ada unit"), 2.0f, 0.5f, "duck");
        return;
    }
    if (!isEnemySpawned()) {
        AnimateText(BattleScreen::Text("Wait, the enemies are stil preparing", "Eits tunggu dulu, musuhnya belum siap"),
                    2.0f, 0.5f, "duck");
        return;
    }
    Play("click");
    cheatCounter = 0;
    maximumCounterTeam1 = static_cast<int>(Team1Stats().size());
    maximumCounterTeam2 = static_cast<int>(Team2Stats().size());
    counterTeam1 = 0;
    counterTeam2 = 0;
    if (FreeCam* freeCam = CameraScript()) {
        freeCam->SetEnabled(true);
        freeCam->isPlanning = false;
    }

    FindPieces();
    BattleScreen::SetShown(placement->currentPlaceableObject.Get(), false);
    BattleScreen::SetShown(placement->PlaceAreaBlue.Get(), false);
    BattleScreen::SetShown(placement->PlaceAreaRed.Get(), false);

    ChangeChildTag(Team1Stats(), "Team1");
    ChangeChildTag(Team2Stats(), "Team2");
    SetUpCharacterStats(Team1Stats(), Teams::Team1);
    SetUpCharacterStats(Team2Stats(), Teams::Team2);

    isPlacing = false;
    placement->ClearChoice();
    screen->ShowBattle();
    for (const engine::Ref<Movement>& unit : Team1Stats())
        if (unit) {
            unit->manualBtn = AddManualButton(*unit);
            WireFocusButton(unit->manualBtn.Get(), *unit);
        }

    battleStartedAt = GetWorld().time.time;
    roundFinishedAt = -1.0;
    OnGameStart.Raise();
}

double BattleSystem::BattleSeconds() const {
    if (battleStartedAt < 0.0) return 0.0;
    const double end = roundFinishedAt >= battleStartedAt ? roundFinishedAt : GetWorld().time.time;
    return end - battleStartedAt;
}

engine::Entity* BattleSystem::AddManualButton(const Movement& unit) {
    auto source = screen->buttonManual.Get();
    if (!source) return nullptr;
    engine::Entity* button = GetWorld().Instantiate(*source, screen->contentTransform.Get());
    if (!button) return nullptr;
    if (engine::ui::UiImage* portrait = PortraitOf(*button); portrait && unit.currentUnitData)
        portrait->sprite = unit.currentUnitData->unitImage;
    return button;
}

void BattleSystem::IncreaseDeadCounter(Teams _team) {
    if (_team == Teams::Team2)
        ++counterTeam2;
    else
        ++counterTeam1;
    if (!IsRoundFinished()) CheckingRound();
}

int BattleSystem::DeadCounter(Teams team) const { return team == Teams::Team2 ? counterTeam2 : counterTeam1; }

void BattleSystem::CheckingRound() {
    auto finish = [this](std::string_view language0, std::string_view language1, std::string_view sound) {
        SetRoundFinished(true);
        if (screen && screen->resultText)
            screen->resultText->text = std::string(BattleScreen::Text(language0, language1));
        Play(sound);
    };
    if (IsSandbox()) {
        if (counterTeam1 == maximumCounterTeam1)
            finish("红色胜利", "Merah Menang", "win");
        else if (counterTeam2 == maximumCounterTeam2)
            finish("蓝色胜利", "Biru Menang", "win");
        return;
    }
    if (counterTeam1 == maximumCounterTeam1) {
        focusedUnit.Reset();
        _isWin = false;
        finish("失败", "Kalah...", "lose");
    }
    if (counterTeam2 == maximumCounterTeam2) {
        focusedUnit.Reset();
        _isWin = true;
        finish("胜利", "Menang!", "win");
    }
}

}  // namespace game
