// The main menu's unit encyclopaedia: one faction's types as a row of icon buttons and, for the
// chosen type, its portrait, name and statistics in the current language (the name and the
// special from the record's texts, the statistics' words from the texts by key). A secret type the
// player has not unlocked shows as a black silhouette with dashes and the hint where to find it.
#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/scene/Entity.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Database.h"
#include "game/menus/StartMenu.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/TextKeys.h"
#include "game/units/UnitButtonRow.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

namespace {

const glm::vec4 PORTRAIT{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 SILHOUETTE{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 NO_PICTURE{0.0f, 0.0f, 0.0f, 0.0f};
constexpr std::string_view NO_VALUE = ": -";

// The text keys of the statistics' words, by enumeration value; the last names a value outside them.
constexpr std::array SPEED_WORDS{text::UNIT_SPEED_SLOW, text::UNIT_SPEED_NORMAL, text::UNIT_SPEED_FAST,
                                 text::UNIT_STAT_UNKNOWN};
constexpr std::array TARGET_WORDS{text::UNIT_TARGET_CLOSEST, text::UNIT_TARGET_FURTHEST,       text::UNIT_TARGET_RANDOM,
                                  text::UNIT_TARGET_ALL,     text::UNIT_TARGET_CLOSEST_FRIEND, text::UNIT_STAT_UNKNOWN};
constexpr std::array RANGE_WORDS{text::UNIT_RANGE_MELEE, text::UNIT_RANGE_MEDIUM, text::UNIT_RANGE_LONG,
                                 text::UNIT_STAT_UNKNOWN};

// A secret type (isSecret 1-5) whose saved unlock flag is still false. Any other isSecret
// value is no secret; without a database every secret type reads as locked.
bool IsLocked(const UnitData& unit, const Database* db) {
    if (unit.isSecret < 1 || unit.isSecret > 5) return false;
    return !db || !db->HasSecretUnit(unit.isSecret);
}

// A float as the shortest text that reads back as the same value: 120 -> "120", 2.5 -> "2.5".
std::string NumberText(float value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

// ": " and the word for an enumeration value in `language`, from the texts by key. A value
// outside the members reads as the last key's word, "unknown".
template <typename E, size_t N>
std::string StatWord(E value, const std::array<std::string_view, N>& keys, Language language) {
    static_assert(engine::EnumNames<E>::names.size() == N, "one text key per member");
    const size_t index = std::min(static_cast<size_t>(value), N - 1);
    return ": " + std::string(GameText(keys[index], language));
}

// ": " and the text of `language` from per-language texts; ": -" when there is none. A list
// shorter than the languages falls back to its last text rather than reading past it.
std::string Prefixed(const std::vector<std::string>& texts, size_t language) {
    if (texts.empty()) return std::string(NO_VALUE);
    return ": " + texts[std::min(language, texts.size() - 1)];
}

void SetText(const engine::Ref<engine::ui::UiText>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void StartMenu::ChooseFaction(int index) {
    indexFaction = index;
    UnitButtonRow::MarkTabs(factionButtons, index, {factionOn, factionOnColor}, {factionOff, factionOffColor});
    // Beside the six buyable factions the encyclopaedia has a tab for the secret units, so the
    // player sees what is still hidden (as silhouettes); any other index keeps the shown types.
    if (auto types = UnitButtonRow::FactionTypes(index)) chosenData = std::move(*types);
    ChangeUnitButtonsSprite();
    ChooseUnit(0);
}

void StartMenu::ChangeUnitButtonsSprite() { UnitButtonRow::ShowIcons(unitButtons, chosenData); }

void StartMenu::ChooseUnit(int index) {
    indexUnit = index;
    UnitButtonRow::LightButton(unitButtons, index);
    // A locked secret unit's icon is a silhouette too, or the row would give it away.
    const Database* db = Database::Instance();
    for (size_t i = 0; i < unitButtons.size() && i < chosenData.size(); ++i)
        if (unitButtons[i] && chosenData[i] && IsLocked(*chosenData[i], db))
            unitButtons[i]->color = {0.0f, 0.0f, 0.0f, unitButtons[i]->color.a};
    ChangeInformation(index);
}

void StartMenu::ChangeInformation(int index) {
    // Called by the language change too, possibly before any faction was shown.
    if (index < 0 || index >= static_cast<int>(chosenData.size()) || !chosenData[index]) return;
    const UnitData& unit = *chosenData[index];
    const Database* db = Database::Instance();
    const Language shown = db ? db->currentLanguage : Language::Chinese;
    const size_t language = TextIndex(shown);
    const bool locked = IsLocked(unit, db);

    if (secretImage) secretImage->SetActivated(locked);
    if (engine::ui::UiImage* picture = characterImage.Get()) {
        picture->sprite = unit.unitImage;
        // A type without a portrait leaves the picture clear, locked or not, rather than
        // drawing a plain black or white box.
        picture->color = unit.unitImage.empty() ? NO_PICTURE : locked ? SILHOUETTE : PORTRAIT;
    }

    if (locked) {
        const std::initializer_list<const engine::Ref<engine::ui::UiText>*> numbers{
            &healthText, &atkDamageText, &atkCooldownText, &speedText, &targetText, &attackRangeText, &priceText};
        SetText(unitNameText, std::string(GameText(text::UNIT_SECRET_NAME, shown)));
        for (const engine::Ref<engine::ui::UiText>* label : numbers) SetText(*label, std::string(NO_VALUE));
        SetText(specialText, Prefixed(unit.SecretText, language));
        return;
    }
    SetText(unitNameText, unit.ShownName(language));
    SetText(healthText, ": " + std::to_string(unit.health));
    SetText(atkDamageText, ": " + NumberText(unit.atkDamage));
    SetText(atkCooldownText, ": " + NumberText(unit.atkCooldown));
    SetText(speedText, StatWord(unit.speed, SPEED_WORDS, shown));
    SetText(targetText, StatWord(unit.targetType, TARGET_WORDS, shown));
    SetText(attackRangeText, StatWord(unit.attackRange, RANGE_WORDS, shown));
    SetText(priceText, ": " + NumberText(unit.price));
    SetText(specialText, Prefixed(unit.specials, language));
}

}  // namespace game
