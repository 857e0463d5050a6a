#pragma once

// A fight between two armies of real units on a real arena, headless, in the sandbox: both
// sides are bought through the battle's own purchase path, started with the start button's
// operation and stepped with fixed frames. Shared by the fight tests and the benchmarks.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/StartServices.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/PlacementInput.h"
#include "game/core/Database.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace testing_support {

class Skirmish {
public:
    static constexpr float FRAME = 0.02f;   // one physics step per frame
    static constexpr float SPACING = 1.6f;  // between placed units, metres
    static constexpr float FRONT = 4.0f;    // distance of each army's first rank from the middle

    // Opens `arena` in the sandbox with its preferences in `dataDir`. Check Ready() after.
    Skirmish(const std::string& contentDir, const std::filesystem::path& dataDir, const std::string& arena,
             uint64_t seed = 1) {
        app::CommandLine cl;
        cl.headless = true;
        cl.contentDir = contentDir;
        cl.dataDir = dataDir;
        cl.seed = seed;
        world = app::MakeGameWorld(cl);
        game::StartServices();  // as the executable does before its first scene
        if (game::Database* db = game::Database::Instance()) {
            db->IsSandbox = true;
            db->IsEndless = false;
        }
        if (!world->LoadScene(arena)) return;
        world->RunFrame(FRAME);
        battle = game::BattleSystem::Instance();
        if (battle) Run(0.5f);
    }

    bool Ready() const { return battle != nullptr; }
    engine::World& World() { return *world; }
    game::BattleSystem& Battle() { return *battle; }

    // Buys `count` units of the type `typeName` for `team`, in ranks of `perRank` across the
    // field (along z), the first rank FRONT metres from the middle; appends to earlier ranks.
    // False when the type is unknown or a unit could not be bought.
    bool Place(game::Teams team, const std::string& typeName, int count, int perRank = 10) {
        game::UnitDataManager* catalogue = game::UnitDataManager::Instance();
        const game::UnitData* type = catalogue ? catalogue->Find(typeName) : nullptr;
        if (!type) return false;
        game::PlacementInput& input = battle->Placement();
        const bool blue = team == game::Teams::Team1;
        int& placed = blue ? placedBlue : placedRed;
        for (int i = 0; i < count; ++i, ++placed) {
            const int rank = placed / perRank, file = placed % perRank;
            const float x = (FRONT + rank * SPACING) * (blue ? -1.0f : 1.0f);
            const float z = (file - (perRank - 1) * 0.5f) * SPACING;
            input.Select(*type);
            if (!input.currentPlaceableObject) return false;
            input.currentPlaceableObject->SetWorldPosition({x, 0.0f, z});
            const size_t before = battle->ArmyOf(team).units.size();
            battle->AddUnit(blue ? 1 : 2, type->price, false, false);
            if (battle->ArmyOf(team).units.size() != before + 1) return false;
        }
        return true;
    }

    // The start button; true when the fight began.
    bool Start() {
        Run(0.2f);  // the last bought units have their first frame
        battle->StartGame();
        return battle->IsFighting();
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) world->RunFrame(FRAME);
    }
    void Frame() { world->RunFrame(FRAME); }

    std::vector<game::Movement*> Units(game::Teams team) const {
        std::vector<game::Movement*> out;
        for (const auto& unit : battle->ArmyOf(team).units)
            if (unit) out.push_back(unit.Get());
        return out;
    }
    std::vector<game::Movement*> AllUnits() const {
        std::vector<game::Movement*> out = Units(game::Teams::Team1);
        for (game::Movement* unit : Units(game::Teams::Team2)) out.push_back(unit);
        return out;
    }
    int Living(game::Teams team) const { return battle->ArmyOf(team).Living(); }

private:
    std::unique_ptr<engine::World> world;
    game::BattleSystem* battle = nullptr;
    int placedBlue = 0, placedRed = 0;
};

}  // namespace testing_support
