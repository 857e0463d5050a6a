#include "game/units/Naked.h"

#include "engine/render/MeshVisual.h"
#include "engine/scene/Entity.h"
#include "game/units/Movement.h"

namespace game {

namespace {
constexpr int PANTS_SLOT = 3;
constexpr int SHIRT_SLOT = 4;
}  // namespace

void Naked::OnStart() {
    mov = GetEntity().GetComponent<Movement>();
    if (!mov || !mov->smr) return;
    const engine::render::Material& team = mov->currTeam == Teams::Team1 ? mov->matTeam1 : mov->matTeam2;
    if (isNoPants) mov->smr->SetMaterial(PANTS_SLOT, team);
    if (isNoShirt) mov->smr->SetMaterial(SHIRT_SLOT, team);
}

}  // namespace game
