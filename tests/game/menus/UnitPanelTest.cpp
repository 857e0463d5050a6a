// The main menu's unit encyclopaedia on the real catalogue and menu scene: the chosen unit's
// name and stats in all three languages, locked secret units, missing pictures and specials, and the button
// row as factions change.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Database.h"
#include "game/menus/MenuButton.h"
#include "game/menus/StartMenu.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "support/HeadlessGame.h"
#include "support/TempContent.h"

namespace {

using game::UnitDataManager;
using Speed = UnitDataManager::SpeedType;
using Target = UnitDataManager::TargetType;
using Range = UnitDataManager::RangeType;

const std::filesystem::path CONTENT = RAGTAG_TEST_CONTENT_DIR;
const std::string PANEL = "Canvas/UnitInfo/Body/";
constexpr int LANGUAGES = static_cast<int>(game::LANGUAGE_COUNT);

// The words a player reads for each value: Chinese, Indonesian, English.
const std::map<Speed, std::vector<std::string>> SPEED_WORDS{{Speed::Slow, {"慢", "Lambat", "Slow"}},
                                                            {Speed::Normal, {"普通", "Normal", "Normal"}},
                                                            {Speed::Fast, {"快", "Cepat", "Fast"}}};
const std::map<Target, std::vector<std::string>> TARGET_WORDS{
    {Target::Closest, {"最近的敌人", "Terdekat", "Closest"}},
    {Target::Furthest, {"最远的敌人", "Terjauh", "Furthest"}},
    {Target::Random, {"随机", "Acak", "Random"}},
    {Target::All, {"全部", "Semua", "All"}},
    {Target::Closest_Friend, {"最近的队友", "Teman Terdekat", "Closest Friend"}}};
const std::map<Range, std::vector<std::string>> RANGE_WORDS{{Range::Melee, {"近战", "Jarak Dekat", "Melee"}},
                                                            {Range::Medium, {"中程", "Jarak Sedang", "Medium"}},
                                                            {Range::Long, {"远程", "Jarak Jauh", "Long"}}};
const std::vector<std::string> SECRET_NAMES{"秘密兵种", "Unit Rahasia", "Secret Unit"};

// googletest builds a new fixture object for each test, so each one loads its own world on its own
// data folder. Tests write to unit records and unlock flags directly and do not put the old values
// back.
class UnitPanelTest : public ::testing::Test {
protected:
    // The order matters: the database and the catalogue are looked up after the headless game has
    // returned its world, and the menu only after its scene is loaded. A failed ASSERT here makes
    // googletest skip the test body, so the tests can use the three pointers without checking them
    // again.
    void SetUp() override {
        world = testing_support::HeadlessGame(CONTENT, data.Path());
        db = game::Database::Instance();
        catalogue = UnitDataManager::Instance();
        ASSERT_NE(db, nullptr);
        ASSERT_NE(catalogue, nullptr);
        ASSERT_TRUE(world->LoadScene("mainmenu"));
        // Two frames of 0.02 s run before the menu is looked up, so the tests start from a scene
        // that has already been updated.
        world->RunFrame(0.02f);
        world->RunFrame(0.02f);
        menu = world->FindActive<game::StartMenu>();
        ASSERT_NE(menu, nullptr);
    }

    // Passing the current index keeps the chosen unit and only draws its information again. The
    // language has to change first, because the redraw writes the words of the language set at
    // that moment.
    void SetLanguage(int language) {
        db->ChangeLanguage(language);
        // What the settings' language button does after storing the language.
        menu->ChangeInformation(menu->IndexUnit());
    }

    // Runs the scene's button at `path` below the panel, as a tap on it does.
    void Press(const std::string& path) {
        // A failed ASSERT leaves only this helper, not the calling test. A test that depends on
        // the tap therefore has to check the resulting index or text itself.
        engine::Entity* entity = world->FindEntity(PANEL + path);
        ASSERT_NE(entity, nullptr) << path;
        const auto* button = entity->GetComponent<game::MenuButton>();
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->Invoke()) << path;
    }

    // The seven number and word labels, without the name and the special.
    std::vector<std::string> StatTexts() const {
        // The order is health, damage, cooldown, speed, target, range, price. Two results can be
        // compared as whole vectors, which covers all seven labels at once.
        std::vector<std::string> out;
        // The loop goes over the addresses of the label fields, so a field that is not set can be
        // tested before it is read. It then yields "<no label>", which fails the comparison with a
        // message instead of crashing.
        for (const auto* label : {&menu->healthText, &menu->atkDamageText, &menu->atkCooldownText, &menu->speedText,
                                  &menu->targetText, &menu->attackRangeText, &menu->priceText})
            out.push_back((*label) ? (*label)->text : "<no label>");
        return out;
    }

    // A missing entity or a missing text component gives a marker naming the path, so the failed
    // comparison shows what was not found.
    std::string TextAt(const std::string& path) const {
        engine::Entity* entity = world->FindEntity(PANEL + path);
        const auto* text = entity ? entity->GetComponent<engine::ui::UiText>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }

    // Asks for activity in the whole tree, so a button under an inactive parent counts as hidden
    // too. at() throws if the index has no button.
    bool ButtonShown(int i) const { return menu->unitButtons.at(i)->GetEntity().IsActiveInTree(); }

    // Members are destroyed in reverse order of declaration, so the folder declared before the
    // world outlives it. Swapping the two would remove the folder while the world still exists.
    testing_support::TempFolder data;
    std::unique_ptr<engine::World> world;
    // This pointer and the two below are borrowed: SetUp fills them and nothing here deletes them.
    game::Database* db = nullptr;
    UnitDataManager* catalogue = nullptr;
    game::StartMenu* menu = nullptr;
};

TEST_F(UnitPanelTest, EveryUnitFillsEveryLabelInEveryLanguage) {
    // Every faction has a tab, the secret one too; here its units are all unlocked.
    ASSERT_EQ(menu->factionButtons.size(), static_cast<size_t>(UnitDataManager::FACTION_COUNT));
    db->HasBocil = db->HasCowboy = db->HasLouver = db->HasBomby = db->HasTukangBakso = true;
    for (int faction = 0; faction < UnitDataManager::FACTION_COUNT; ++faction) {
        const auto& records = *catalogue->Faction(faction);
        ASSERT_LE(records.size(), menu->unitButtons.size()) << "faction " << faction << " has more units than buttons";
        menu->ChooseFaction(faction);
        for (size_t i = 0; i < records.size(); ++i) {
            const game::UnitData& unit = *records[i];
            SCOPED_TRACE(unit.Name());
            // Content: one text per language, and a portrait that exists.
            EXPECT_EQ(unit.names.size(), size_t{LANGUAGES});
            EXPECT_TRUE(unit.specials.empty() || unit.specials.size() == LANGUAGES);
            if (unit.isSecret >= 1 && unit.isSecret <= 5) {
                EXPECT_EQ(unit.SecretText.size(), size_t{LANGUAGES});
            }
            EXPECT_TRUE(std::filesystem::is_regular_file(CONTENT / unit.unitImage)) << unit.unitImage;

            menu->ChooseUnit(static_cast<int>(i));
            for (int language = 0; language < LANGUAGES; ++language) {
                SCOPED_TRACE("language " + std::to_string(language));
                SetLanguage(language);
                EXPECT_EQ(menu->unitNameText->text, unit.names.at(language));
                EXPECT_EQ(menu->healthText->text, ": " + std::to_string(unit.health));
                EXPECT_EQ(menu->speedText->text, ": " + SPEED_WORDS.at(unit.speed)[language]);
                EXPECT_EQ(menu->targetText->text, ": " + TARGET_WORDS.at(unit.targetType)[language]);
                EXPECT_EQ(menu->attackRangeText->text, ": " + RANGE_WORDS.at(unit.attackRange)[language]);
                EXPECT_EQ(menu->specialText->text, unit.specials.empty() ? ": -" : ": " + unit.specials[language]);
                for (const std::string& text : StatTexts()) {
                    EXPECT_EQ(text.rfind(": ", 0), 0u) << text;
                    EXPECT_GT(text.size(), 2u) << "an empty value";
                }
                EXPECT_FALSE(menu->secretImage->IsActiveInTree());
                EXPECT_EQ(menu->characterImage->sprite, unit.unitImage);
                EXPECT_EQ(menu->characterImage->color, glm::vec4(1.0f));
            }
        }
    }
}

TEST_F(UnitPanelTest, NumbersReadAsThePlayerTypesThem) {
    // Whole numbers without decimals, fractions as short as they read back.
    game::UnitData& unit = *catalogue->natureUnit.at(0);
    // The record is changed before the faction is chosen, since the labels are written when the
    // unit is drawn. Choosing faction 1 draws its first unit, which is this one.
    unit.atkDamage = 12.0f;
    unit.atkCooldown = 2.25f;
    unit.price = 0.1f;
    menu->ChooseFaction(1);
    EXPECT_EQ(menu->atkDamageText->text, ": 12");
    EXPECT_EQ(menu->atkCooldownText->text, ": 2.25");
    // 0.1f is not exactly a tenth; printed with many digits it would read 0.100000001. The label
    // must show the shortest text that reads back as the same float.
    EXPECT_EQ(menu->priceText->text, ": 0.1");
}

TEST_F(UnitPanelTest, LockedSecretUnitShowsItsHintUntilItsOwnFlagIsSet) {
    // The secret units have a tab of their own in the encyclopaedia.
    bool game::Database::*const flags[] = {&game::Database::HasBocil, &game::Database::HasCowboy,
                                           &game::Database::HasLouver, &game::Database::HasBomby,
                                           &game::Database::HasTukangBakso};
    ASSERT_EQ(catalogue->secretUnits.size(), 5u);
    for (size_t k = 0; k < catalogue->secretUnits.size(); ++k) {
        game::UnitData& secret = *catalogue->secretUnits[k];
        SCOPED_TRACE(secret.Name());
        ASSERT_GE(secret.isSecret, 1);
        ASSERT_LE(secret.isSecret, 5);
        bool game::Database::*const own = flags[secret.isSecret - 1];
        // Every other secret unlocked: still locked by its own flag alone.
        for (auto flag : flags) db->*flag = flag != own;

        Press("Factions/Secret");
        ASSERT_EQ(menu->IndexFaction(), UnitDataManager::SECRET_FACTION);
        ASSERT_TRUE(ButtonShown(static_cast<int>(k)));
        Press("Units/Unit" + std::to_string(k));
        ASSERT_EQ(menu->IndexUnit(), static_cast<int>(k));
        // Its icon is a silhouette as well; the unlocked ones' are not.
        for (size_t i = 0; i < catalogue->secretUnits.size(); ++i)
            EXPECT_EQ(glm::vec3(menu->unitButtons[i]->color), glm::vec3(i == k ? 0.0f : 1.0f)) << "icon " << i;
        for (int language = 0; language < LANGUAGES; ++language) {
            SCOPED_TRACE("language " + std::to_string(language));
            SetLanguage(language);
            EXPECT_EQ(menu->unitNameText->text, SECRET_NAMES[language]);
            EXPECT_EQ(StatTexts(), std::vector<std::string>(7, ": -"));
            EXPECT_EQ(menu->specialText->text, ": " + secret.SecretText.at(language));
            EXPECT_TRUE(menu->secretImage->IsActiveInTree());
            EXPECT_EQ(menu->characterImage->sprite, secret.unitImage);
            EXPECT_EQ(menu->characterImage->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) << "a black silhouette";
        }

        db->*own = true;
        menu->ChangeInformation(menu->IndexUnit());
        EXPECT_EQ(menu->unitNameText->text, secret.names.at(LANGUAGES - 1));
        EXPECT_EQ(menu->healthText->text, ": " + std::to_string(secret.health));
        EXPECT_EQ(menu->speedText->text, ": " + SPEED_WORDS.at(secret.speed)[LANGUAGES - 1]);
        EXPECT_EQ(menu->specialText->text, ": " + secret.specials.at(LANGUAGES - 1));
        EXPECT_FALSE(menu->secretImage->IsActiveInTree());
        EXPECT_EQ(menu->characterImage->color, glm::vec4(1.0f));
    }
}

TEST_F(UnitPanelTest, SwitchingTheLanguageRedrawsTheChosenUnitAtOnce) {
    // The Priest heals its closest friend: the target word with a blank, and a special.
    const int priest = catalogue->GetUnitData(0, "Priest")->UnitIndex();
    Press("Factions/Classic");
    Press("Units/Unit" + std::to_string(priest));
    const game::UnitData& unit = *menu->ChosenData().at(priest);
    ASSERT_EQ(unit.targetType, Target::Closest_Friend);
    ASSERT_EQ(unit.specials.size(), 3u);
    EXPECT_EQ(menu->unitNameText->text, "牧师");
    EXPECT_EQ(menu->targetText->text, ": 最近的队友");
    EXPECT_EQ(TextAt("Stats/targetText/Name"), "目标");

    SetLanguage(1);
    EXPECT_EQ(menu->unitNameText->text, "Pendeta");
    EXPECT_EQ(menu->speedText->text, ": " + SPEED_WORDS.at(unit.speed)[1]);
    EXPECT_EQ(menu->targetText->text, ": Teman Terdekat");
    EXPECT_EQ(menu->attackRangeText->text, ": " + RANGE_WORDS.at(unit.attackRange)[1]);
    EXPECT_EQ(menu->specialText->text, ": " + unit.specials[1]);
    // The stat names beside the values follow the language by themselves.
    EXPECT_EQ(TextAt("Stats/targetText/Name"), "Target");
    EXPECT_EQ(TextAt("Stats/speedText/Name"), "Kecepatan");
    EXPECT_EQ(TextAt("Title/Text"), "Ensiklopedia Unit");

    SetLanguage(2);
    EXPECT_EQ(menu->unitNameText->text, "Priest");
    EXPECT_EQ(menu->targetText->text, ": Closest Friend");
    EXPECT_EQ(menu->specialText->text, ": " + unit.specials[2]);
    EXPECT_EQ(TextAt("Stats/speedText/Name"), "Speed");
    EXPECT_EQ(TextAt("Title/Text"), "Unit Encyclopaedia");

    // A stored value that names no language reads as Indonesian, as it always has.
    SetLanguage(7);
    EXPECT_EQ(menu->unitNameText->text, "Pendeta");
    EXPECT_EQ(menu->targetText->text, ": Teman Terdekat");
    EXPECT_EQ(TextAt("Title/Text"), "Ensiklopedia Unit");
    SetLanguage(2);

    // A redraw asked for an index the faction does not have changes nothing.
    const std::vector<std::string> before = StatTexts();
    menu->ChangeInformation(-1);
    menu->ChangeInformation(static_cast<int>(menu->ChosenData().size()));
    EXPECT_EQ(StatTexts(), before);
    EXPECT_EQ(menu->unitNameText->text, "Priest");
}

TEST_F(UnitPanelTest, UnitWithoutPictureLeavesThePortraitClear) {
    menu->ChooseFaction(0);  // a picture is shown first, so a stale one would be seen
    ASSERT_FALSE(menu->characterImage->sprite.empty());
    game::UnitData& plain = *catalogue->militaryUnits.at(1);
    plain.unitImage.clear();
    Press("Factions/Military");
    Press("Units/Unit1");
    EXPECT_EQ(menu->characterImage->sprite, "");
    EXPECT_EQ(menu->characterImage->color, glm::vec4(0.0f));
    // Locked and without a picture: no black box either.
    plain.isSecret = 2;
    db->HasCowboy = false;
    menu->ChangeInformation(1);
    EXPECT_EQ(menu->unitNameText->text, SECRET_NAMES[0]);
    EXPECT_EQ(menu->characterImage->color, glm::vec4(0.0f));
}

TEST_F(UnitPanelTest, UnitWithoutSpecialsShowsADash) {
    // Right after a unit with a special, so a left-over text would be seen.
    game::UnitData* withSpecial = nullptr;
    game::UnitData* without = nullptr;
    // The conditional picks which pointer to assign, so after the loop each holds the last classic
    // unit of its kind. Both must exist for the test to mean anything.
    for (const engine::Ref<game::UnitData>& record : catalogue->classicUnit)
        (record->specials.empty() ? without : withSpecial) = record.Get();
    ASSERT_NE(withSpecial, nullptr);
    ASSERT_NE(without, nullptr);
    for (int language = 0; language < LANGUAGES; ++language) {
        SetLanguage(language);
        Press("Factions/Classic");
        menu->ChooseUnit(withSpecial->UnitIndex());
        EXPECT_EQ(menu->specialText->text, ": " + withSpecial->specials[language]);
        menu->ChooseUnit(without->UnitIndex());
        EXPECT_EQ(menu->specialText->text, ": -");
    }
}

TEST_F(UnitPanelTest, FactionWithFewerUnitsHidesTheRestAndChoosesItsFirst) {
    ASSERT_EQ(catalogue->classicUnit.size(), menu->unitButtons.size());
    ASSERT_LT(catalogue->natureUnit.size(), menu->unitButtons.size());
    Press("Factions/Classic");
    Press("Units/Unit7");
    ASSERT_TRUE(ButtonShown(7));
    ASSERT_EQ(menu->IndexUnit(), 7);

    Press("Factions/Nature");
    const size_t shown = catalogue->natureUnit.size();
    EXPECT_EQ(menu->IndexFaction(), 1);
    EXPECT_EQ(menu->IndexUnit(), 0);
    for (size_t i = 0; i < menu->unitButtons.size(); ++i) {
        EXPECT_EQ(ButtonShown(static_cast<int>(i)), i < shown) << "button " << i;
        if (i < shown) {
            EXPECT_EQ(menu->unitButtons[i]->sprite, catalogue->natureUnit[i]->unitIcon);
        }
        EXPECT_FLOAT_EQ(menu->unitButtons[i]->color.a, i == 0 ? 1.0f : 0.5f) << "button " << i;
    }
    EXPECT_EQ(menu->unitNameText->text, catalogue->natureUnit[0]->names.at(0));
    for (size_t k = 0; k < menu->factionButtons.size(); ++k)
        EXPECT_EQ(menu->factionButtons[k]->color, k == 1 ? menu->factionOnColor : menu->factionOffColor) << k;
    EXPECT_NE(menu->factionOnColor, menu->factionOffColor);

    // An index of no faction keeps the shown units.
    menu->ChooseFaction(UnitDataManager::FACTION_COUNT);
    ASSERT_EQ(menu->ChosenData().size(), shown);
    EXPECT_EQ(menu->ChosenData()[0], catalogue->natureUnit[0].Get());
    EXPECT_EQ(menu->IndexUnit(), 0);
}

}  // namespace
