#include "game/presentation/StoredSettings.h"

#include <cstdio>

#include "engine/render/RenderSettings.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/core/Database.h"
#include "game/presentation/AudioManager.h"

namespace game {

void ApplyStoredQualityAndMutes(engine::World& world) {
    const Database* db = Database::Instance();
    if (!db) return;
    const bool known = db->GraphicsQuality >= 0 && db->GraphicsQuality <= engine::render::RenderSettings::MAX_QUALITY;
    if (known) engine::render::RenderSettingsOf(world).SetQuality(db->GraphicsQuality);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->IsSFXOn(db->IsSFXMuted != 1);
        audio->IsBGMOn(db->IsBGMMuted != 1);
    }
    char line[160];
    std::snprintf(line, sizeof line, "settings in force: quality %d%s, music %s, effects %s, language %.*s",
                  db->GraphicsQuality, known ? "" : " (unknown, not applied)", db->IsBGMMuted == 1 ? "off" : "on",
                  db->IsSFXMuted == 1 ? "off" : "on", static_cast<int>(LanguageName(db->currentLanguage).size()),
                  LanguageName(db->currentLanguage).data());
    engine::Log::Info(line);
}

std::string_view LanguageName(Language language) { return language == Language::English ? "中文" : "Bahasa Indonesia"; }

}  // namespace game
