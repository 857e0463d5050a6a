// The main menu's opening, its panel changes, the campaign level grid and the choices that
// leave the menu: a campaign level, a sandbox arena, the endless mode, the video link, quitting.

#include "game/menus/StartMenu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/LinkOpener.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollArea.h"
#include "engine/ui/UiText.h"
#include "game/core/Campaign.h"
#include "game/core/Database.h"
#include "game/presentation/AnimationClickDownAndUp.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/TextKeys.h"
#include "game/units/UnitDataManager.h"

namespace game {

namespace {

// Locked levels are drawn at half their colour.
constexpr glm::vec4 LOCKED_TINT{0.5f, 0.5f, 0.5f, 1.0f};
// The level played next wears a gold rim.
constexpr glm::vec4 NEXT_LEVEL_OUTLINE{1.0f, 0.76f, 0.24f, 1.0f};
constexpr float NEXT_LEVEL_OUTLINE_WIDTH = 7.0f;

// The local Y of a title half: a UI rectangle's anchored y, else the entity's own.
float LocalY(const engine::Entity* e) {
    if (!e) return 0.0f;
    if (const auto* rect = e->GetComponent<engine::ui::UiRect>()) return rect->anchorOffset.y;
    return e->LocalPosition().y;
}

void SetLocalY(engine::Entity& e, float y) {
    if (auto* rect = e.GetComponent<engine::ui::UiRect>())
        rect->anchorOffset.y = y;
    else
        e.SetLocalPosition({e.LocalPosition().x, y, e.LocalPosition().z});
}

}  // namespace

void StartMenu::OnStart() {
    AddActions();

    originalTopParent = LocalY(titleTopParent.Get());
    originalBotParent = LocalY(titleBotParent.Get());

    SetLevelsButton();

    // The opening: the title halves start a gap away and every panel folded up.
    SlideTitle(titleTopParent.Get(), originalTopParent + gap, 0.0f, {});
    SlideTitle(titleBotParent.Get(), originalBotParent - gap, 0.0f, {});
    for (engine::Entity* panel :
         {buttonParent.Get(), levelSelectionParent.Get(), sandboxParent.Get(), SettingsPanel.Get(), infoPanel.Get()})
        ScalePanel(panel, 0.0f, 0.0f, {});
    SlideTitle(titleTopParent.Get(), originalTopParent, animationDuration, {});
    SlideTitle(titleBotParent.Get(), originalBotParent, animationDuration,
               [this] { ScalePanel(buttonParent.Get(), 1.0f, animationDuration, {}); });

    Database* db = Database::Instance();
    if (db && !db->IsInitialize) {
        // The ad network's start-up goes here, once per run, before the secret units' refresh.
        if (UnitDataManager* units = UnitDataManager::Instance()) units->UpdateStatus();
        db->IsInitialize = true;
    }
    if (db) {
        db->IsSandbox = false;
        db->IsEndless = false;
    }

    ChooseFaction(0);
    ApplyStoredSettings();

    if (db && highscoreText)
        highscoreText->text = std::string(GameText(text::MENU_HIGH_SCORE)) + std::to_string(db->highScore + 1);
    if (db) db->currentRound = 0;
    // The menu music; the audio manager leaves it alone when it already plays.
    AudioManager::PlayNamed(sound::BGM);
}

void StartMenu::AddActions() {
    // Table callbacks take an int, so operations without a parameter are wrapped in a lambda that
    // ignores it. The member pointer is captured by value because the callback outlives this call.
    const auto add = [this](const char* name, void (StartMenu::*op)()) {
        actions.Add(name, *this, [this, op](int) { (this->*op)(); });
    };
    // Passes the button's number on: running "ChangeQuality" with 2 calls ChangeQuality(2).
    const auto addIndexed = [this](const char* name, void (StartMenu::*op)(int)) {
        actions.Add(name, *this, [this, op](int index) { (this->*op)(index); });
    };
    // Buttons refer to operations by these strings, so a renamed string must be changed in the
    // buttons' content too.
    add("GoToLevelSelection", &StartMenu::GoToLevelSelection);
    add("GoToButtons", &StartMenu::GoToButtons);
    add("GoToSandbox", &StartMenu::GoToSandbox);
    add("GoToButtonsSandbox", &StartMenu::GoToButtonsSandbox);
    addIndexed("GoToSandboxLevels", &StartMenu::GoToSandboxLevels);
    add("GoToSettings", &StartMenu::GoToSettings);
    add("GoToButtonsSettings", &StartMenu::GoToButtonsSettings);
    add("GoToTutorial", &StartMenu::GoToTutorial);
    add("GoToButtonsTutorial", &StartMenu::GoToButtonsTutorial);
    add("ContinueLastLevel", &StartMenu::ContinueLastLevel);
    addIndexed("ChangeLevel", &StartMenu::ChangeLevel);
    add("GoToEndless", &StartMenu::GoToEndless);
    add("OpenTamsel", &StartMenu::OpenTamsel);
    add("ExitGame", &StartMenu::ExitGame);
    addIndexed("ChangeQuality", &StartMenu::ChangeQuality);
    add("MuteBGM", &StartMenu::MuteBGM);
    add("MuteSFX", &StartMenu::MuteSFX);
    addIndexed("ChangeLanguage", &StartMenu::ChangeLanguage);
    addIndexed("ChooseFaction", &StartMenu::ChooseFaction);
    addIndexed("ChooseUnit", &StartMenu::ChooseUnit);
}

// --- tweens ---
// The menu runs its tweens on real time, so they play whatever the game's time scale is.

namespace {

// Moves `target` somewhere over `seconds` with easeOutQuad (0 seconds: `putAtOnce` at once)
// and then runs `then`; its earlier tweens are cancelled. No target: only `then` runs.
void Animate(engine::Component& owner, engine::Entity* target, float seconds, std::function<void()> then,
             const std::function<void(engine::Entity&)>& putAtOnce,
             const std::function<engine::Tween(engine::TweenSystem&, engine::Entity&)>& start) {
    if (!target) {
        if (then) then();
        return;
    }
    engine::TweenSystem& tweens = engine::Tweens(owner.GetWorld());
    tweens.CancelOwnedBy(*target, false);
    if (seconds <= 0.0f) {
        putAtOnce(*target);
        if (then) then();
        return;
    }
    engine::Tween tween = start(tweens, *target);
    tween.SetEase(engine::EaseType::easeOutQuad).SetRealTime();
    if (then) tween.SetCallbackOwner(owner).SetOnComplete(std::move(then));
}

}  // namespace

void StartMenu::ScalePanel(engine::Entity* panel, float scale, float seconds, std::function<void()> then) {
    Animate(
        *this, panel, seconds, std::move(then), [scale](engine::Entity& e) { e.SetLocalScale(glm::vec3(scale)); },
        [scale, seconds](engine::TweenSystem& tweens, engine::Entity& e) {
            return tweens.ScaleTo(e, glm::vec3(scale), seconds);
        });
}

void StartMenu::SlideTitle(engine::Entity* half, float y, float seconds, std::function<void()> then) {
    Animate(
        *this, half, seconds, std::move(then), [y](engine::Entity& e) { SetLocalY(e, y); },
        [y, seconds](engine::TweenSystem& tweens, engine::Entity& e) {
            const auto* rect = e.GetComponent<engine::ui::UiRect>();
            return rect ? tweens.MoveAnchored(e, {rect->anchorOffset.x, y, e.LocalPosition().z}, seconds)
                        : tweens.MoveLocalY(e, y, seconds);
        });
}

void StartMenu::SwitchPanel(engine::Entity* from, engine::Entity* to) {
    AudioManager::PlayNamed(sound::CLICK);
    engine::Ref<engine::Entity> opened = to;
    ScalePanel(from, 0.0f, animationDuration, [this, opened] {
        if (opened) ScalePanel(opened.Get(), 1.0f, animationDuration, {});
    });
}

// --- panels ---

void StartMenu::GoToLevelSelection() {
    ScrollToNextLevel();
    SwitchPanel(buttonParent.Get(), levelSelectionParent.Get());
}
void StartMenu::GoToButtons() { SwitchPanel(levelSelectionParent.Get(), buttonParent.Get()); }
void StartMenu::GoToSandbox() { SwitchPanel(buttonParent.Get(), sandboxParent.Get()); }
void StartMenu::GoToButtonsSandbox() { SwitchPanel(sandboxParent.Get(), buttonParent.Get()); }
void StartMenu::GoToSettings() { SwitchPanel(buttonParent.Get(), SettingsPanel.Get()); }
void StartMenu::GoToButtonsSettings() {
    StoreSettings();
    SwitchPanel(SettingsPanel.Get(), buttonParent.Get());
}
void StartMenu::GoToTutorial() { SwitchPanel(buttonParent.Get(), infoPanel.Get()); }
void StartMenu::GoToButtonsTutorial() { SwitchPanel(infoPanel.Get(), buttonParent.Get()); }

// --- leaving the menu ---

void StartMenu::GoToSandboxLevels(int x) {
    AudioManager::PlayNamed(sound::CLICK);
    Database* db = Database::Instance();
    if (!db) return;
    // The sandbox interstitial goes here: while db->ShouldShowAd() and one is ready, it is shown
    // and its end sets IsSandbox and loads arena x instead of the two lines below.
    db->IsSandbox = true;
    db->ChangeScene(x);
}

void StartMenu::ContinueLastLevel() {
    AudioManager::PlayNamed(sound::CLICK);
    if (Database* db = Database::Instance()) ChangeLevel(db->continueLevel);
}

void StartMenu::ChangeLevel(int ashiap) {
    const int arena = Campaign::Current().ArenaFor(ashiap);
    if (arena == 0) return;
    if (Database* db = Database::Instance()) db->ChangeScene(arena);
}

void StartMenu::GoToEndless() {
    AudioManager::PlayNamed(sound::CLICK);
    Database* db = Database::Instance();
    if (!db) return;
    db->IsEndless = true;
    // An endless run starts in one of the campaign table's endless arenas, drawn at random.
    const std::vector<int>& arenas = Campaign::Current().EndlessArenas();
    db->ChangeScene(arenas[static_cast<size_t>(GetWorld().random.Range(0, static_cast<int>(arenas.size())))]);
}

void StartMenu::OpenTamsel() {
    AudioManager::PlayNamed(sound::CLICK);
    engine::platform::OpenLink(GetWorld(), externalLink);
}

void StartMenu::ExitGame() { GetWorld().RequestQuit(); }

// --- the level grid ---

void StartMenu::SetLevelsButton() {
    engine::Entity* parent = _spawnContentParent.Get();
    const auto source = _levelSelectionTemplate.Get();
    if (!parent || !source) return;
    const Database* db = Database::Instance();
    const int unlocked = db ? db->unlockedLevels : 0;
    const int next = db ? db->continueLevel : 0;
    engine::Ref<StartMenu> menu = this;
    const int levelCount = Campaign::Current().LevelCount();
    for (int i = 0; i < levelCount; ++i) {
        engine::Entity* button = GetWorld().Instantiate(*source, parent);
        if (!button) return;
        button->SetName("Level" + std::to_string(i + 1));
        if (!button->Children().empty())
            if (auto* label = button->Children().front()->GetComponent<engine::ui::UiText>())
                label->text = std::to_string(i + 1);
        // A template's path cannot name its own root: the press feel shrinks the copy itself.
        if (auto* feel = button->GetComponent<AnimationClickDownAndUp>()) feel->_targetObject();
        if (auto* press = button->GetComponent<engine::ui::UiButton>())
            KeepSubscription(press->tapped.Subscribe([menu, i] {
                Database* database = Database::Instance();
                if (!menu || !database) return;
                // A locked level never starts, however it is clicked; the player is told why.
                if (i > database->unlockedLevels) {
                    menu->RefuseLockedLevel();
                    return;
                }
                AudioManager::PlayNamed(sound::CLICK);
                database->continueLevel = i;
                menu->ChangeLevel(i);
            }));
        // The lock, the template's second child, on the levels that do not open yet.
        if (button->Children().size() > 1) button->Children()[1]->SetActivated(i > unlocked);
        auto* image = button->GetComponent<engine::ui::UiImage>();
        if (!image) continue;
        if (i > unlocked) image->color *= LOCKED_TINT;
        if (i == next) {
            image->outlineColor = NEXT_LEVEL_OUTLINE;
            image->outlineWidth = NEXT_LEVEL_OUTLINE_WIDTH;
        }
    }
}

void StartMenu::RefuseLockedLevel() {
    AudioManager::PlayNamed(sound::DUCK);
    if (levelNoticeText) levelNoticeText->text = std::string(GameText(text::MENU_LEVEL_LOCKED));
    engine::Entity* notice = levelNotice.Get();
    if (!notice) return;
    notice->SetActivated(true);
    // Another refusal meanwhile keeps the notice up for its own full time.
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    tweens.CancelOwnedBy(*notice);
    tweens
        .DelayedCall(notice, noticeSeconds,
                     [shown = engine::Ref<engine::Entity>(notice)] {
                         if (shown) shown->SetActivated(false);
                     })
        .SetRealTime();
}

void StartMenu::ScrollToNextLevel() {
    engine::ui::UiScrollArea* scroll = _levelScroll.Get();
    engine::Entity* content = _spawnContentParent.Get();
    const Database* db = Database::Instance();
    if (!scroll || !content || !db) return;
    const auto* grid = content->GetComponent<engine::ui::UiGridLayout>();
    const glm::vec2 screen = GetWorld().input.screenSize;
    const auto view = engine::ui::PlacementOf(scroll->GetEntity(), screen);
    const auto inner = engine::ui::PlacementOf(*content, screen);
    if (!grid || !view || !inner) return;
    int columns = grid->columns;
    if (columns <= 0) {
        const float usable = inner->Size().x - grid->padding.x - grid->padding.y + grid->spacing.x;
        columns =
            std::max(1, static_cast<int>(std::floor(usable / std::max(1e-3f, grid->cellSize.x + grid->spacing.x))));
    }
    // The row of the level played next, in the middle of the view where the grid allows.
    const int row = std::clamp(db->continueLevel, 0, std::max(0, Campaign::Current().LevelCount() - 1)) / columns;
    const float rowTop = grid->padding.z + row * (grid->cellSize.y + grid->spacing.y);
    scroll->SetOffset(rowTop + grid->cellSize.y * 0.5f - view->Size().y * 0.5f);
}

}  // namespace game
