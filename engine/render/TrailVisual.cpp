#include "engine/render/TrailVisual.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/RenderLists.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"

namespace engine::render {

void TrailVisual::OnEnable() {
    points.clear();
    RenderListsOf(GetWorld()).trails.Add(this, listSlot);
}

void TrailVisual::OnDisable() { RenderListsOf(GetWorld()).trails.Remove(listSlot); }

void TrailVisual::OnFrame() { Advance(GetWorld().time.deltaTime); }

void TrailVisual::Advance(float dt) {
    for (Point& p : points) p.age += dt;
    std::erase_if(points, [this](const Point& p) { return p.age > time; });
    if (!emitting) return;
    const glm::vec3 head = GetEntity().WorldPosition();
    // The last point follows the entity until it is minDistance from the one before; then it
    // stays and a new head starts. A head that has not moved is only refreshed: a second point
    // on top of it would give the ribbon no direction there.
    const size_t n = points.size();
    const bool still = n >= 1 && points.back().position == head;
    if (still || (n >= 2 && glm::distance(points[n - 2].position, head) < minDistance))
        points.back() = {head, 0.0f};
    else
        points.push_back({head, 0.0f});
}

}  // namespace engine::render
