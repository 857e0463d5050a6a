#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/physics/CollisionMatrix.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/CampaignLevels.h"
#include "game/battle/MovementAndPosition.h"
#include "game/battle/Teams.h"
#include "game/core/Singleton.h"

namespace engine {
class Body;
class ComponentRegistry;
class Collider;
class Entity;
struct RayHit;
namespace render {
class Camera;
class FollowCameraRig;
}  // namespace render
namespace ui {
class UiImage;
class UiJoystick;
class UiRect;
class UiText;
}  // namespace ui
}  // namespace engine

namespace game {

class LevelUnitAndPosData;
class Movement;
class UnitData;

// The controller of a battle arena: the two armies, the placement phase with its money, the
// battle screen's panels and the queries units use to find each other. One per arena scene;
// found by search (it is not kept across scenes). Its panels and areas are scene data.
class BattleSystem : public Singleton<BattleSystem> {
public:
    RAGTAG_COMPONENT(BattleSystem)
    using Teams = game::Teams;

    static constexpr int MAXIMUM_CHEAT_NORMAL = 3;
    static constexpr int MAXIMUM_CHEAT_ENDLESS = 2;
    static constexpr float MONEY_SUCCESS = 420.0f;
    static constexpr float MONEY_SKIP = 150.0f;
    static constexpr float MONEY_FAIL = 50.0f;
    static constexpr int MAXIMUM_INCREMENT_ROUND = 40;
    static constexpr float START_MONEY = 750.0f;
    static constexpr float ROUND_MONEY_INCREMENT = 100.0f;
    static constexpr float ROUND_MONEY_DISADVANTAGE = 150.0f;
    static constexpr float MAX_ROTATE_SENSITIVITY = 180.0f;

    // --- armies and events ---
    std::vector<engine::Ref<Movement>> Team1Stats;  // blue units of this placement or battle, dead ones too
    std::vector<engine::Ref<Movement>> Team2Stats;  // red units
    engine::Ref<engine::Entity> _team1Parent;
    engine::Ref<engine::Entity> _team2Parent;  // in a campaign, the live level object
    engine::TemplateRef ragDollObjects;        // the arena's loose ragdoll props; a fresh copy every Restart
    engine::Event<> onRoundFinished;
    MovementEvent onPlacedUnit;

    // --- round state ---
    int counterTeam1 = 0;
    int counterTeam2 = 0;

    // --- placement ---
    bool isPlacing = true;
    engine::Ref<engine::Entity> currentPlaceableObject;  // marker under the pointer
    engine::Ref<engine::Entity> PlaceAreaBlue;           // collider tagged "Respawn"
    engine::Ref<engine::Entity> PlaceAreaRed;            // collider tagged "RedArea" (sandbox)
    std::vector<std::string> _layerMask;                 // layers the placement ray hits, by name
    std::vector<engine::Ref<engine::ui::UiImage>> unitButtons;
    std::vector<engine::Ref<engine::ui::UiText>> unitPrices;
    std::vector<engine::Ref<engine::ui::UiImage>> factionButtons;
    std::string factionOn;           // sprite of the selected faction tab
    std::string factionOff;          // sprite of the others
    glm::vec4 factionOnColor{1.0f};  // tints with the sprites, so plain tabs read too
    glm::vec4 factionOffColor{1.0f};

    // --- money ---
    engine::Ref<engine::ui::UiText> currMoneyText;
    engine::Ref<engine::ui::UiText> moneyTextBlue;
    engine::Ref<engine::ui::UiText> moneyTextRed;
    engine::Ref<engine::Entity> moneyPanelUsual;
    engine::Ref<engine::Entity> moneyPanelSandbox;
    engine::Ref<engine::ui::UiText> cheatText;
    float currMoney = 0.0f;

    // --- camera and manual control ---
    engine::Ref<engine::Entity> topManual;
    engine::TemplateRef buttonManual;
    engine::Ref<engine::Entity> contentTransform;
    engine::Ref<engine::Entity> ManualPanel;
    engine::Ref<engine::Entity> FocusPanel;
    engine::Ref<engine::Entity> returnToBasicCameraBtn;
    engine::Ref<engine::Entity> controlUnitBtn;
    engine::Ref<engine::ui::UiImage> healthImg;
    engine::Ref<engine::ui::UiImage> cooldownImg;
    engine::Ref<engine::render::Camera> cam;
    engine::Ref<engine::Entity> camStart;
    engine::Ref<engine::render::FollowCameraRig> thirdPersonCamera;
    engine::Ref<engine::ui::UiJoystick> joystickMoveGame;
    engine::Ref<engine::Entity> joystickMovePlan;
    engine::Ref<engine::ui::UiJoystick> joystickRotate;
    engine::Ref<engine::Entity> zoomInButton, zoomOutButton;
    engine::Ref<engine::Entity> zoomParentButton;

    // --- levels ---
    CampaignLevels levelPrefabs;  // the campaign's levels, by index (content/levels)
    bool isTesting = false;
    engine::TemplateRef levelTest;

    // --- battle screen panels ---
    engine::Ref<engine::Entity> topParent;
    engine::Ref<engine::Entity> botParent;
    engine::Ref<engine::Entity> endTopParent;
    engine::Ref<engine::Entity> endBotParent;
    engine::Ref<engine::ui::UiText> resultText;
    engine::Ref<engine::ui::UiText> informationText;
    engine::Ref<engine::ui::UiText> continueText;
    engine::Ref<engine::ui::UiText> levelText;
    engine::Ref<engine::Entity> finalMiddle;
    engine::Ref<engine::Entity> finaltitleBotParent;
    engine::Ref<engine::ui::UiText> finalText;
    float gap = 350.0f;
    engine::Ref<engine::Entity> buttonMove;
    engine::Ref<engine::Entity> undoSpawnButton;
    engine::Ref<engine::Entity> buttonContinue;
    engine::Ref<engine::Entity> backtoPlan;
    engine::Ref<engine::Entity> buttonEscape;

    // --- endless ---
    engine::Ref<engine::ui::UiText> endlessResultText;
    engine::Ref<engine::Entity> beatHighscore;
    engine::Ref<engine::ui::UiRect> blockerEndless;
    engine::Ref<engine::Entity> endlessLosePanel;
    engine::Ref<engine::Entity> areYouSurePanel;
    engine::Ref<engine::Entity> areYouSureBlocker;
    engine::Ref<engine::Entity> startSpawn;
    float spawnGapX = 3.0f;
    int maxColumnSpawn = 7;
    float spawnGapZ = 3.5f;
    int maxRowSpawn = 9;
    std::vector<engine::TemplateRef> _endlessUnits;
    engine::Ref<engine::Entity> continueEndlessPanel;
    engine::Ref<engine::Entity> continueEndlessBlocker;
    engine::Ref<engine::Entity> adsIndicator;

    // --- secret units ---
    engine::Ref<engine::Entity> panelUnlock;

    // The scene's controller, found by search and remembered; never created (a scene without
    // one has no battle), so nullptr outside a battle arena.
    static BattleSystem* Instance();
    // The battle controller is scene-bound: nothing to register or attach at creation.
    void OnCreate() override {}
    void OnStart() override;
    void OnFrame() override;

    // --- round ---
    void Restart();
    bool IsRoundFinished() const { return _isRoundFinsihed; }
    void SetRoundFinished(bool value);
    bool isEnemySpawned() const { return enemySpawnedIndex == enemyToSpawnTotal; }
    bool IsWin() const { return _isWin; }
    auto SubscribeGameStart(std::function<void()> handler) { return OnGameStart.Subscribe(std::move(handler)); }
    void UnsubscribeGameStart(engine::Event<>::Subscription id) { OnGameStart.Unsubscribe(id); }
    // The one pop-up message of the battle screen; dropped while another is showing.
    void AnimateText(std::string_view _text, float durationShow = 1.0f, float durationClose = 0.5f,
                     std::string_view _audio = "duck");

    // --- placement and money ---
    void PlacingObject();
    void AddUnit(int val, float price, bool useSound = true, bool showWarning = true);
    Movement* SpawnUnit(engine::Entity* parent,
                        std::vector<std::pair<engine::Ref<engine::Entity>, MovementAndPosition>>& map,
                        std::vector<engine::Ref<Movement>>& list);
    void DeleteUnitNormal(const engine::RayHit& hit);
    void DeleteUnitSandbox(const engine::RayHit& hit);
    void ClearAllUnits();
    void UndoSpawn();
    void ChooseUnit(int index);
    void ChooseFaction(int index);
    void ChangeUnitButtonsSprite();
    void SpawnPreviousUnits(int val, std::vector<std::pair<engine::Ref<engine::Entity>, MovementAndPosition>>& map);
    void SetUpCharacterStats(const std::vector<engine::Ref<Movement>>& list, Teams team);
    void ChangeChildTag(const std::vector<engine::Ref<Movement>>& list, std::string_view teamName);
    bool IsPointerOverUIObject() const;

    // --- target queries (the asker's own side) ---
    Movement* GetClosestTarget(Movement* _self, Teams _team, bool isFriend = false) const;
    std::vector<Movement*> GetClosestTargets(Movement* _self, Teams _team, int totalTarget,
                                             bool isFriend = false) const;
    Movement* GetFurthestTarget(const engine::Body* _self, Teams _team) const;
    Movement* GetRandomTarget(Teams _team) const;
    // The living enemies in list order; nullopt when there are none.
    std::optional<std::vector<Movement*>> GetAllTarget(Teams _team) const;

    // --- levels ---
    engine::Routine SpawnUnitTeam2WithDelay(engine::Ref<LevelUnitAndPosData> levelUnitPosData);

    // --- read-outs for the screen and for tests ---
    float MoneyBlue() const { return moneyBlue; }
    float MoneyRed() const { return moneyRed; }
    float RoundMoney() const { return roundMoney; }
    bool IsDeleteMode() const { return IsDeleteMode_; }
    bool IsChecking() const { return IsChecking_; }
    int CurrentIndex() const { return currIndex; }
    int IndexFaction() const { return indexFaction; }
    const engine::TemplateRef* ChosenObject() const { return chosenObject; }
    const std::vector<UnitData*>& ChosenData() const { return chosenData; }
    int EnemySpawnedIndex() const { return enemySpawnedIndex; }
    int EnemyToSpawnTotal() const { return enemyToSpawnTotal; }
    bool IsAnimatingInformation() const { return isAnimatingInformation; }
    const auto& Team1Placed() const { return team1Dictionary; }
    const auto& Team2Placed() const { return team2Dictionary; }
    // The mode this scene plays, read from the saved state when the scene starts.
    bool IsSandbox() const { return sandbox; }
    bool IsEndless() const { return endless; }

    // For a result: marks the last round won or lost (the round flow sets it).
    void SetWin(bool value) { _isWin = value; }

private:
    friend void RegisterBattleComponents(engine::ComponentRegistry&);
    using PlacementMap = std::vector<std::pair<engine::Ref<engine::Entity>, MovementAndPosition>>;

    // Screen layout: bars slide by `gap` between their shown and hidden local Y; pop-ups scale.
    void ShowTop(engine::Entity* bar, float seconds);
    void HideTop(engine::Entity* bar, float seconds);
    void ShowBottom(engine::Entity* bar, float seconds);
    void HideBottom(engine::Entity* bar, float seconds);
    void SlideY(engine::Entity* bar, float y, float seconds);
    static float LocalY(const engine::Entity* bar);
    static void SetShown(engine::Entity* e, bool shown);
    void ShowMoney(engine::ui::UiText* label, float amount);
    void ApplyGraphicsQuality();
    // The three joysticks belong to the battle and free-look; placement starts without them.
    void HideJoysticks();
    // Destroys every unit object of the army and empties the list.
    void DestroyArmy(std::vector<engine::Ref<Movement>>& army);
    // The delete-mode button wears a bright outline while delete mode is on.
    void ShowDeleteMode();
    void WireButtons();
    std::string_view Text(std::string_view language0, std::string_view language1) const;
    engine::Entity* FindUnitRoot(engine::Entity* hit) const;

    engine::Event<> OnGameStart;
    PlacementMap team1Dictionary;
    PlacementMap team2Dictionary;
    engine::Ref<engine::Entity> ragDollTemporary;

    bool _isRoundFinsihed = false;
    bool _isWin = false;
    int maximumCounterTeam1 = 0;
    int maximumCounterTeam2 = 0;
    int changeSceneIndex = 0;
    int _adsIndex = 0;

    const engine::TemplateRef* chosenObject = nullptr;
    float _placementSequenceDelay = 0.05f;
    int enemySpawnedIndex = 0;
    int enemyToSpawnTotal = 0;
    bool IsDeleteMode_ = false;
    glm::vec4 deleteButtonOutline{0.0f};
    float deleteButtonOutlineWidth = 0.0f;
    bool IsChecking_ = false;
    int currIndex = 0;
    std::vector<UnitData*> chosenData;
    int indexFaction = 0;

    float moneyBlue = 0.0f;
    float moneyRed = 0.0f;
    int cheatCounter = 0;
    float roundMoney = 0.0f;

    bool isManual = false;
    engine::Ref<Movement> focusedUnit;
    float rotateSensitivity = 80.0f;
    float zoomPosY = 0.0f;

    bool isAnimatingInformation = false;
    float animationDuration = 0.75f;
    float originalTopParent = 0.0f;
    float originalBotParent = 0.0f;
    float escapePosY = 0.0f;
    float backtoPlanPosY = 0.0f;

    bool hasWatchedAd = false;
    float spawnUnitMoney = 0.0f;
    int round = 0;
    int secretUnitIndex = 0;

    bool sandbox = false, endless = false;  // read from the saved state at start-up
    engine::LayerMask placementMask = 0;    // `_layerMask` resolved to the physics layers
};

}  // namespace game
