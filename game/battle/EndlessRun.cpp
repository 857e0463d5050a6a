#include "game/battle/EndlessRun.h"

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
#include "game/presentation/GameTexts.h"
#include "game/presentation/TextKeys.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

namespace {

// Extra income of every round once the revive offer has been made in this scene.
constexpr float REVIVE_BONUS = 1000.0f;
// Won endless rounds per endless arena.
constexpr int ROUNDS_PER_ENDLESS_ARENA = 10;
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

void EndlessRun::SetUpEndless() {
    const int incomeRounds = std::min(round, BattleSystem::MAXIMUM_INCREMENT_ROUND);
    const float income =
        BattleSystem::START_MONEY + static_cast<float>(incomeRounds) * BattleSystem::ROUND_MONEY_INCREMENT;
    spawnUnitMoney = income - BattleSystem::ROUND_MONEY_DISADVANTAGE;

    // What the player left unspent stays in the purse (0 in a fresh scene or after a surrender).
    Army& blue = battle.ArmyOf(Teams::Team1);
    const float roundMoney = blue.money + income + (hasWatchedAd ? REVIVE_BONUS : 0.0f);
    battle.Flow().SetRoundMoney(roundMoney);
    blue.SetMoney(roundMoney);
    blue.placed.clear();  // every round is bought afresh
    BattleScreen& screen = battle.Screen();
    if (screen.levelText) screen.levelText->text = std::string(GameText(text::TITLE_ROUND)) + std::to_string(round + 1);

    SpawnFront(ComposeFront());
}

std::vector<const engine::TemplateRef*> EndlessRun::ComposeFront() {
    struct Candidate {
        const engine::TemplateRef* unit;
        float price;
    };
    std::vector<Candidate> roster;
    float cheapest = std::numeric_limits<float>::max();
    const std::vector<engine::TemplateRef>& _endlessUnits = battle._endlessUnits;
    for (size_t i = 0; i < _endlessUnits.size(); ++i) {
        const UnitData* record = RecordOf(_endlessUnits[i]);
        if (!record || record->price <= 0.0f) {
            // A free or unknown unit cannot be paid for; it is left out of every front.
            if (!rosterLogged)
                engine::Log::Warning("scenes/" + battle.GetWorld().LoadedScene().Name() +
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
    const size_t cap = static_cast<size_t>(std::max(0, battle.maxRowSpawn) * std::max(0, battle.maxColumnSpawn));
    if (roster.empty()) return front;
    engine::Random& random = battle.GetWorld().random;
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

void EndlessRun::SpawnFront(const std::vector<const engine::TemplateRef*>& objToSpawn) {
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
        const int maxRowSpawn = battle.maxRowSpawn;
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
    place(others, battle.maxColumnSpawn, -1);
}

engine::Entity* EndlessRun::SpawnOnGrid(const engine::TemplateRef& spawn, int indexColumn, int prevRowToSpawn) {
    std::shared_ptr<const engine::Template> source = spawn.Get();
    if (!source) return nullptr;
    const glm::vec3 corner = battle.startSpawn ? battle.startSpawn->WorldPosition() : glm::vec3(0.0f);
    const glm::vec3 cell(corner.x + battle.spawnGapX * static_cast<float>(indexColumn), 0.0f,
                         corner.z + battle.spawnGapZ * static_cast<float>(prevRowToSpawn));
    engine::World& world = battle.GetWorld();
    engine::Entity* object = world.Instantiate(*source, cell, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!object) return nullptr;
    if (engine::Entity* parent = battle.ParentOf(Teams::Team2)) object->SetParent(parent, true);
    auto* movement = object->GetComponent<Movement>();
    if (!movement) {
        world.Destroy(object);
        return nullptr;
    }
    movement->isLookingLeft = true;
    battle.Team2Stats().emplace_back(movement);
    movement->currTeam = Teams::Team2;
    movement->ChangeColour();
    return object;
}

void EndlessRun::RoundWon() {
    ++round;
    Database* db = Database::Instance();
    if (db && db->highScore < round) db->SetHighScore(round);
}

bool EndlessRun::OfferRevive() {
    if (hasWatchedAd || !battle.Ads().ReviveVideoReady()) return false;
    BattleScreen& screen = battle.Screen();
    BattleScreen::SetShown(screen.continueEndlessBlocker.Get(), true);
    hasWatchedAd = true;
    BattleScreen::SetShown(screen.continueEndlessPanel.Get(), true);
    engine::Ref<engine::Entity> surrenderBlocker = screen.areYouSureBlocker.Get();
    screen.ScalePanel(screen.continueEndlessPanel.Get(), 1.0f, screen.animationDuration,
                      [surrenderBlocker] { BattleScreen::SetShown(surrenderBlocker.Get(), false); });
    return true;
}

bool EndlessRun::LeaveAfterWin() {
    Database* db = Database::Instance();
    if (round == 0 || round % ROUNDS_PER_ENDLESS_ARENA != 0 || !db) return false;
    db->currentRound = round;
    battle.Flow().LeaveTo(BattleSystem::NextEndlessArena(db->currentSceneIndex));
    return true;
}

bool EndlessRun::Surrendered() {
    if (battle.IsEndless()) {
        battle.Screen().HideBattleControls();
        ShowEndlessResult();
        return true;
    }
    round = 0;
    hasWatchedAd = false;
    if (Database* db = Database::Instance()) db->currentRound = 0;
    return false;
}

void EndlessRun::ConfirmContinue() {
    if (battle.Ads().ShowReviveVideo()) return;
    // No ad network to show the video: it failed.
    battle.AnimateText(GameText(text::ENDLESS_AD_FAILED));
    CancelContinue();
}

void EndlessRun::CancelContinue() {
    BattleScreen& screen = battle.Screen();
    screen.CloseDialog(screen.continueEndlessPanel.Get(), screen.continueEndlessBlocker.Get(),
                       screen.animationDuration * 0.5f, [this] { ShowEndlessResult(); });
}

void EndlessRun::GiveSecondChance() {
    BattleScreen& screen = battle.Screen();
    screen.CloseDialog(screen.continueEndlessPanel.Get(), screen.continueEndlessBlocker.Get(), screen.animationDuration,
                       [this] {
                           battle.SetWin(true);
                           battle.Continue();
                       });
}

void EndlessRun::RetryEndless() {
    if (const Database* db = Database::Instance())
        battle.Flow().LeaveTo(BattleSystem::NextEndlessArena(db->currentSceneIndex));
}

void EndlessRun::ShowEndlessResult() {
    BattleScreen& screen = battle.Screen();
    Database* db = Database::Instance();
    if (db) db->currentRound = 0;
    if (db && round < db->highScore) {
        BattleScreen::SetShown(screen.beatHighscore.Get(), false);
    } else {
        BattleScreen::SetShown(screen.beatHighscore.Get(), true);
        if (db) db->SetHighScore(round);
    }
    // The rounds reached and the best run so far (this one when it beat the record).
    if (screen.endlessResultText)
        screen.endlessResultText->text =
            std::string(GameText(text::ENDLESS_ROUNDS_REACHED)) + std::to_string(round + 1);
    if (screen.endlessRecordText && db)
        screen.endlessRecordText->text =
            std::string(GameText(text::ENDLESS_RECORD)) + std::to_string(db->highScore + 1);
    const float duration = screen.animationDuration;
    if (screen.blockerEndless) {
        engine::Entity& dim = screen.blockerEndless->GetEntity();
        dim.SetLocalScale(glm::vec3(1.0f));
        engine::Tweens(battle.GetWorld()).FadeGraphic(dim, 0.5f, duration).SetEase(engine::EaseType::linear);
    }
    screen.ScalePanel(screen.endlessLosePanel.Get(), 1.0f, duration, {}, engine::EaseType::easeOutQuad);
}

}  // namespace game
