#include "engine/scene/TemplateRef.h"

#include "engine/scene/Resources.h"

namespace engine {

std::shared_ptr<const Template> TemplateRef::Get() const {
    if (!IsSet()) return nullptr;
    if (cached) return cached;
    Resources* resources = Resources::Current();
    if (!resources) return nullptr;
    // A broken template stays uncached here; the resource cache keeps its failure and logs it once.
    cached = resources->Load(path);
    return cached;
}

}  // namespace engine
