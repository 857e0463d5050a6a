#include "game/battle/CampaignLevels.h"

#include <cstdio>

#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace game {

std::string CampaignLevels::FileName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%03d.json", index + 1);
    return name;
}

std::shared_ptr<const engine::Template> CampaignLevels::Get(engine::World& world, int index) {
    if (index < 0 || index >= COUNT) {
        engine::Log::Error("campaign level " + std::to_string(index) + " does not exist (there are " +
                           std::to_string(COUNT) + ")");
        return nullptr;
    }
    if (loaded.empty()) {
        loaded.resize(COUNT);
        tried.resize(COUNT, false);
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
