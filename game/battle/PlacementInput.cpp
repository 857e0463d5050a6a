#include "game/battle/PlacementInput.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/MoneyText.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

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

const UnitData* PlacementInput::ChosenUnit() const {
    return currIndex >= 0 && currIndex < static_cast<int>(chosenData.size()) ? chosenData[currIndex] : nullptr;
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
    const bool placing = chosenObject && !IsDeleteMode_;
    int code = -1;
    if (placing && hit->entity && hit->entity->CompareTag("Respawn"))
        code = sandbox ? 1 : 0;
    else if (placing && sandbox && hit->entity && hit->entity->CompareTag("RedArea"))
        code = 2;

    if (currentPlaceableObject) {
        currentPlaceableObject->SetWorldPosition(hit->point);
        BattleScreen::SetShown(currentPlaceableObject.Get(), code >= 0);  // where a tap would place
    }
    if (!input.primaryDown) return;
    if (code < 0) {
        if (IsDeleteMode_) sandbox ? battle.DeleteUnitSandbox(*hit) : battle.DeleteUnitNormal(*hit);
        return;
    }
    if (const UnitData* data = ChosenUnit()) battle.AddUnit(code, data->price, true, true);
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

void PlacementInput::ChooseFaction(int index) {
    chosenObject = nullptr;
    indexFaction = index;
    for (size_t i = 0; i < factionButtons.size(); ++i) {
        engine::ui::UiImage* tab = factionButtons[i].Get();
        if (!tab) continue;
        const bool on = static_cast<int>(i) == index;
        if (!(on ? factionOn : factionOff).empty()) tab->sprite = on ? factionOn : factionOff;
        tab->color = on ? factionOnColor : factionOffColor;
    }
    if (index >= 0 && index < UnitDataManager::SECRET_FACTION)
        if (const UnitDataManager* catalogue = UnitDataManager::Instance()) {
            chosenData.clear();
            for (const engine::Ref<UnitData>& record : *catalogue->Faction(index)) chosenData.push_back(record.Get());
        }
    ChangeUnitButtonsSprite();
}

void PlacementInput::ChangeUnitButtonsSprite() {
    for (size_t i = 0; i < unitButtons.size(); ++i) {
        engine::ui::UiImage* button = unitButtons[i].Get();
        if (!button) continue;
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
        const bool takesTaps = data->price != 0.0f && data->isUnlocked;
        if (clickable) clickable->interactable = takesTaps;
        if (label) label->text = data->price == 0.0f ? "" : data->isUnlocked ? MoneyText(data->price) : "?";
    }
}

void PlacementInput::ChooseUnit(BattleSystem& battle, int index) {
    for (const engine::Ref<engine::ui::UiImage>& button : unitButtons)
        if (button) button->color = {1.0f, 1.0f, 1.0f, 0.5f};
    if (index >= 0 && index < static_cast<int>(unitButtons.size()) && unitButtons[index])
        unitButtons[index]->color = {1.0f, 1.0f, 1.0f, 1.0f};
    if (index < 0 || index >= static_cast<int>(chosenData.size()) || !chosenData[index]) return;
    const UnitData& data = *chosenData[index];
    if (!data.isUnlocked) {
        chosenObject = nullptr;
        battle.AnimateText(BattleScreen::Text("锁定", "Belum ada"), 1.5f, 0.5f, "duck");
        return;
    }
    if (data.price == 0.0f) {
        chosenObject = nullptr;
        battle.AnimateText("Coming soon!", 1.5f, 0.5f, "teriak");
        return;
    }
    if (data.price > battle.currMoney() && !battle.IsSandbox()) {
        battle.AnimateText(BattleScreen::Text("资金不足", "Tidak cukup duit"), 1.5f, 0.5f, "duck");
        return;
    }
    currIndex = index;
    chosenObject = &data.unitPrefab;
}

void PlacementInput::Select(const UnitData& data) {
    chosenObject = &data.unitPrefab;
    currIndex = data.UnitIndex();
}

}  // namespace game
