#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/World.h"

namespace engine::render {

class MeshVisual;
class SpriteVisual;
class ParticleSystem;
class TrailVisual;
class LineVisual;

// The enabled drawable components of one world, kept by the components themselves (added in
// OnEnable, removed in OnDisable) so a frame's gathering walks only what draws instead of
// every component of the world.
class RenderLists : public WorldSystem {
public:
    // A list with O(1) removal: each member remembers its index.
    template <class T>
    class List {
    public:
        static constexpr size_t NOT_LISTED = static_cast<size_t>(-1);
        void Add(T* item, size_t& slot) {
            if (slot != NOT_LISTED) return;
            slot = items.size();
            items.push_back(item);
            slots.push_back(&slot);
        }
        void Remove(size_t& slot) {
            if (slot == NOT_LISTED) return;
            const size_t last = items.size() - 1;
            items[slot] = items[last];
            slots[slot] = slots[last];
            *slots[slot] = slot;
            items.pop_back();
            slots.pop_back();
            slot = NOT_LISTED;
        }
        const std::vector<T*>& Items() const { return items; }

    private:
        std::vector<T*> items;
        std::vector<size_t*> slots;
    };

    List<MeshVisual> meshes;
    List<SpriteVisual> sprites;
    List<ParticleSystem> particles;
    List<TrailVisual> trails;
    List<LineVisual> lines;
};

// The lists of `world`, added on first use.
RenderLists& RenderListsOf(World& world);
// nullptr when nothing drawable was ever enabled in `world`.
const RenderLists* FindRenderLists(const World& world);

}  // namespace engine::render
