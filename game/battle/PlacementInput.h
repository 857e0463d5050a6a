#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/physics/CollisionMatrix.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"

namespace engine {
class Entity;
}  // namespace engine

namespace game {

class BattleSystem;
class UnitBar;
class UnitData;

// The placement phase's input: the ray under the pointer over the placement areas, the
// marker that shows where a tap would place, delete mode, and the type a tap buys (chosen on
// the unit bar). Buying and deleting themselves are the battle controller's (they move money
// and armies); this decides when, what and for which side.
class PlacementInput : public engine::Component {
public:
    RAGTAG_COMPONENT(PlacementInput)

    // --- authored on the battle controller's object ---
    engine::Ref<engine::Entity> currentPlaceableObject;  // marker under the pointer
    engine::Ref<engine::Entity> PlaceAreaBlue;           // collider tagged "Respawn"
    engine::Ref<engine::Entity> PlaceAreaRed;            // collider tagged "RedArea" (sandbox)
    std::vector<std::string> _layerMask;                 // layers the placement ray hits, by name

    // Resolves the ray's layers and remembers the delete button's own outline (`deleteButton`
    // is the screen's delete-mode toggle; none is allowed); hides the marker.
    void Prepare(engine::Entity* deleteButton);

    // One frame of placement: moves the marker, and on a tap buys for the side under the
    // pointer or, in delete mode, deletes the unit there; a tap on a unit with a type chosen
    // says that the spot is taken.
    void PlacingObject(BattleSystem& battle);
    // Selects the type on the bar's button `index` when it is unlocked, available and (outside
    // the sandbox) affordable with the battle's purse, and has the bar mark it; otherwise says
    // why on the screen (a locked or unavailable type also clears the choice and its mark).
    void ChooseUnit(BattleSystem& battle, UnitBar& bar, int index);
    // Toggles delete mode; the delete button wears a bright outline while it is on.
    void UndoSpawn(engine::Entity* deleteButton);
    // Selects a type directly (re-placing a recorded army), bypassing the bar.
    void Select(const UnitData& data);
    // Clears the selection: a tap buys nothing.
    void ClearChoice() { chosenRecord = nullptr; }
    bool IsPointerOverUIObject() const;

    bool IsDeleteMode() const { return IsDeleteMode_; }
    bool IsChecking() const { return IsChecking_; }
    // Free look during placement: taps stop placing while it is on.
    void SetChecking(bool value) { IsChecking_ = value; }
    int CurrentIndex() const { return currIndex; }
    // The chosen type's unit template, or nullptr (none chosen, or its record gone).
    const engine::TemplateRef* ChosenObject() const;

private:
    void ShowDeleteMode(engine::Entity* deleteButton);

    // The chosen type; none once the catalogue is gone.
    engine::Ref<const UnitData> chosenRecord;
    int currIndex = 0;  // the chosen type's button on the bar
    bool IsDeleteMode_ = false;
    bool IsChecking_ = false;
    glm::vec4 deleteButtonOutline{0.0f};
    float deleteButtonOutlineWidth = 0.0f;
    engine::LayerMask placementMask = 0;  // `_layerMask` resolved to the physics layers
};

}  // namespace game
