#include "game/battle/CampaignLevels.h"

#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/core/Campaign.h"

namespace game {

int CampaignLevels::ArenaFor(int index) { return Campaign::Current().ArenaFor(index); }

std::string CampaignLevels::FileName(int index) { return Campaign::LevelFileName(index); }

int CampaignLevels::Count() const { return Campaign::Current().LevelCount(); }

std::shared_ptr<const engine::Template> CampaignLevels::Get(engine::World& world, int index) {
    const int count = Count();
    if (index < 0 || index >= count) {
        engine::Log::Error("campaign level " + std::to_string(index) + " (" + FileName(index) +
                           ") does not exist (there are " + std::to_string(count) + ")");
        return nullptr;
    }
    if (loaded.size() != static_cast<size_t>(count)) {
        loaded.resize(count);
        tried.resize(count, false);
    }
    if (!tried[index]) {
        tried[index] = true;
        engine::TemplateLoad load = world.GetResources().LoadFile(world.ContentDir() / FileName(index));
        if (load.value)
            loaded[index] = load.value;
        else
            engine::Log::Error(load.error);
    }
    return loaded[index];
}

}  // namespace game
