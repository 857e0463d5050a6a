/*
 * Works out where UI entities lie on screen, and answers pointer hits from that. UiLayout::Build
 * walks the tree under each outermost canvas and records nodes in drawing order, while PlacementOf
 * computes a single entity by following its chain of parents. Both go through CanvasPlacement,
 * GridIndex and ChildPlacement, so a change to the placement rules belongs in those helpers to
 * keep the two in agreement. Rects are kept in local units around their pivot, y up, with a
 * transform to screen pixels, y down.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollArea.h"

namespace engine::ui {

std::optional<glm::vec2> UiAffine::Invert(glm::vec2 q) const {
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    // A frame scaled to zero along an axis has no inverse; callers then treat the point as a miss.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const glm::vec2 d = q - origin;
    return glm::vec2{(d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det};
}

bool UiPlacement::Contains(glm::vec2 screen) const {
    // Testing in local space keeps the hit exact for rotated and scaled rects. Points on the edge
    // count as inside.
    const std::optional<glm::vec2> p = ToLocal(screen);
    return p && p->x >= min.x && p->x <= max.x && p->y >= min.y && p->y <= max.y;
}

glm::vec4 UiPlacement::ScreenBounds() const {
    const glm::vec2 corners[4] = {toScreen.Apply(min), toScreen.Apply({max.x, min.y}), toScreen.Apply(max),
                                  toScreen.Apply({min.x, max.y})};
    // Packed as low x, low y, high x, high y. For a rotated rect this is the enclosing upright
    // box: a 100 by 100 square turned 45 degrees gives about 141 by 141.
    glm::vec4 b{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        b.x = std::min(b.x, c.x);
        b.y = std::min(b.y, c.y);
        b.z = std::max(b.z, c.x);
        b.w = std::max(b.w, c.y);
    }
    return b;
}

float CanvasScale(const UiCanvas& canvas, glm::vec2 screenSize) {
    // Sizes are raised to at least 1 so that the logarithms below stay finite, for instance with a
    // zero-sized window.
    const glm::vec2 ref = glm::max(canvas.designSize, glm::vec2(1.0f));
    const glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
    const float m = std::clamp(canvas.widthHeightBlend, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    // Blending logarithms makes doubling and halving cancel out: a 1000 by 1000 design on a 2000
    // by 500 screen with blend 0.5 gives log values 1 and -1, hence scale 1, where a plain average
    // would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

namespace {

// The canvas entity covers the screen: canvas units, y up, origin at the bottom-left.
UiPlacement CanvasPlacement(const UiCanvas& canvas, glm::vec2 screenSize) {
    const float s = CanvasScale(canvas, screenSize);
    UiPlacement p;
    // The negative y axis and the origin at the screen's height flip y: at scale 2 on a 1080 pixel
    // high screen, canvas y 0 maps to pixel 1080 and canvas y 540 to pixel 0.
    p.toScreen = {{s, 0.0f}, {0.0f, -s}, {0.0f, screenSize.y}};
    p.min = {0.0f, 0.0f};
    p.max = screenSize / s;
    return p;
}

// The entity's rotation about the screen normal (radians) and its scale in the plane.
UiAffine LocalFrame(const Entity& e, glm::vec2 pivotPosition) {
    // The angle is read from where the rotation sends the x axis, so only its direction in the
    // plane counts.
    const glm::vec3 x = e.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(x.y, x.x);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const glm::vec3 scale = e.LocalScale();
    return {glm::vec2(c, s) * scale.x, glm::vec2(-s, c) * scale.y, pivotPosition};
}

// Both the cell index and the child count for the grid's height use this test, so the rows
// reserved match the cells taken.
bool IsLaidOutChild(const Entity& child) { return child.IsActivated() && child.GetComponent<UiRect>() != nullptr; }

// The cell a child takes in its parent's grid: children that are laid out count in order;
// -1 for the others and for every child of a parent without an enabled grid. `next` is the
// count of laid-out siblings before this child.
int GridIndex(bool parentHasGrid, const Entity& child, int& next) {
    return parentHasGrid && IsLaidOutChild(child) ? next++ : -1;
}

// Calls fn on every component of type T of the entity, without collecting them first.
template <class T, class Fn>
void ForEachComponent(const Entity& e, Fn&& fn) {
    // The dynamic_cast also matches derived types, which lets RayCast ask for UiGraphic and find
    // images and texts.
    for (const auto& c : e.Components())
        if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) fn(*t);
}

int LaidOutChildCount(const Entity& e) {
    int n = 0;
    for (const Entity* c : e.Children())
        if (IsLaidOutChild(*c)) ++n;
    return n;
}

int GridColumns(const UiGridLayout& grid, float width) {
    if (grid.columns > 0) return grid.columns;
    // n cells have n - 1 gaps, so one extra spacing is added before dividing by cell plus spacing.
    // Width 430, cells of 100 and spacing 10 without padding give 440 / 110 = 4 columns. The
    // result is at least 1, since callers divide by it.
    const float usable = width - grid.padding.x - grid.padding.y + grid.spacing.x;
    return std::max(1, static_cast<int>(std::floor(usable / std::max(1e-3f, grid.cellSize.x + grid.spacing.x))));
}

float GridHeight(const UiGridLayout& grid, float width, int count) {
    const int columns = GridColumns(grid, width);
    // Rounds up: 5 children in 4 columns need 2 rows. With no children there are 0 rows and the
    // height is just the padding.
    const int rows = (count + columns - 1) / columns;
    return grid.padding.z + grid.padding.w + rows * grid.cellSize.y + std::max(0, rows - 1) * grid.spacing.y;
}

const UiGridLayout* EnabledGrid(const Entity& e) {
    const UiGridLayout* g = e.GetComponent<UiGridLayout>();
    return g && g->IsEnabled() ? g : nullptr;
}

// The rect of `child` inside its parent's placement, from its anchors, pivot, position and
// size, or from its cell when the parent arranges a grid (`gridIndex` >= 0).
UiPlacement ChildPlacement(const UiPlacement& parent, const Entity& parentEntity, const Entity& child, int gridIndex) {
    const UiRect* rect = child.GetComponent<UiRect>();
    // An entity without a UiRect passes its parent's placement through unchanged, so its own
    // children are anchored to that same rect.
    if (!rect) return parent;
    const glm::vec2 parentSize = parent.Size();
    glm::vec2 size;
    glm::vec2 pivotPosition;
    const UiGridLayout* grid = gridIndex >= 0 ? EnabledGrid(parentEntity) : nullptr;
    if (grid) {
        const int columns = GridColumns(*grid, parentSize.x);
        const float blockWidth = columns * grid->cellSize.x + (columns - 1) * grid->spacing.x;
        const float offset =
            grid->centerColumns ? (parentSize.x - grid->padding.x - grid->padding.y - blockWidth) * 0.5f : 0.0f;
        // Cells fill left to right, then downwards. In a 500 wide parent with 4 columns of 100,
        // spacing 10 and no padding, the block is 430 wide and its centring offset 35; index 5
        // lands in column 1, row 1, 145 from the left and 110 below the top.
        const int column = gridIndex % columns;
        const int row = gridIndex / columns;
        const glm::vec2 topLeft{parent.min.x + grid->padding.x + offset + column * (grid->cellSize.x + grid->spacing.x),
                                parent.max.y - grid->padding.z - row * (grid->cellSize.y + grid->spacing.y)};
        size = grid->cellSize;
        // The pivot is measured from the bottom but the cell from its top, hence 1 - pivot.y
        // downwards.
        pivotPosition = topLeft + glm::vec2(rect->pivot.x * size.x, -(1.0f - rect->pivot.y) * size.y);
    } else {
        const glm::vec2 anchorLow = parent.min + rect->anchorMin * parentSize;
        const glm::vec2 anchorHigh = parent.min + rect->anchorMax * parentSize;
        // The size is added to the span between the anchors: anchors 0 and 1 in a 400 wide parent
        // with size -20 give 380. With equal anchors it is the whole size.
        size = (anchorHigh - anchorLow) + rect->size;
        // The width must be known first, because it can decide the column count. The pivot stays
        // put, so a rect with pivot.y 1 grows downwards.
        if (const UiGridLayout* own = EnabledGrid(child); own && own->fitHeight)
            size.y = GridHeight(*own, size.x, LaidOutChildCount(child));
        pivotPosition = anchorLow + (anchorHigh - anchorLow) * rect->pivot + rect->anchorOffset;
    }
    UiPlacement p;
    p.toScreen = parent.toScreen.Then(LocalFrame(child, pivotPosition));
    // The local origin is the pivot, so rotation and scale turn about it: width 100 with pivot
    // 0.25 runs from -25 to 75.
    p.min = -rect->pivot * size;
    p.max = (glm::vec2(1.0f) - rect->pivot) * size;
    return p;
}

// Boxes that don't overlap give a low edge above the high one, and Inside then rejects all points,
// so an empty clip needs no special case.
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool Inside(glm::vec4 clip, glm::vec2 p) { return p.x >= clip.x && p.x <= clip.z && p.y >= clip.y && p.y <= clip.w; }

// The outermost canvas above (or on) an entity.
const UiCanvas* RootCanvasOf(const Entity& entity, const Entity** canvasEntity) {
    const UiCanvas* found = nullptr;
    for (const Entity* e = &entity; e; e = e->Parent())
        if (const UiCanvas* c = e->GetComponent<UiCanvas>(); c && c->IsEnabled()) {
            // The climb goes on after a match, so a canvas higher up replaces a nested one.
            // `canvasEntity` is left untouched when none is found.
            found = c;
            *canvasEntity = e;
        }
    return found;
}

struct Builder {
    std::vector<UiNode>& nodes;

    // The state is passed by value, so what a group or scroll area changes reaches its own subtree
    // but not its siblings. Alphas multiply: 0.5 inside 0.5 gives 0.25.
    void Visit(Entity& e, const UiPlacement& placement, float alpha, bool pressable, bool blocks, glm::vec4 clip) {
        ForEachComponent<const UiCanvasGroup>(e, [&](const UiCanvasGroup& g) {
            if (!g.IsEnabled()) return;
            alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
            pressable = pressable && g.pressable;
            blocks = blocks && g.pointerEnabled;
        });
        // A parent is recorded before its children, the order RayCast relies on. The clip is
        // narrowed after this, so a scroll area clips its descendants but not itself.
        nodes.push_back({&e, placement, alpha, pressable, blocks, clip});
        if (const UiScrollArea* area = e.GetComponent<UiScrollArea>(); area && area->IsEnabled())
            clip = Intersect(clip, placement.ScreenBounds());
        const bool grid = EnabledGrid(e) != nullptr;
        int next = 0;
        for (Entity* child : e.Children()) {
            if (!child->IsActiveInTree()) continue;
            const int gridIndex = GridIndex(grid, *child, next);
            Visit(*child, ChildPlacement(placement, e, *child, gridIndex), alpha, pressable, blocks, clip);
        }
    }
};

std::vector<const UiCanvas*> RootCanvases(const World& world) {
    std::vector<const UiCanvas*> out;
    for (const UiCanvas* c : world.FindAllActive<UiCanvas>()) {
        const Entity* canvasEntity = nullptr;
        // A nested canvas is left out here because the walk from its outer canvas already covers
        // it; listing it would record its entities twice.
        if (RootCanvasOf(c->GetEntity(), &canvasEntity) == c) out.push_back(c);
    }
    // Higher sort orders come later and so end up on top; the stable sort keeps equal ones in the
    // order they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

}  // namespace

UiLayout UiLayout::Build(const World& world, glm::vec2 screenSize) {
    UiLayout layout;
    const glm::vec4 screen{0.0f, 0.0f, screenSize.x, screenSize.y};
    for (const UiCanvas* canvas : RootCanvases(world)) {
        Builder builder{layout.nodes};
        builder.Visit(canvas->GetEntity(), CanvasPlacement(*canvas, screenSize), 1.0f, true, true, screen);
    }
    return layout;
}

const UiNode* UiLayout::Find(const Entity& entity) const {
    for (const UiNode& n : nodes)
        if (n.entity == &entity) return &n;
    return nullptr;
}

std::optional<UiHit> UiLayout::RayCast(glm::vec2 screenPoint) const {
    // Nodes run from back to front, so the reverse walk meets the topmost first. Neither alpha nor
    // `pressable` is checked: a transparent or unpressable graphic still catches the pointer and
    // covers what lies beneath it.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->pointerEnabled || !Inside(it->clip, screenPoint)) continue;
        UiGraphic* target = nullptr;
        ForEachComponent<UiGraphic>(*it->entity, [&](UiGraphic& g) {
            if (!target && g.IsEnabled() && g.catchesPointer) target = &g;
        });
        if (target && it->placement.Contains(screenPoint)) return UiHit{it->entity, target};
    }
    return std::nullopt;
}

std::optional<UiPlacement> PlacementOf(const Entity& entity, glm::vec2 screenSize) {
    if (!entity.IsActiveInTree()) return std::nullopt;
    const Entity* canvasEntity = nullptr;
    const UiCanvas* canvas = RootCanvasOf(entity, &canvasEntity);
    if (!canvas) return std::nullopt;
    std::vector<const Entity*> chain;
    // Collected from the entity upwards and then applied in reverse, since each placement depends
    // on its parent's. For the canvas entity itself the chain is empty and the canvas placement is
    // returned.
    for (const Entity* e = &entity; e != canvasEntity; e = e->Parent()) chain.push_back(e);
    UiPlacement placement = CanvasPlacement(*canvas, screenSize);
    const Entity* parent = canvasEntity;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        int gridIndex = -1;
        if (EnabledGrid(*parent)) {
            int next = 0;
            // Earlier siblings must pass through GridIndex too, as that is what advances `next` to
            // this child's cell.
            for (const Entity* sibling : parent->Children())
                if (const int index = GridIndex(true, *sibling, next); sibling == *it) {
                    gridIndex = index;
                    break;
                }
        }
        placement = ChildPlacement(placement, *parent, **it, gridIndex);
        parent = *it;
    }
    return placement;
}

bool GroupsAllowInteraction(const Entity& entity) {
    bool allowed = true;
    // One enabled group that is not pressable, on the entity or above it, is enough to refuse, and
    // the climb stops there.
    for (const Entity* e = &entity; e && allowed; e = e->Parent())
        ForEachComponent<const UiCanvasGroup>(
            *e, [&](const UiCanvasGroup& g) { allowed = allowed && !(g.IsEnabled() && !g.pressable); });
    return allowed;
}

std::optional<glm::vec2> ScreenPointOf(const World& world, const Entity& entity) {
    const std::optional<UiPlacement> p = PlacementOf(entity, world.input.screenSize);
    if (!p) return std::nullopt;
    return p->CenterOnScreen();
}

}  // namespace engine::ui
