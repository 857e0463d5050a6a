#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Entity;
class World;
}  // namespace engine

namespace engine::ui {

class UiCanvas;
class UiGraphic;

// A 2D affine map: origin + axisX * p.x + axisY * p.y.
struct UiAffine {
    glm::vec2 axisX{1.0f, 0.0f};
    glm::vec2 axisY{0.0f, 1.0f};
    glm::vec2 origin{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    glm::vec2 ApplyVector(glm::vec2 v) const { return axisX * v.x + axisY * v.y; }
    // The point that maps to `q`; none when the map is degenerate (a scale of zero).
    std::optional<glm::vec2> Invert(glm::vec2 q) const;
    // This map applied after `inner`.
    UiAffine Then(const UiAffine& inner) const {
        return {ApplyVector(inner.axisX), ApplyVector(inner.axisY), Apply(inner.origin)};
    }
};

// Where one rect is on the screen: the rect in its own canvas units (the pivot at the
// origin, y up) and the map from those to window pixels (origin top-left, y down).
struct UiPlacement {
    UiAffine toScreen;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 CenterOnScreen() const { return toScreen.Apply((min + max) * 0.5f); }
    // The screen point in the rect's own units; none for a rect scaled to nothing.
    std::optional<glm::vec2> ToLocal(glm::vec2 screen) const { return toScreen.Invert(screen); }
    bool Contains(glm::vec2 screen) const;
    // Axis-aligned screen bounds: min x, min y, max x, max y.
    glm::vec4 ScreenBounds() const;
};

// One entity of a canvas tree as it is drawn this frame.
struct UiNode {
    Entity* entity = nullptr;
    UiPlacement placement;
    float alpha = 1.0f;          // canvas-group alphas multiplied down to here
    bool pressable = true;       // every canvas group above is pressable
    bool pointerEnabled = true;  // every canvas group above blocks ray casts
    glm::vec4 clip{0.0f};        // screen rectangle its drawing and hits are limited to
};

struct UiHit {
    Entity* entity = nullptr;  // the entity whose graphic was hit
    UiGraphic* graphic = nullptr;
};

// Every active canvas laid out for one screen size, in draw order: canvases by sort order,
// each tree depth-first with parents before children and children in their order. The last
// node drawn is the topmost one.
class UiLayout {
public:
    static UiLayout Build(const World& world, glm::vec2 screenSize);

    const std::vector<UiNode>& Nodes() const { return nodes; }
    // The node of this entity; nullptr when it is not on an active canvas. A linear search:
    // for a few look-ups per frame (the event system's handler targets).
    const UiNode* Find(const Entity& entity) const;
    // The topmost ray-cast target under the screen point: an enabled graphic with
    // catchesPointer set, inside its rect and its clip, with no canvas group above it that
    // stops ray casts.
    std::optional<UiHit> RayCast(glm::vec2 screenPoint) const;

private:
    std::vector<UiNode> nodes;
};

// Window pixels per canvas unit for this canvas on a screen of this size.
float CanvasScale(const UiCanvas& canvas, glm::vec2 screenSize);

// The placement of one entity's rect without laying out the whole tree; none when the entity
// is inactive or not below a canvas. An entity without a UiRect has its parent's rect.
std::optional<UiPlacement> PlacementOf(const Entity& entity, glm::vec2 screenSize);

// False when an enabled canvas group on the entity or above it is not pressable.
bool GroupsAllowInteraction(const Entity& entity);

// The centre of an entity's rect in window pixels (origin top-left) for the world's current
// screen size; none when it is not on an active canvas. Input scripts tap UI elements with it.
std::optional<glm::vec2> ScreenPointOf(const World& world, const Entity& entity);

}  // namespace engine::ui
