// Endless mode: round after round against a random red front that grows with the round, on a
// fresh purse of income plus what was left unspent, until a round is lost; the revive offer,
// the endless result and the run's way on to the next endless arena.

#include <algorithm>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Random.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/core/Database.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

namespace {

// Extra income of every round once the revive offer has been made in this scene.
constexpr float REVIVE_BONUS = 1000.0f;
// The front is composed while its budget holds at least this much.
constexpr float FRONT_MINIMUM_BUDGET = 90.0f;

// The catalogue record whose unit template is `unit`, or none.
const UnitData* RecordOf(const engine::TemplateRef& unit) {
    const UnitDataManager* catalogue = UnitDataManager::Instance();
    if (!catalogue) return nullptr;
    for (int faction = 0; faction < UnitDataManager::FACTION_COUNT; ++faction)
        if (const auto* records = catalogue->Faction(faction))
            for (const engine::Ref<UnitData>& record : *records)
                if (record && record->unitPrefab.Path() == unit.Path()) return record.Get();
    return nullptr;
}

}  // namespace

void BattleSystem::SetUpEndless() {
    FindPieces();
    const int incomeRounds = std::min(round, MAXIMUM_INCREMENT_ROUND);
    const float income = START_MONEY + static_cast<float>(incomeRounds) * ROUND_MONEY_INCREMENT;
    spawnUnitMoney = income - ROUND_MONEY_DISADVANTAGE;

    // What the player left unspent stays in the purse (0 in a fresh scene or after a surrender).
    Army& blue = ArmyOf(Teams::Team1);
    roundMoney = blue.money + income + (hasWatchedAd ? REVIVE_BONUS : 0.0f);
    blue.SetMoney(roundMoney);
    blue.placed.clear();  // every round is bought afresh
    if (screen->levelText) screen->levelText->text = "回合 " + std::to_string(round + 1);

    SpawnFront(ComposeFront());
}

std::vector<const engine::TemplateRef*> BattleSystem::ComposeFront() {
    struct Candidate {
        const engine::TemplateRef* unit;
        float price;
    };
    std::vector<Candidate> roster;
    float cheapest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _endlessUnits.size(); ++i) {
        const UnitData* record = RecordOf(_endlessUnits[i]);
        if (!record || record->price <= 0.0f) {
            // A free or unknown unit cannot be paid for; it is left out of every front.
            if (!rosterLogged)
                engine::Log::Warning("scenes/" + GetWorld().LoadedScene().Name() +
                                     ".json: BattleSystem._endlessUnits[" + std::to_string(i) + "] \"" +
                                     _endlessUnits[i].Path() +
                                     "\" names no unit type with a price; left out of the endless front");
            continue;
        }
        roster.push_back({&_endlessUnits[i], record->price});
        cheapest = std::min(cheapest, record->price);
    }
    rosterLogged = true;

    std::vector<const engine::TemplateRef*> front;
    const size_t cap = static_cast<size_t>(std::max(0, maxRowSpawn) * std::max(0, maxColumnSpawn));
    if (roster.empty()) return front;
    engine::Random& random = GetWorld().random;
    // Drawn until the budget runs low, the grid is full, or nothing left on the roster is
    // affordable (a budget between 90 and the cheapest price would otherwise never be spent).
    while (spawnUnitMoney >= FRONT_MINIMUM_BUDGET && spawnUnitMoney >= cheapest && front.size() < cap) {
        const Candidate& drawn = roster[static_cast<size_t>(random.Range(0, static_cast<int>(roster.size())))];
        if (spawnUnitMoney < drawn.price) continue;
        front.push_back(drawn.unit);
        spawnUnitMoney -= drawn.price;
    }
    return front;
}

void BattleSystem::SpawnFront(const std::vector<const engine::TemplateRef*>& objToSpawn) {
    std::vector<const engine::TemplateRef*> melee, others;
    for (const engine::TemplateRef* unit : objToSpawn) {
        if (!unit) continue;
        const UnitData* record = RecordOf(*unit);
        const bool isMelee = !record || record->attackRange == UnitDataManager::RangeType::Melee;
        (isMelee ? melee : others).push_back(unit);
    }
    // Each column is filled from its middle row outwards, alternating sides (4, 5, 3, 6, ...
    // with nine rows); after the row past the last the next column starts in the middle again.
    const auto place = [this](const std::vector<const engine::TemplateRef*>& units, int column, int step) {
        const int middle = maxRowSpawn / 2;
        int row = middle;
        int spread = 0;
        for (size_t i = 0; i < units.size(); ++i) {
            row = i % 2 == 0 ? row - spread : row + spread;
            SpawnOnGrid(*units[i], column, row);
            if (row >= maxRowSpawn) {
                column += step;
                spread = 0;
                row = middle;
            } else {
                ++spread;
            }
        }
    };
    place(melee, 0, 1);
    place(others, maxColumnSpawn, -1);
}

engine::Entity* BattleSystem::SpawnOnGrid(const engine::TemplateRef& spawn, int indexColumn, int prevRowToSpawn) {
    std::shared_ptr<const engine::Template> source = spawn.Get();
    if (!source) return nullptr;
    const glm::vec3 corner = startSpawn ? startSpawn->WorldPosition() : glm::vec3(0.0f);
    const glm::vec3 cell(corner.x + spawnGapX * static_cast<float>(indexColumn), 0.0f,
                         corner.z + spawnGapZ * static_cast<float>(prevRowToSpawn));
    engine::World& world = GetWorld();
    engine::Entity* object = world.Instantiate(*source, cell, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!object) return nullptr;
    if (engine::Entity* parent = ParentOf(Teams::Team2)) object->SetParent(parent, true);
    auto* movement = object->GetComponent<Movement>();
    if (!movement) {
        world.Destroy(object);
        return nullptr;
    }
    movement->isLookingLeft = true;
    Team2Stats().emplace_back(movement);
    movement->currTeam = Teams::Team2;
    movement->ChangeColour();
    return object;
}

void BattleSystem::ConfirmContinue() {
    if (ads.showReviveVideo) {
        ads.showReviveVideo();
        return;
    }
    // No ad network to show the video: it failed.
    AnimateText("Ad Fail");
    CancelContinue();
}

void BattleSystem::CancelContinue() {
    FindPieces();
    CloseDialog(screen->continueEndlessPanel.Get(), screen->continueEndlessBlocker.Get(),
                screen->animationDuration * 0.5f, [this] { ShowEndlessResult(); });
}

void BattleSystem::GiveSecondChance() {
    FindPieces();
    CloseDialog(screen->continueEndlessPanel.Get(), screen->continueEndlessBlocker.Get(), screen->animationDuration,
                [this] {
                    _isWin = true;
                    Continue();
                });
}

void BattleSystem::RetryEndless() {
    if (const Database* db = Database::Instance()) LeaveTo(NextEndlessArena(db->currentSceneIndex));
}

void BattleSystem::ShowEndlessResult() {
    FindPieces();
    Database* db = Database::Instance();
    if (db) db->currentRound = 0;
    if (screen->endlessResultText) screen->endlessResultText->text = "回合 : " + std::to_string(round + 1);
    if (db && round < db->highScore) {
        BattleScreen::SetShown(screen->beatHighscore.Get(), false);
    } else {
        BattleScreen::SetShown(screen->beatHighscore.Get(), true);
        if (db) db->SetHighScore(round);
    }
    const float duration = screen->animationDuration;
    if (screen->blockerEndless) {
        engine::Entity& dim = screen->blockerEndless->GetEntity();
        dim.SetLocalScale(glm::vec3(1.0f));
        engine::Tweens(GetWorld()).FadeGraphic(dim, 0.5f, duration).SetEase(engine::EaseType::linear);
    }
    ScalePanel(screen->endlessLosePanel.Get(), 1.0f, duration, {}, engine::EaseType::easeOutQuad);
}

}  // namespace game
