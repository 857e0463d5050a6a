// The placement phase: the ray under the pointer, buying, deleting and re-placing units,
// the faction tabs and unit buttons, and the battle-start steps that hand units their side.

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/MoneyText.h"
#include "game/core/Database.h"
#include "game/presentation/AudioManager.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

MovementAndPosition::MovementAndPosition(Movement* movement, const glm::vec3& pos)
    : movement(movement), Position(pos) {}

namespace {
void Play(std::string_view sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(sound);
}

// Linear search by object identity. A hit on a child of a placed unit does not match, because only
// the object stored at spawning is compared; the result is then map.end().
auto FindPlaced(std::vector<std::pair<engine::Ref<engine::Entity>, MovementAndPosition>>& map,
                const engine::Entity* object) {
    return std::find_if(map.begin(), map.end(), [object](const auto& entry) { return entry.first.Get() == object; });
}

// With a null unit this removes the references that no longer resolve to anything.
void RemoveUnit(std::vector<engine::Ref<Movement>>& list, const Movement* unit) {
    std::erase_if(list, [unit](const engine::Ref<Movement>& m) { return m.Get() == unit; });
}

void TagTree(engine::Entity& entity, std::string_view tag) {
    entity.SetTag(std::string(tag));
    for (engine::Entity* child : entity.Children()) TagTree(*child, tag);
}
}  // namespace

bool BattleSystem::IsPointerOverUIObject() const {
    const auto* events = GetWorld().GetSystem<engine::ui::UiEventSystem>();
    return events && events->IsPointerOverElement();
}

// Casts a ray from the camera through the pointer, moves the marker to the hit point and, on a
// tap, buys or deletes there. The layers the ray can meet come from placementMask.
void BattleSystem::PlacingObject() {
    if (!cam) return;
    engine::World& world = GetWorld();
    const engine::InputState& input = world.input;
    const engine::Entity& camera = cam->GetEntity();
    const glm::vec3 origin = camera.WorldPosition();
    const glm::vec3 direction = glm::normalize(cam->ScreenToWorld(input.pointer, input.screenSize, 1.0f) - origin);

    engine::PhysicsWorld* physics = engine::Physics(world);
    if (!physics) return;
    const std::optional<engine::RayHit> hit =
        physics->RayCast(origin, direction, std::numeric_limits<float>::max(), placementMask);
    // With nothing under the pointer the marker is hidden and the tap is dropped, so neither
    // buying nor deleting can go on without a hit.
    if (!hit) {
        SetShown(currentPlaceableObject.Get(), false);
        return;
    }
    // Tested before the tap is read, so pressing a button on the screen does not also buy or
    // delete a unit behind it. The marker stays where it was.
    if (IsPointerOverUIObject()) return;

    // Which side a tap here buys for: 0 campaign and endless, 1 sandbox blue, 2 sandbox red;
    // -1 none (no type chosen, delete mode, or not a placement area).
    const bool placing = chosenObject && !IsDeleteMode_;
    int code = -1;
    if (placing && hit->entity && hit->entity->CompareTag("Respawn"))
        code = IsSandbox() ? 1 : 0;
    else if (placing && IsSandbox() && hit->entity && hit->entity->CompareTag("RedArea"))
        code = 2;

    // The marker has to move before AddUnit runs, since SpawnUnit creates the unit at the marker's
    // position and is not given the hit point.
    if (currentPlaceableObject) {
        currentPlaceableObject->SetWorldPosition(hit->point);
        SetShown(currentPlaceableObject.Get(), code >= 0);  // the marker shows where a tap would place
    }
    if (!input.primaryDown) return;
    if (code < 0) {
        // Delete mode makes `placing` false, so code stays -1 and each tap made in that mode ends
        // up here.
        if (IsDeleteMode_) IsSandbox() ? DeleteUnitSandbox(*hit) : DeleteUnitNormal(*hit);
        return;
    }
    if (currIndex >= 0 && currIndex < static_cast<int>(chosenData.size()) && chosenData[currIndex])
        AddUnit(code, chosenData[currIndex]->price, true, true);
}

// Books one purchase for the side given by val, using the same codes as PlacingObject. The sandbox
// totals count upwards without a limit, while the campaign and endless budget counts down and can
// refuse the purchase.
void BattleSystem::AddUnit(int val, float price, bool useSound, bool showWarning) {
    Movement* created = nullptr;
    switch (val) {
        case 2:
            created = SpawnUnit(_team2Parent.Get(), team2Dictionary, Team2Stats);
            if (created) {
                created->isLookingLeft = true;
                created->currTeam = Teams::Team2;
                created->ChangeColour();
            }
            moneyRed += price;
            ShowMoney(moneyTextRed.Get(), moneyRed);
            break;
        case 1:
            created = SpawnUnit(_team1Parent.Get(), team1Dictionary, Team1Stats);
            moneyBlue += price;
            ShowMoney(moneyTextBlue.Get(), moneyBlue);
            break;
        case 0:
            // A price equal to the remaining money is accepted: 100 left and a price of 100 leaves
            // 0. Re-placing passes showWarning as false, so a unit that can't be paid for is then
            // left out without a message.
            if (currMoney < price) {
                if (showWarning) AnimateText(Text("资金不足", "Tidak cukup duit"), 1.5f, 0.5f, "duck");
                return;
            }
            created = SpawnUnit(_team1Parent.Get(), team1Dictionary, Team1Stats);
            currMoney -= price;
            ShowMoney(currMoneyText.Get(), currMoney);
            break;
        default:
            return;
    }
    if (created && useSound) Play("spawn");
}

// Creates the chosen type at the marker and enters it in both the map and the list. The two must
// stay in step: the map finds a tapped unit and remembers its price, the list is the army itself.
// Returns nullptr, with neither changed, when no type or marker is set or creation fails.
Movement* BattleSystem::SpawnUnit(engine::Entity* parent, PlacementMap& map, std::vector<engine::Ref<Movement>>& list) {
    if (!chosenObject || !currentPlaceableObject) return nullptr;
    std::shared_ptr<const engine::Template> source = chosenObject->Get();
    if (!source) return nullptr;
    engine::World& world = GetWorld();
    engine::Entity* object =
        world.Instantiate(*source, currentPlaceableObject->WorldPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!object) return nullptr;
    if (parent) object->SetParent(parent, true);
    auto* movement = object->GetComponent<Movement>();
    // An object without Movement can't join an army, so it is destroyed here instead of staying in
    // the scene unrecorded.
    if (!movement) {
        world.Destroy(object);
        return nullptr;
    }
    // Raised before the unit enters the map and the list.
    onPlacedUnit.Raise(movement);
    // The position is read after parenting, so the record holds the unit's resulting world
    // position, to which SpawnPreviousUnits later returns the marker.
    MovementAndPosition record(movement, object->WorldPosition());
    record.unitData = movement->currentUnitData;
    record.price = movement->price;
    map.emplace_back(object, record);
    list.emplace_back(movement);
    return movement;
}

// Only team1Dictionary is searched, so tapping an enemy of the level changes nothing. The refund
// is the live unit's price, or the recorded one if the unit is already gone.
void BattleSystem::DeleteUnitNormal(const engine::RayHit& hit) {
    auto entry = FindPlaced(team1Dictionary, hit.entity);
    if (entry == team1Dictionary.end()) return;
    Movement* unit = entry->second.movement.Get();
    currMoney += unit ? unit->price : entry->second.price;
    ShowMoney(currMoneyText.Get(), currMoney);
    Play("fist");
    // Erasing invalidates `entry`, so the unit and its price have to be taken from it beforehand.
    team1Dictionary.erase(entry);
    RemoveUnit(Team1Stats, unit);
    GetWorld().Destroy(hit.entity);
}

// Looks among the blue units first and otherwise among the red. A hit found in neither map returns
// before any sound or change to the totals. Deleting lowers that side's total: 300 with a unit of
// 120 removed becomes 180.
void BattleSystem::DeleteUnitSandbox(const engine::RayHit& hit) {
    const bool blue = FindPlaced(team1Dictionary, hit.entity) != team1Dictionary.end();
    PlacementMap& map = blue ? team1Dictionary : team2Dictionary;
    auto entry = FindPlaced(map, hit.entity);
    if (entry == map.end()) return;
    Play("fist");
    Movement* unit = entry->second.movement.Get();
    const float price = unit ? unit->price : entry->second.price;
    if (blue) {
        moneyBlue -= price;
        ShowMoney(moneyTextBlue.Get(), moneyBlue);
    } else {
        moneyRed -= price;
        ShowMoney(moneyTextRed.Get(), moneyRed);
    }
    map.erase(entry);
    RemoveUnit(blue ? Team1Stats : Team2Stats, unit);
    GetWorld().Destroy(hit.entity);
}

// Leaves chosenObject alone, so switching delete mode off again resumes placing the type picked
// earlier.
void BattleSystem::UndoSpawn() {
    IsDeleteMode_ = !IsDeleteMode_;
    Play("click");
    ShowDeleteMode();
}

void BattleSystem::ShowDeleteMode() {
    auto* image = undoSpawnButton ? undoSpawnButton->GetComponent<engine::ui::UiImage>() : nullptr;
    if (!image) return;
    image->outlineColor = IsDeleteMode_ ? glm::vec4(1.0f, 1.0f, 1.0f, 1.0f) : deleteButtonOutline;
    image->outlineWidth = IsDeleteMode_ ? 7.0f : deleteButtonOutlineWidth;
}

// The sandbox empties both armies and sets both totals to zero. Otherwise only the player's army
// goes and the red one stays.
void BattleSystem::ClearAllUnits() {
    Play("click");
    if (Team1Stats.empty() && Team2Stats.empty()) {
        AnimateText(Text("No more units", "Tidak ada unit"), 1.5f, 0.5f, "duck");
        return;
    }
    DestroyArmy(Team1Stats);
    team1Dictionary.clear();
    if (IsSandbox()) {
        DestroyArmy(Team2Stats);
        team2Dictionary.clear();
        moneyBlue = moneyRed = 0.0f;
        ShowMoney(moneyTextBlue.Get(), moneyBlue);
        ShowMoney(moneyTextRed.Get(), moneyRed);
    } else {
        // The full round budget returns instead of a refund per unit: with 500 at the start and
        // 380 spent, it reads 500 again.
        currMoney = roundMoney;
        ShowMoney(currMoneyText.Get(), currMoney);
    }
}

// The choice is dropped first because currIndex points into chosenData, which is about to be
// refilled with another faction's records. Until ChooseUnit accepts a new type, a tap buys
// nothing.
void BattleSystem::ChooseFaction(int index) {
    chosenObject = nullptr;
    indexFaction = index;
    for (size_t i = 0; i < factionButtons.size(); ++i) {
        engine::ui::UiImage* tab = factionButtons[i].Get();
        if (!tab) continue;
        const bool on = static_cast<int>(i) == index;
        // A tab keeps its present sprite when none is configured for its state; the tint below is
        // applied either way.
        if (!(on ? factionOn : factionOff).empty()) tab->sprite = on ? factionOn : factionOff;
        tab->color = on ? factionOnColor : factionOffColor;
    }
    // An index outside this range leaves chosenData as it is, and the buttons are redrawn from
    // that list.
    if (index >= 0 && index < UnitDataManager::SECRET_FACTION)
        if (const UnitDataManager* catalogue = UnitDataManager::Instance()) {
            chosenData.clear();
            for (const engine::Ref<UnitData>& record : *catalogue->Faction(index)) chosenData.push_back(record.Get());
        }
    ChangeUnitButtonsSprite();
}

void BattleSystem::ChangeUnitButtonsSprite() {
    for (size_t i = 0; i < unitButtons.size(); ++i) {
        engine::ui::UiImage* button = unitButtons[i].Get();
        if (!button) continue;
        // The icon may sit below the button in the tree, so the button's own object is hidden when
        // there is one, taking the frame and label inside it along.
        auto* clickable = button->GetEntity().GetComponentInParent<engine::ui::UiButton>();
        // A faction with fewer types than the bar has buttons hides the rest, rather than
        // leaving another faction's units on them.
        engine::Entity& tile = clickable ? clickable->GetEntity() : button->GetEntity();
        const UnitData* data = i < chosenData.size() ? chosenData[i] : nullptr;
        tile.SetActive(data != nullptr);
        if (!data) continue;
        button->color = {1.0f, 1.0f, 1.0f, 0.5f};
        button->sprite = data->unitIcon;
        engine::ui::UiText* label = i < unitPrices.size() ? unitPrices[i].Get() : nullptr;
        // A zero price wins over the lock: such a tile has an empty label, a locked one with a
        // price shows "?", and an unlocked one at 150 shows "150". Only the last takes taps.
        const bool takesTaps = data->price != 0.0f && data->isUnlocked;
        if (clickable) clickable->interactable = takesTaps;
        if (label) label->text = data->price == 0.0f ? "" : data->isUnlocked ? MoneyText(data->price) : "?";
    }
}

// Highlighting happens before the checks, so a refused type is still shown as picked. A locked
// type or one with a zero price also clears the current choice.
void BattleSystem::ChooseUnit(int index) {
    for (const engine::Ref<engine::ui::UiImage>& button : unitButtons)
        if (button) button->color = {1.0f, 1.0f, 1.0f, 0.5f};
    if (index >= 0 && index < static_cast<int>(unitButtons.size()) && unitButtons[index])
        unitButtons[index]->color = {1.0f, 1.0f, 1.0f, 1.0f};
    if (index < 0 || index >= static_cast<int>(chosenData.size()) || !chosenData[index]) return;
    const UnitData& data = *chosenData[index];
    if (!data.isUnlocked) {
        chosenObject = nullptr;
        AnimateText(Text("锁定", "Belum ada"), 1.5f, 0.5f, "duck");
        return;
    }
    if (data.price == 0.0f) {
        chosenObject = nullptr;
        AnimateText("Coming soon!", 1.5f, 0.5f, "teriak");
        return;
    }
    // Here the earlier choice is kept, unlike in the two cases above. The sandbox has no budget to
    // compare with.
    if (data.price > currMoney && !IsSandbox()) {
        AnimateText(Text("资金不足", "Tidak cukup duit"), 1.5f, 0.5f, "duck");
        return;
    }
    currIndex = index;
    chosenObject = &data.unitPrefab;
}

// Buys the recorded units again through AddUnit. It walks a copy because SpawnUnit appends to the
// side's dictionary, which may be this very map, and growing it during the loop would invalidate
// the iteration. With 300 to spend and prices of 100, 150 and 100, the first two are bought, and
// the third is skipped and its record lost.
void BattleSystem::SpawnPreviousUnits(int val, PlacementMap& map) {
    const PlacementMap previous = map;
    map.clear();
    for (const auto& [object, record] : previous) {
        if (!record.unitData || !currentPlaceableObject) continue;
        // AddUnit takes no position or type; SpawnUnit reads both from the marker and
        // chosenObject, so they are set for each record. The last record's type remains chosen
        // after the loop.
        currentPlaceableObject->SetWorldPosition(record.Position);
        chosenObject = &record.unitData->unitPrefab;
        currIndex = record.unitData->UnitIndex();
        AddUnit(val, record.price, false, false);
    }
}

void BattleSystem::SetUpCharacterStats(const std::vector<engine::Ref<Movement>>& list, Teams team) {
    for (const engine::Ref<Movement>& unit : list) {
        if (!unit) continue;
        // The side is assigned before SetUp, so SetUp already runs with the final team.
        unit->currTeam = team;
        unit->SetUp();
    }
}

// A unit without children keeps its old tag; otherwise its root and all its descendants get the
// new one.
void BattleSystem::ChangeChildTag(const std::vector<engine::Ref<Movement>>& list, std::string_view teamName) {
    for (const engine::Ref<Movement>& unit : list)
        if (unit && !unit->GetEntity().Children().empty()) TagTree(unit->GetEntity(), teamName);
}

}  // namespace game
