/*
 * Rebinds the skin on this entity to another skeleton at start, matching bones by name.
 */
#include "game/units/BoneCombiner.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Skin.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"

namespace game {

void BoneCombiner::OnStart() {
    engine::render::Skin* own = GetEntity().GetComponent<engine::render::Skin>();
    if (!own || !TargetMeshRenderer) return;
    std::unordered_map<std::string, engine::Entity*> byName;
    for (const auto& bone : TargetMeshRenderer->bones)
        if (bone) byName[bone->Name()] = bone.Get();  // a later bone of the same name wins
    // Built apart from the old list, which is still being read for names, and swapped in at the
    // end. Slots that are not reached stay empty: with bones A, B and C and no B in the target,
    // only A is bound.
    std::vector<engine::Ref<engine::Entity>> bound(own->bones.size());
    for (size_t i = 0; i < own->bones.size(); ++i) {
        const std::string name = own->bones[i] ? own->bones[i]->Name() : std::string();
        auto it = byName.find(name);
        if (it == byName.end()) {
            engine::Log::Warning("Unable to map bone \"" + name + "\" to target skeleton.");
            break;
        }
        bound[i] = it->second;
    }
    own->bones = std::move(bound);
}

}  // namespace game
