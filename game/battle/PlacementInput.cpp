#include "game/battle/PlacementInput.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/UnitBar.h"
#include "game/core/Layers.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/TextKeys.h"
#include "game/units/UnitData.h"

namespace game {

// Call it while delete mode is off, or the highlighted outline would be saved as the normal one.
// Layer names the physics world doesn't know add nothing to the mask.
void PlacementInput::Prepare(engine::Entity* deleteButton) {
    placementMask = 0;
    if (const engine::PhysicsWorld* physics = engine::Physics(GetWorld()))
        for (const std::string& name : _layerMask)
            if (const int layer = physics->Layers().IndexOf(name); layer >= 0) placementMask |= engine::LayerBit(layer);
    if (auto* image = deleteButton ? deleteButton->GetComponent<engine::ui::UiImage>() : nullptr) {
        deleteButtonOutline = image->outlineColor;
        deleteButtonOutlineWidth = image->outlineWidth;
    }
    BattleScreen::SetShown(currentPlaceableObject.Get(), false);
}

bool PlacementInput::IsPointerOverUIObject() const {
    const auto* events = GetWorld().GetSystem<engine::ui::UiEventSystem>();
    return events && events->IsPointerOverElement();
}

void PlacementInput::PlacingObject(BattleSystem& battle) {
    const engine::render::Camera* cam = battle.cam.Get();
    if (!cam) return;
    engine::World& world = GetWorld();
    const engine::InputState& input = world.input;
    const glm::vec3 origin = cam->GetEntity().WorldPosition();
    const glm::vec3 direction = glm::normalize(cam->ScreenToWorld(input.pointer, input.screenSize, 1.0f) - origin);

    engine::PhysicsWorld* physics = engine::Physics(world);
    if (!physics) return;
    const std::optional<engine::RayHit> hit =
        physics->RayCast(origin, direction, std::numeric_limits<float>::max(), placementMask);
    if (!hit) {
        BattleScreen::SetShown(currentPlaceableObject.Get(), false);
        return;
    }
    if (IsPointerOverUIObject()) return;

    // Which side a tap here buys for: 0 campaign and endless, 1 sandbox blue, 2 sandbox red;
    // -1 none (no type chosen, delete mode, or not a placement area).
    const bool sandbox = battle.IsSandbox();
    const bool placing = chosenRecord && !IsDeleteMode_;
    int code = -1;
    if (placing && hit->entity && hit->entity->HasTag("Respawn"))
        code = sandbox ? 1 : 0;
    else if (placing && sandbox && hit->entity && hit->entity->HasTag("RedArea"))
        code = 2;

    if (currentPlaceableObject) {
        currentPlaceableObject->SetWorldPosition(hit->point);
        BattleScreen::SetShown(currentPlaceableObject.Get(), code >= 0);  // where a tap would place
    }
    if (!input.primaryDown) return;
    if (code < 0) {
        if (IsDeleteMode_)
            sandbox ? battle.DeleteUnitSandbox(*hit) : battle.DeleteUnitNormal(*hit);
        else if (placing && hit->entity && hit->entity->Layer() == layer::UNITS.index)
            // The ray stopped on a unit standing there: nothing is placed on top of it.
            battle.AnimateText(GameText(text::PLACEMENT_OCCUPIED), 1.5f, 0.5f, sound::DUCK);
        return;
    }
    if (const UnitData* data = battle.Bar().TypeAt(currIndex)) battle.AddUnit(code, data->price, true, true);
}

void PlacementInput::UndoSpawn(engine::Entity* deleteButton) {
    IsDeleteMode_ = !IsDeleteMode_;
    ShowDeleteMode(deleteButton);
}

void PlacementInput::ShowDeleteMode(engine::Entity* deleteButton) {
    auto* image = deleteButton ? deleteButton->GetComponent<engine::ui::UiImage>() : nullptr;
    if (!image) return;
    image->outlineColor = IsDeleteMode_ ? glm::vec4(1.0f, 1.0f, 1.0f, 1.0f) : deleteButtonOutline;
    image->outlineWidth = IsDeleteMode_ ? 7.0f : deleteButtonOutlineWidth;
}

void PlacementInput::ChooseUnit(BattleSystem& battle, UnitBar& bar, int index) {
    const UnitData* type = bar.TypeAt(index);
    if (!type) return;
    const UnitData& data = *type;
    if (!data.isUnlocked) {
        ClearChoice();
        bar.MarkChosen(-1);
        battle.AnimateText(GameText(text::PLACEMENT_LOCKED), 1.5f, 0.5f, sound::DUCK);
        return;
    }
    if (data.price == 0.0f) {
        ClearChoice();
        bar.MarkChosen(-1);
        battle.AnimateText(GameText(text::PLACEMENT_COMING_SOON), 1.5f, 0.5f, sound::TERIAK);
        return;
    }
    if (data.price > battle.currMoney() && !battle.IsSandbox()) {
        battle.AnimateText(GameText(text::PLACEMENT_NOT_ENOUGH_MONEY), 1.5f, 0.5f, sound::DUCK);
        return;
    }
    currIndex = index;
    chosenRecord = &data;
    bar.MarkChosen(index);
}

const engine::TemplateRef* PlacementInput::ChosenObject() const {
    const UnitData* record = chosenRecord.Get();
    return record ? &record->unitPrefab : nullptr;
}

void PlacementInput::Select(const UnitData& data) {
    chosenRecord = &data;
    currIndex = data.UnitIndex();
}

}  // namespace game
