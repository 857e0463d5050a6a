// The battle controller's money and army bookkeeping: buying, deleting and re-placing units,
// the placement operations the screen's buttons run, and the battle-start steps that hand
// units their side.

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/EnemyWaves.h"
#include "game/battle/PlacementInput.h"
#include "game/battle/UnitBar.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/TextKeys.h"
#include "game/units/Movement.h"
#include "game/units/TeamMarker.h"
#include "game/units/UnitData.h"

namespace game {

namespace {

// Recursive: the entity itself is tagged first, then the whole tree below it, so child parts carry
// the same tag as their root.
void TagTree(engine::Entity& entity, std::string_view tag) {
    entity.SetTag(std::string(tag));
    for (engine::Entity* child : entity.Children()) TagTree(*child, tag);
}

const std::vector<engine::Ref<const UnitData>> NO_TYPES;
}  // namespace

bool BattleSystem::IsPointerOverUIObject() const { return placement && placement->IsPointerOverUIObject(); }

void BattleSystem::PlacingObject() { Placement().PlacingObject(*this); }

void BattleSystem::AddUnit(int val, float price, bool useSound, bool showWarning) {
    const Teams team = val == 2 ? Teams::Team2 : Teams::Team1;
    Army& army = ArmyOf(team);
    switch (val) {
        case 0:
            if (army.money < price) {
                if (showWarning) AnimateText(GameText(text::PLACEMENT_NOT_ENOUGH_MONEY), 1.5f, 0.5f, sound::DUCK);
                return;
            }
            break;
        case 1:
        case 2:
            break;
        default:
            return;
    }
    Movement* created = SpawnUnit(ParentOf(team), army);
    // Only a unit that exists is paid for: a template that builds none costs nothing.
    if (!created) return;
    if (team == Teams::Team2) {
        created->isLookingLeft = true;
        created->currTeam = Teams::Team2;
        created->ChangeColour();
    }
    army.SetMoney(val == 0 ? army.money - price : army.money + price);
    if (useSound) AudioManager::PlayNamed(sound::SPAWN);
}

// Builds the chosen template at the placement marker's position and enters it in both army lists.
// It touches no money; AddUnit settles that once a unit comes back. Null means nothing was left in
// the world or the lists.
Movement* BattleSystem::SpawnUnit(engine::Entity* parent, Army& army) {
    const engine::TemplateRef* chosenObject = Placement().ChosenObject();
    // Reads placement directly, without a null check, relying on the Placement() call just above.
    const engine::Ref<engine::Entity>& marker = placement->currentPlaceableObject;
    if (!chosenObject || !marker) return nullptr;
    std::shared_ptr<const engine::Template> source = chosenObject->Get();
    if (!source) return nullptr;
    engine::World& world = GetWorld();
    engine::Entity* object = world.Instantiate(*source, marker->WorldPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!object) return nullptr;
    if (parent) object->SetParent(parent, true);
    auto* movement = object->GetComponent<Movement>();
    if (!movement) {
        // An object without Movement could be neither tracked nor refunded, so it is removed again
        // at once.
        world.Destroy(object);
        return nullptr;
    }
    onPlacedUnit.Raise(movement);
    MovementAndPosition record(movement, object->WorldPosition());
    // The record keeps its own copy of type and price, because DeletePlaced and SpawnPreviousUnits
    // may need them after the unit itself is gone.
    record.unitData = movement->currentUnitData;
    record.price = movement->price;
    army.placed.emplace_back(object, record);
    army.units.emplace_back(movement);
    return movement;
}

bool BattleSystem::DeletePlaced(Army& army, engine::Entity* object, float refundSign) {
    auto entry = army.FindPlaced(object);
    if (entry == army.placed.end()) return false;
    Movement* unit = entry->second.movement.Get();
    army.SetMoney(army.money + refundSign * (unit ? unit->price : entry->second.price));
    AudioManager::PlayNamed(sound::FIST);
    army.placed.erase(entry);
    army.Forget(unit);
    GetWorld().Destroy(object);
    return true;
}

void BattleSystem::DeleteUnitNormal(const engine::RayHit& hit) { DeletePlaced(ArmyOf(Teams::Team1), hit.entity, 1.0f); }

// The sandbox adds prices on placing, so deleting subtracts them. Team2 is searched only when
// Team1 does not hold the object, so one hit removes at most one unit.
void BattleSystem::DeleteUnitSandbox(const engine::RayHit& hit) {
    if (!DeletePlaced(ArmyOf(Teams::Team1), hit.entity, -1.0f)) DeletePlaced(ArmyOf(Teams::Team2), hit.entity, -1.0f);
}

void BattleSystem::UndoSpawn() {
    AudioManager::PlayNamed(sound::CLICK);
    Placement().UndoSpawn(Screen().undoSpawnButton.Get());
}

void BattleSystem::ClearAllUnits() {
    AudioManager::PlayNamed(sound::CLICK);
    Army& blue = ArmyOf(Teams::Team1);
    Army& red = ArmyOf(Teams::Team2);
    if (blue.units.empty() && red.units.empty()) {
        AnimateText(GameText(text::PLACEMENT_NO_MORE_UNITS), 1.5f, 0.5f, sound::DUCK);
        return;
    }
    blue.DestroyUnits(GetWorld());
    blue.placed.clear();
    if (IsSandbox()) {
        red.DestroyUnits(GetWorld());
        red.placed.clear();
        blue.SetMoney(0.0f);
        red.SetMoney(0.0f);
    } else {
        blue.SetMoney(Flow().RoundMoney());
    }
}

void BattleSystem::ChooseFaction(int index) {
    Placement().ClearChoice();
    Bar().ChooseFaction(index);
}

void BattleSystem::ChangeUnitButtonsSprite() { Bar().ChangeUnitButtonsSprite(); }

// Bar() has to run first, since the next line dereferences bar directly.
void BattleSystem::ChooseUnit(int index) {
    Bar().LightButton(index);
    Placement().ChooseUnit(*this, *bar, index);
}

// Places a remembered army again by replaying each record through AddUnit, without sound or
// warnings. AddUnit finds its army from val, so val and army must mean the same side. With val 0
// every unit is paid for again, and those the purse no longer covers are silently dropped.
void BattleSystem::SpawnPreviousUnits(int val, Army& army) {
    // A copy is needed because SpawnUnit appends to army.placed during the loop; the original is
    // emptied so that no unit is listed twice.
    const std::vector<Army::PlacedUnit> previous = army.placed;
    army.placed.clear();
    PlacementInput& input = Placement();
    for (const auto& [object, record] : previous) {
        if (!record.unitData || !input.currentPlaceableObject) continue;
        // SpawnUnit takes position and template from the placement input, so the marker is moved
        // and the type selected before AddUnit runs.
        input.currentPlaceableObject->SetWorldPosition(record.Position);
        input.Select(*record.unitData);
        AddUnit(val, record.price, false, false);
    }
}

void BattleSystem::SetUpCharacterStats(const std::vector<engine::Ref<Movement>>& list, Teams team) {
    for (const engine::Ref<Movement>& unit : list) {
        if (!unit) continue;
        unit->currTeam = team;
        unit->SetUp();
        TeamMarker::Attach(*unit);
    }
}

// A unit whose entity has no children is skipped entirely, so its own tag stays unchanged too.
void BattleSystem::ChangeChildTag(const std::vector<engine::Ref<Movement>>& list, std::string_view teamName) {
    for (const engine::Ref<Movement>& unit : list)
        if (unit && !unit->GetEntity().Children().empty()) TagTree(unit->GetEntity(), teamName);
}

// --- read-outs of the pieces ---

bool BattleSystem::IsDeleteMode() const { return placement && placement->IsDeleteMode(); }
bool BattleSystem::IsChecking() const { return placement && placement->IsChecking(); }
int BattleSystem::CurrentIndex() const { return placement ? placement->CurrentIndex() : 0; }
int BattleSystem::IndexFaction() const { return bar ? bar->IndexFaction() : 0; }
const engine::TemplateRef* BattleSystem::ChosenObject() const {
    return placement ? placement->ChosenObject() : nullptr;
}
const std::vector<engine::Ref<const UnitData>>& BattleSystem::ChosenData() const {
    return bar ? bar->ChosenData() : NO_TYPES;
}
int BattleSystem::EnemySpawnedIndex() const { return waves ? waves->EnemySpawnedIndex() : 0; }
int BattleSystem::EnemyToSpawnTotal() const { return waves ? waves->EnemyToSpawnTotal() : 0; }
bool BattleSystem::IsAnimatingInformation() const { return screen && screen->IsAnimatingInformation(); }

}  // namespace game
