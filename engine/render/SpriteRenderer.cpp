/*
 * Enters the sprite in its world's render lists while enabled; listSlot remembers where, for
 * removal.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderLists.h"
#include "engine/scene/World.h"

namespace engine::render {

void SpriteRenderer::OnEnable() { RenderListsOf(GetWorld()).sprites.Add(this, listSlot); }
void SpriteRenderer::OnDisable() { RenderListsOf(GetWorld()).sprites.Remove(listSlot); }

}  // namespace engine::render
