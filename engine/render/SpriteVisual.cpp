#include "engine/render/SpriteVisual.h"

#include "engine/render/RenderLists.h"
#include "engine/scene/World.h"

namespace engine::render {

void SpriteVisual::OnEnable() { RenderListsOf(GetWorld()).sprites.Add(this, listSlot); }
void SpriteVisual::OnDisable() { RenderListsOf(GetWorld()).sprites.Remove(listSlot); }

}  // namespace engine::render
