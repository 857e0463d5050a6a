#include "game/presentation/StoredSettings.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "game/core/Database.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/TextKeys.h"

namespace game {

void ApplyStoredQualityAndMutes(engine::World& world) {
    const Database* db = Database::Instance();
    if (!db) return;
    if (db->GraphicsQuality >= 0 && db->GraphicsQuality <= engine::render::RenderSettings::MAX_QUALITY)
        engine::render::RenderSettingsOf(world).SetQuality(db->GraphicsQuality);
    if (AudioManager* audio = AudioManager::Instance()) {
        // Database holds mutes but the mixer takes on-switches, so the flag is inverted: 1 turns
        // effects off, other values turn them on.
        audio->IsSFXOn(db->IsSFXMuted != 1);
        audio->IsBGMOn(db->IsBGMMuted != 1);
    }
}

std::string_view LanguageName(Language language) { return GameText(text::LANGUAGE_NAME, language); }

}  // namespace game
