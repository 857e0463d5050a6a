// Opens a window, builds a sample menu canvas and writes one frame of it as a PNG, so the
// look of the UI can be checked by eye. Run under a virtual display:
//   xvfb-run -s "-screen 0 1280x720x24" build/tests/engine/ui/ui_screenshot out.png [width height]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include "engine/scene/EulerAngles.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGlyphs.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScrollArea.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Splits a 0xRRGGBB value into bytes and scales them to 0..1, with alpha passed separately. For
// 0x6fd0ff the bytes 111, 208 and 255 become about 0.44, 0.82 and 1.0.
glm::vec4 Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// Both anchors sit on one point of the parent, so size is the rect's own extent in canvas units
// and does not follow the parent. The position is the offset of the pivot from that point, with y
// growing upwards.
Entity* Rect(World& w, Entity* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             glm::vec2 pivot = {0.5f, 0.5f}) {
    Entity* e = w.CreateEntity(name, parent);
    auto* r = e->AddComponent<UiRect>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchorOffset = position;
    r->size = size;
    r->pivot = pivot;
    return e;
}

// The anchors span the whole parent, so the size is a difference from the parent's extent and an
// inset makes it negative. The pivot is not set, because the offset below is worked out for the
// default one at the centre.
Entity* Stretch(World& w, Entity* parent, const std::string& name, glm::vec4 inset = glm::vec4(0.0f)) {
    Entity* e = w.CreateEntity(name, parent);
    auto* r = e->AddComponent<UiRect>();
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 1.0f};
    // inset: left, right, top, bottom
    r->size = {-(inset.x + inset.y), -(inset.z + inset.w)};
    // Unequal insets move the centre by half their difference. The level view uses 30, 30, 110, 30
    // in a 620x820 card: size (-60, -140) gives 560x680, and offset (0, -40) lowers it, so the
    // larger gap is at the top.
    r->anchorOffset = {(inset.x - inset.y) * 0.5f, (inset.w - inset.z) * 0.5f};
    return e;
}

UiImage* Image(Entity* e, glm::vec4 color, float radius = 0.0f) {
    auto* i = e->AddComponent<UiImage>();
    i->color = color;
    i->cornerRadius = radius;
    return i;
}

UiText* Label(Entity* e, const std::string& text, float size, glm::vec4 color = Hex(0xffffff)) {
    auto* t = e->AddComponent<UiText>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

// Puts the face image and the UiButton on one entity and the text on a stretched child, so the
// label follows the face's size and position. The button is returned so that the caller can change
// its state, as is done for Quit.
UiButton* Button(World& w, Entity* parent, const std::string& name, const std::string& text, glm::vec2 position,
                 glm::vec2 size, unsigned face, unsigned edge) {
    Entity* e = Rect(w, parent, name, {0.5f, 0.5f}, position, size);
    // The corner radius is 0.3 of the height, so a 120 unit high button gets corners of 36 units
    // and keeps straight edges between them.
    UiImage* img = Image(e, Hex(face), 0.5f * size.y * 0.6f);
    img->bottomTint = {0.82f, 0.82f, 0.82f, 1.0f};
    img->outlineColor = Hex(edge);
    img->outlineWidth = 5.0f;
    img->shadowColor = Hex(0x1b2a4a, 0.35f);
    img->shadowOffset = {0.0f, -8.0f};
    img->shadowSoftness = 10.0f;
    auto* b = e->AddComponent<UiButton>();
    UiText* t = Label(Stretch(w, e, "Label"), text, 44.0f);
    t->outlineColor = Hex(edge);
    t->outlineWidth = 3.0f;
    t->shadowColor = Hex(0x000000, 0.25f);
    return b;
}

// Builds the whole sample below one canvas. Positions are in canvas units with y upwards; at
// 1280x720 a unit is 2/3 of a pixel. The entity names are part of the contract: main looks up
// Canvas/Panel/Play and Canvas/Panel/TitleRibbon/Title to aim the pointer and to find the pixels
// to check.
void BuildMenu(World& w) {
    Entity* canvasEntity = w.CreateEntity("Canvas");
    canvasEntity->AddComponent<UiCanvas>();

    UiImage* sky = Image(Stretch(w, canvasEntity, "Background"), Hex(0x6fd0ff));
    sky->bottomTint = Hex(0x7a86d8);
    // The sky covers the full canvas, so it is kept out of pointer hits; otherwise the pointer
    // would be over an image everywhere on the screen.
    sky->catchesPointer = false;

    // Main panel on the left.
    Entity* panel = Rect(w, canvasEntity, "Panel", {0.5f, 0.5f}, {-300.0f, 0.0f}, {860.0f, 820.0f});
    UiImage* card = Image(panel, Hex(0xfff7e8), 48.0f);
    card->bottomTint = Hex(0xf3e2c4);
    card->outlineColor = Hex(0x8a5a2b);
    card->outlineWidth = 6.0f;
    card->shadowColor = Hex(0x10204a, 0.45f);
    card->shadowOffset = {0.0f, -16.0f};
    card->shadowSoftness = 28.0f;

    // Anchored to the middle of the panel's top edge and raised by 10 units, so the 190 unit high
    // ribbon overlaps the edge, with 105 units above it and 85 below.
    Entity* ribbon = Rect(w, panel, "TitleRibbon", {0.5f, 1.0f}, {0.0f, 10.0f}, {720.0f, 190.0f});
    UiImage* ribbonImage = Image(ribbon, Hex(0xffb347), 40.0f);
    ribbonImage->bottomTint = Hex(0xe06a2c);
    ribbonImage->outlineColor = Hex(0x7a3410);
    ribbonImage->outlineWidth = 6.0f;
    ribbonImage->shadowColor = Hex(0x000000, 0.3f);
    UiText* title = Label(Rect(w, ribbon, "Title", {0.5f, 0.5f}, {0.0f, 22.0f}, {700.0f, 110.0f}), "布娃娃大战", 96.0f);
    // UI_SHOT_MISSING=1 adds a character that no text of the sample declares: it must show
    // as a space (and one log line), never as a box.
    if (std::getenv("UI_SHOT_MISSING")) title->text = "布娃娃火大战";
    title->outlineColor = Hex(0x7a3410);
    title->outlineWidth = 5.0f;
    title->shadowColor = Hex(0x3a1500, 0.5f);
    title->shadowOffset = {0.0f, -6.0f};
    UiText* subtitle = Label(Rect(w, ribbon, "Subtitle", {0.5f, 0.5f}, {0.0f, -52.0f}, {700.0f, 50.0f}),
                             "Ragtag · ragdoll battles", 38.0f, Hex(0xfff1c9));
    subtitle->outlineColor = Hex(0x7a3410);
    subtitle->outlineWidth = 2.5f;

    Button(w, panel, "Play", "开始游戏  Play", {0.0f, 150.0f}, {560.0f, 120.0f}, 0x5fd35f, 0x23702a);
    Button(w, panel, "Settings", "设置  Settings", {0.0f, 10.0f}, {560.0f, 120.0f}, 0x4fb2ff, 0x1d4f9a);
    UiButton* quit = Button(w, panel, "Quit", "退出  Quit", {0.0f, -130.0f}, {560.0f, 120.0f}, 0xff6b5e, 0x8c2118);
    // Leaves one button in its disabled state, so the picture shows that look beside the normal
    // and the held one.
    quit->pressable = false;

    // Volume slider.
    Label(Rect(w, panel, "VolumeLabel", {0.5f, 0.5f}, {-200.0f, -245.0f}, {200.0f, 50.0f}), "音量", 36.0f,
          Hex(0x6b4423));
    Entity* sliderEntity = Rect(w, panel, "Volume", {0.5f, 0.5f}, {80.0f, -245.0f}, {380.0f, 44.0f});
    UiImage* track = Image(sliderEntity, Hex(0xd9c7a6), 22.0f);
    track->outlineColor = Hex(0x8a5a2b, 0.6f);
    track->outlineWidth = 3.0f;
    Entity* fill = Stretch(w, sliderEntity, "Fill");
    UiImage* fillImage = Image(fill, Hex(0xffc94a), 22.0f);
    fillImage->bottomTint = Hex(0xf08a24);
    // The fill lies over the track, so it must not catch the pointer: a press on the filled part
    // has to land on the track, which carries the slider.
    fillImage->catchesPointer = false;
    // At 70 units the knob is taller than the 44 unit track and stands out by 13 units above and
    // below. Its radius of 35 is half its size, which makes it a circle.
    Entity* handle = Rect(w, sliderEntity, "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f});
    UiImage* knob = Image(handle, Hex(0xffffff), 35.0f);
    knob->bottomTint = Hex(0xdedede);
    knob->outlineColor = Hex(0x8a5a2b);
    knob->outlineWidth = 5.0f;
    knob->shadowColor = Hex(0x000000, 0.3f);
    knob->shadowOffset = {0.0f, -4.0f};
    knob->shadowSoftness = 8.0f;
    auto* slider = sliderEntity->AddComponent<UiSlider>();
    slider->fillBar = fill->GetComponent<UiRect>();
    slider->handleKnob = handle->GetComponent<UiRect>();
    // The value is set after the bar and the knob are assigned, so both are known to the slider by
    // the time it takes on 0.65.
    slider->SetValue(0.65f);

    // Health bar and a cooldown dial.
    Entity* bar = Rect(w, panel, "HealthBar", {0.5f, 0.5f}, {-80.0f, -335.0f}, {500.0f, 40.0f});
    Image(bar, Hex(0x3b2a20, 0.85f), 20.0f);
    // An inset of 5 on a bar of 500x40 leaves 490x30, and the radius drops from 20 to 15 by the
    // same 5, so the two outlines stay parallel. A change to the inset needs the same change to
    // the radius.
    UiImage* hp = Image(Stretch(w, bar, "Fill", {5, 5, 5, 5}), Hex(0xff5a6e), 15.0f);
    hp->bottomTint = Hex(0xb8283c);
    hp->fillKind = UiFillKind::Horizontal;
    hp->fillFraction = 0.7f;
    Entity* dial = Rect(w, panel, "Cooldown", {0.5f, 0.5f}, {260.0f, -335.0f}, {96.0f, 96.0f});
    Image(dial, Hex(0x3b2a20, 0.85f), 48.0f);
    // The same rule for the dial: 96 less 7 on both sides is 82, and a radius of 41 keeps the fill
    // a full circle inside the 48 unit one.
    UiImage* cd = Image(Stretch(w, dial, "Fill", {7, 7, 7, 7}), Hex(0x59d4ff), 41.0f);
    cd->fillKind = UiFillKind::Radial;
    cd->fillFraction = 0.65f;
    Label(Stretch(w, dial, "Text"), "65%", 28.0f)->outlineColor = Hex(0x000000, 0.6f);
    // Label's result was used up by the chained assignment above, so the text is fetched again by
    // its entity name; "Text" must match the name given there.
    dial->Find("Text")->GetComponent<UiText>()->outlineWidth = 2.0f;

    // Level grid on the right, in a scroll area.
    Entity* levels = Rect(w, canvasEntity, "Levels", {0.5f, 0.5f}, {560.0f, 0.0f}, {620.0f, 820.0f});
    UiImage* levelsCard = Image(levels, Hex(0xfff7e8), 40.0f);
    levelsCard->outlineColor = Hex(0x8a5a2b);
    levelsCard->outlineWidth = 6.0f;
    levelsCard->shadowColor = Hex(0x10204a, 0.45f);
    levelsCard->shadowOffset = {0.0f, -16.0f};
    levelsCard->shadowSoftness = 28.0f;
    UiText* levelsTitle = Label(Rect(w, levels, "Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {560.0f, 70.0f}), "关卡 Levels",
                                52.0f, Hex(0x6b4423));
    levelsTitle->shadowColor = Hex(0xffffff, 0.8f);
    for (float side : {-1.0f, 1.0f}) {
        Entity* star =
            Rect(w, levels, side < 0 ? "StarLeft" : "StarRight", {0.5f, 1.0f}, {side * 220.0f, -60.0f}, {76.0f, 76.0f});
        // The tilt has the opposite sign to the side: the left star at x -220 gets +10 degrees and
        // the right one at +220 gets -10, so the pair is mirrored about the title.
        star->SetLocalEulerDegrees({0.0f, 0.0f, side * -10.0f});
        UiImage* icon = Image(star, Hex(0xffffff));
        // The path is relative to the renderer's content folder. WriteStarSprite creates this very
        // file, and main calls it before the renderer is initialised.
        icon->sprite = "sprites/star.png";
        icon->keepAspect = true;
    }
    Entity* view = Stretch(w, levels, "View", {30, 30, 110, 30});
    Image(view, Hex(0xecdcbf), 24.0f);
    auto* area = view->AddComponent<UiScrollArea>();
    // Anchor and pivot are both at the top middle, so the content hangs from the view's upper edge
    // and any height it gains extends downwards. The width of 560 equals the view's width after
    // its insets.
    Entity* content = Rect(w, view, "Content", {0.5f, 1.0f}, {0.0f, 0.0f}, {560.0f, 0.0f}, {0.5f, 1.0f});
    auto* grid = content->AddComponent<UiGridLayout>();
    // Five cells and four gaps take 5 * 96 + 4 * 14 = 536 of the 560 units, which leaves 24 for
    // the side padding; a sixth cell would need 646.
    grid->cellSize = {96.0f, 96.0f};
    grid->spacing = {14.0f, 14.0f};
    grid->padding = {10.0f, 10.0f, 16.0f, 16.0f};
    area->content = content->GetComponent<UiRect>();
    // At five in a row, 200 cells make 40 rows, far more than the 680 unit high view can show, so
    // the area really has something to scroll. The cells get no position of their own, as the grid
    // layout places them.
    for (int i = 0; i < 200; ++i) {
        Entity* cell = Rect(w, content, "Level" + std::to_string(i + 1), {0.0f, 1.0f}, {}, {96.0f, 96.0f});
        // The index starts at 0 and the names at 1, so Level1 to Level12 are open and Level13
        // onwards are locked.
        const bool locked = i > 11;
        UiImage* face = Image(cell, locked ? Hex(0xb9ad9a) : Hex(0x7bd66b), 22.0f);
        face->bottomTint = {0.8f, 0.8f, 0.8f, 1.0f};
        face->outlineColor = locked ? Hex(0x7d705c) : Hex(0x2f7a2a);
        face->outlineWidth = 4.0f;
        // A locked cell still gets a UiButton below, but its face does not catch the pointer, so
        // pointing at the face does not select it as a target.
        face->catchesPointer = !locked;
        cell->AddComponent<UiButton>();
        UiText* number = Label(Stretch(w, cell, "Number"), std::to_string(i + 1), 44.0f);
        number->outlineColor = locked ? Hex(0x7d705c) : Hex(0x2f7a2a);
        number->outlineWidth = 3.0f;
    }
    area->SetOffset(0.0f);

    // Joystick in the bottom-left corner, a rotated badge top-right.
    Entity* stick = Rect(w, canvasEntity, "Joystick", {0.0f, 0.0f}, {125.0f, 125.0f}, {200.0f, 200.0f});
    UiImage* base = Image(stick, Hex(0xffffff, 0.35f), 100.0f);
    base->outlineColor = Hex(0xffffff, 0.8f);
    base->outlineWidth = 5.0f;
    Entity* knobEntity = Rect(w, stick, "Handle", {0.5f, 0.5f}, {}, {90.0f, 90.0f});
    UiImage* stickKnob = Image(knobEntity, Hex(0xffffff, 0.95f), 45.0f);
    stickKnob->bottomTint = Hex(0xc9d6ff);
    stickKnob->shadowColor = Hex(0x000000, 0.3f);
    // A press on the knob has to reach the base underneath, since the base carries the joystick
    // component.
    stickKnob->catchesPointer = false;
    auto* joystick = stick->AddComponent<UiJoystick>();
    joystick->handle = knobEntity->GetComponent<UiRect>();
    joystick->handleTravel = 0.55f;

    // The negative offsets lead inwards from the top-right corner. The label is a child of the
    // badge, so it turns with it and needs no rotation of its own.
    Entity* badge = Rect(w, canvasEntity, "Badge", {1.0f, 1.0f}, {-150.0f, -110.0f}, {230.0f, 80.0f});
    badge->SetLocalEulerDegrees({0.0f, 0.0f, -12.0f});
    UiImage* badgeImage = Image(badge, Hex(0xff4f8b), 40.0f);
    badgeImage->bottomTint = Hex(0xc8245c);
    badgeImage->outlineColor = Hex(0xffffff);
    badgeImage->outlineWidth = 5.0f;
    badgeImage->shadowColor = Hex(0x000000, 0.3f);
    UiText* badgeText = Label(Stretch(w, badge, "Text"), "NEW! 新", 44.0f);
    badgeText->outlineColor = Hex(0x8a0f3a);
    badgeText->outlineWidth = 3.0f;

    // A message pill along the bottom with a wrapped two-language line.
    Entity* tip = Rect(w, canvasEntity, "Tip", {0.5f, 0.0f}, {120.0f, 62.0f}, {1000.0f, 96.0f});
    UiImage* tipImage = Image(tip, Hex(0x1b2440, 0.72f), 48.0f);
    tipImage->catchesPointer = false;
    // The insets leave 920x84 of the 1000x96 pill, which keeps the text clear of the rounded ends.
    UiText* tipText =
        Label(Stretch(w, tip, "Text", {40, 40, 6, 6}),
              "提示：拖动摇杆移动镜头，点击按钮开始战斗！ Tip: drag the stick to look around.", 32.0f, Hex(0xfff4d6));
    tipText->lineSpacing = 1.15f;
}

}  // namespace

// A content folder of this run's own below the temporary folder (runs at the same time never
// share one), removed when the run ends.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ragtag-ui-screenshot-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    // "" when no folder could be made.
    const std::string& Path() const { return path; }

private:
    std::string path;
};

// A gold star with a light rim, drawn into a PNG below the run's content folder `dir`, so the
// sample shows a sprite (with its alpha) without any authored file.
std::string WriteStarSprite(const std::string& dir) {
    std::filesystem::create_directories(dir + "/sprites");
    constexpr int N = 128;
    std::vector<unsigned char> rgba(N * N * 4, 0);
    auto inside = [](float x, float y, float outer) {
        // A five-pointed star: the radius bound between the outer and inner radius by angle.
        const float r = std::sqrt(x * x + y * y);
        const float a = std::atan2(x, y);
        const float sector = 2.0f * 3.14159265f / 5.0f;
        const float t = std::abs(std::fmod(a + 10.0f * sector, sector) - 0.5f * sector) / (0.5f * sector);
        const float bound = outer * (0.47f + 0.53f * t * t * t);
        return bound - r;
    };
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float fx = (x + 0.5f - N / 2.0f) / (N / 2.0f);
            const float fy = (N / 2.0f - y - 0.5f) / (N / 2.0f);
            const float edge = inside(fx, fy + 0.04f, 0.98f);
            const float core = inside(fx, fy + 0.04f, 0.78f);
            unsigned char* p = &rgba[(y * N + x) * 4];
            const float alpha = std::clamp(edge * 60.0f, 0.0f, 1.0f);
            const bool rim = core < 0.0f;
            const float shade = 0.75f + 0.25f * fy;
            p[0] = static_cast<unsigned char>(rim ? 150 : 255 * std::min(1.0f, shade + 0.1f));
            p[1] = static_cast<unsigned char>(rim ? 90 : 200 * shade);
            p[2] = static_cast<unsigned char>(rim ? 20 : 60 * shade);
            p[3] = static_cast<unsigned char>(255 * alpha);
        }
    stbi_write_png((dir + "/sprites/star.png").c_str(), N, N, 4, rgba.data(), N * 4);
    return dir;
}

// Sanity checks on the written frame, so a run under a virtual display fails when the UI
// draws nothing or the wrong thing: many colours, the held Play button green, the title's
// white letters and dark outline both present. Returns the number of failed checks.
int CheckFrame(const std::vector<unsigned char>& rgba, int width, int height, glm::vec2 play, glm::vec2 title) {
    auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; };
    int failures = 0;
    std::vector<bool> seen(1 << 15, false);
    int colours = 0;
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 3) {
            const unsigned char* p = at(x, y);
            // Keeps the top five bits of each channel, so near-equal shades count once and the key
            // fits the 1 << 15 entries of seen. White gives 31, 31, 31 and thus the last key,
            // 32767.
            const int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
            if (!seen[key]) {
                seen[key] = true;
                ++colours;
            }
        }
    if (colours < 200) {
        std::fprintf(stderr, "check: only %d colours in the frame\n", colours);
        ++failures;
    }
    // Samples to the left of the centre to hit the plain face and not the letters. At 1280x720 the
    // 560 unit button reaches about 187 pixels to either side, so 120 is still on it.
    const unsigned char* button = at(static_cast<int>(play.x) - 120, static_cast<int>(play.y));
    // The test compares channels and not exact values, as gradient and pressed tint change the
    // brightness. The face 0x5fd35f is (95, 211, 95), a lead of 116 for green; scaled by 0.82 it
    // is still about 95.
    if (!(button[1] > button[0] + 40 && button[1] > button[2] + 40)) {
        std::fprintf(stderr, "check: the Play button is not green (%d %d %d)\n", button[0], button[1], button[2]);
        ++failures;
    }
    int light = 0;
    int dark = 0;
    for (int y = static_cast<int>(title.y) - 30; y < static_cast<int>(title.y) + 30; ++y)
        for (int x = static_cast<int>(title.x) - 150; x < static_cast<int>(title.x) + 150; ++x) {
            const unsigned char* p = at(x, y);
            if (p[0] > 240 && p[1] > 240 && p[2] > 230) ++light;
            // The outline 0x7a3410 is (122, 52, 16) and passes all three limits. The ribbon behind
            // it has a red of 224 or more and a blue of at most 71, so it counts as neither dark
            // nor light.
            if (p[0] < 140 && p[1] < 80 && p[2] < 40) ++dark;
        }
    if (light < 300 || dark < 300) {
        std::fprintf(stderr, "check: the title lacks letters (%d light, %d outline pixels)\n", light, dark);
        ++failures;
    }
    return failures;
}

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "ui_screenshot.png";
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::atoi(argv[3]) : 720;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("ui screenshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL);
    if (!window) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        std::fprintf(stderr, "SDL_GL_CreateContext: %s\n", SDL_GetError());
        return 1;
    }
    int failures = 0;
    int drawableW = 0;
    int drawableH = 0;
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);

    {
        World world{WorldConfig{}};
        world.AddSystem(std::make_unique<UiEventSystem>(world));
        world.input.screenSize = {static_cast<float>(drawableW), static_cast<float>(drawableH)};
        BuildMenu(world);

        UiRendererConfig config;
        const RunFolder content;
        if (content.Path().empty()) {
            std::fprintf(stderr, "cannot make a temporary content folder\n");
            return 1;
        }
        config.contentDir = WriteStarSprite(content.Path());
        config.extraCharacters = "布娃娃大战开始游戏设置退出音量关卡新·提示：拖动摇杆移镜头，点击按钮战斗！";
        if (const char* extra = std::getenv("UI_SHOT_EXTRA_CJK")) {
            // Extra CJK ideographs to see how the atlas grows with the amount of text.
            for (int i = 0; i < std::atoi(extra); ++i)
                config.extraCharacters += EncodeUtf8(std::u32string(1, U'\u4E00' + i));
        }
        UiRenderer renderer;
        const auto initStart = std::chrono::steady_clock::now();
        if (!renderer.Init(config)) return 1;
        const double initMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - initStart).count();

        // Hold the primary button on "Play" so its pressed tint shows, hover nothing else,
        // and hold D and W so the joystick leans up and right.
        world.RunFrames(2);
        const Entity* play = world.FindEntity("Canvas/Panel/Play");
        world.input.pointer = *ScreenPointOf(world, *play);
        world.input.pointerPresent = true;
        world.input.primaryDown = true;
        world.input.primaryHeld = true;
        world.input.keysHeld = {"D", "W"};
        world.RunFrame(1.0f / 60.0f);
        world.input = world.input.Carried();
        world.RunFrames(10);

        glViewport(0, 0, drawableW, drawableH);
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(world, {drawableW, drawableH});
        const UiRendererStats& stats = renderer.Stats();
        std::printf("init %.1f ms: atlas %dx%d, %d characters; %d nodes, %d vertices\n", initMs, stats.atlasSize.x,
                    stats.atlasSize.y, stats.glyphs, stats.nodes, stats.vertices);

        std::vector<unsigned char> pixels(static_cast<size_t>(drawableW) * drawableH * 4);
        glReadPixels(0, 0, drawableW, drawableH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::vector<unsigned char> flipped(pixels.size());
        const size_t row = static_cast<size_t>(drawableW) * 4;
        for (int y = 0; y < drawableH; ++y)
            std::copy_n(&pixels[static_cast<size_t>(drawableH - 1 - y) * row], row,
                        &flipped[static_cast<size_t>(y) * row]);
        stbi_write_png(out.c_str(), drawableW, drawableH, 4, flipped.data(), static_cast<int>(row));
        failures = CheckFrame(flipped, drawableW, drawableH, *ScreenPointOf(world, *play),
                              *ScreenPointOf(world, *world.FindEntity("Canvas/Panel/TitleRibbon/Title")));
        SDL_GL_SwapWindow(window);

        // Average cost of laying out and of drawing the whole sample (CPU side, finished GL).
        constexpr int RUNS = 100;
        auto start = std::chrono::steady_clock::now();
        size_t nodes = 0;
        for (int i = 0; i < RUNS; ++i) nodes += UiLayout::Build(world, world.input.screenSize).Nodes().size();
        const double layoutMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / RUNS;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < RUNS; ++i) renderer.Draw(world, {drawableW, drawableH});
        glFinish();
        const double drawMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / RUNS;
        std::printf("layout %.3f ms (%zu nodes), layout+draw %.3f ms per frame\n", layoutMs, nodes / RUNS, drawMs);
        renderer.Shutdown();
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("wrote %s\n", out.c_str());
    return failures == 0 ? 0 : 1;
}
