#include "tools/iconbake/IconStudio.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "tools/iconbake/UnitShape.h"

namespace iconbake {

namespace {
// The view: a narrow lens (little perspective distortion), from the unit's front right, a
// little above: the unit looks toward the picture's right and its right hand, which holds
// the weapon, is on the near side.
constexpr float FIELD_OF_VIEW = 20.0f;
constexpr float VIEW_AZIMUTH = 35.0f;
constexpr float VIEW_ELEVATION = 12.0f;
// The key light comes from high up on the picture's left, in front of the unit's right
// shoulder: the front and the near side are lit, the far side falls into soft shade.
constexpr float KEY_AZIMUTH = 65.0f;
constexpr float KEY_ELEVATION = 45.0f;
// The renderer centres the shadow map this fraction of the shadow distance in front of the
// camera; the studio picks the distance that puts that centre on the unit.
constexpr float SHADOW_FOCUS_FRACTION = 0.4f;
// Below this share of opaque pixels a picture counts as empty (a unit fills a tenth or more).
constexpr float MINIMUM_COVERAGE = 0.005f;

bool IsPngPathInside(const std::string& path) {
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute() || p.extension() != ".png") return false;
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

std::string SizeText(glm::ivec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }
}  // namespace

namespace {
// A style whose drop shadow is `shadowScale` times the icon's (2.5 px right, 3.5 px down,
// 2.5 px of blur), so both pictures cast the same shadow for their size.
ShotStyle Style(glm::ivec2 size, const FrameLimits& limits, float outlineRadius, float shadowScale) {
    ShotStyle s;
    s.size = size;
    s.limits = limits;
    s.outline.radius = outlineRadius;
    s.outline.shadowOffset = glm::vec2(2.5f, 3.5f) * shadowScale;
    s.outline.shadowBlur = 2.5f * shadowScale;
    return s;
}
}  // namespace

ShotStyle IconStyle() { return Style({256, 256}, {0.86f, 0.86f, 0.86f, 0.90f}, 2.0f, 1.0f); }

// The waist sits on the lower edge: the body carries on out of the picture.
ShotStyle PortraitStyle() { return Style({512, 512}, {0.82f, 0.82f, 1.0f, 0.84f}, 3.5f, 2.0f); }

IconStudio::IconStudio(engine::World& world, engine::render::GlRenderer& renderer) : world(world), renderer(renderer) {
    engine::Entity* studio = world.CreateEntity("IconStudio");
    auto* environment = studio->AddComponent<engine::render::Environment>();
    environment->ambientSky = {0.62f, 0.66f, 0.74f};
    environment->ambientGround = {0.42f, 0.38f, 0.35f};
    environment->fogStart = 1.0e4f;  // no haze on a unit a few metres away
    environment->fogEnd = 2.0e4f;

    engine::Entity* cameraEntity = world.CreateEntity("Camera", studio);
    camera = cameraEntity->AddComponent<engine::render::Camera>();
    camera->verticalFov = FIELD_OF_VIEW;

    engine::Entity* lightEntity = world.CreateEntity("KeyLight", studio);
    lightEntity->SetWorldRotation(LookAlong(ViewForward(KEY_AZIMUTH, KEY_ELEVATION)));
    light = lightEntity->AddComponent<engine::render::DirectionalLight>();
    light->color = {1.0f, 0.97f, 0.92f};
    light->intensity = 1.15f;
    light->shadows = true;
}

bool IconStudio::Shoot(const FrameContent& content, const ShotStyle& style, const std::filesystem::path& file,
                       std::string& error) {
    const glm::vec3 forward = ViewForward(VIEW_AZIMUTH, VIEW_ELEVATION);
    const float aspect = static_cast<float>(style.size.x) / static_cast<float>(style.size.y);
    const glm::vec3 eye = FitEye(content, forward, FIELD_OF_VIEW, aspect, style.limits);
    camera->GetEntity().SetWorldPose(eye, LookAlong(forward));

    float nearest = 1.0e9f, farthest = 0.0f, mean = 0.0f;
    for (const glm::vec3& p : content.upright) {
        const float depth = glm::dot(p - eye, forward);
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
        mean += depth;
    }
    mean /= static_cast<float>(content.upright.size());
    camera->nearPlane = std::max(0.05f, nearest * 0.5f);
    camera->farPlane = farthest * 2.0f + 10.0f;
    light->shadowDistance = mean / SHADOW_FOCUS_FRACTION;

    const glm::ivec2 drawn = style.size * style.supersample;
    const std::vector<uint8_t> pixels = renderer.RenderCutout(world, drawn);
    if (pixels.empty()) {
        error = "the renderer could not draw a " + SizeText(drawn) + " picture";
        return false;
    }
    const Picture downsampled = Downsample(pixels, drawn, style.supersample);
    // A unit whose meshes are all off the frame, scaled to nothing or see-through would give
    // an empty picture that looks like a success.
    if (CoveredFraction(downsampled) < MINIMUM_COVERAGE) {
        error = "nothing of the unit was drawn in its " + SizeText(style.size) + " picture";
        return false;
    }
    const Picture picture = WithOutlineAndShadow(downsampled, style.outline);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    return engine::render::WritePng(file.string(), style.size, ToStraightRgba8(picture), error);
}

BakeResult IconStudio::Bake(const game::UnitData& record, const std::filesystem::path& outRoot) {
    const std::string& name = record.Name();
    BakeResult result;
    auto failed = [&](const std::string& why) {
        result.line = name + ": " + why;
        return result;
    };
    for (const std::string* path : {&record.unitIcon, &record.unitImage})
        if (!IsPngPathInside(*path))
            return failed("unitIcon and unitImage must be relative .png paths inside the content folder, got \"" +
                          *path + "\"");
    const std::shared_ptr<const engine::Template> source = record.unitPrefab.Get();
    if (!source) return failed("no unit template \"" + record.unitPrefab.Path() + "\"");
    engine::Entity* unit = world.Instantiate(*source, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!unit) return failed("the unit template \"" + record.unitPrefab.Path() + "\" does not build (see the log)");

    // A frame of no time: every component starts as it would when placed, no physics step runs.
    world.RunFrame(0.0f);
    std::string note;
    if (auto* movement = unit->GetComponent<game::Movement>()) {
        movement->currTeam = game::Teams::Team1;
        movement->ChangeColour();
        if (!movement->smr) note = " (its Movement names no body renderer: authored colours)";
    } else {
        note = " (no Movement on its root: authored colours)";
    }

    const UnitShape shape = MeasureUnit(*unit);
    std::string error;
    bool ok = !shape.all.empty();
    if (!ok) error = "the unit template draws no mesh";
    const struct {
        FrameContent content;
        ShotStyle style;
        const std::string& path;
    } shots[] = {{IconContent(shape), IconStyle(), record.unitIcon},
                 {PortraitContent(shape), PortraitStyle(), record.unitImage}};
    for (const auto& shot : shots)
        if (ok) ok = Shoot(shot.content, shot.style, outRoot / shot.path, error);

    world.Destroy(unit);
    world.RunFrame(0.0f);
    if (!ok) return failed(error);
    result.ok = true;
    result.line = name + ": " + record.unitIcon + " " + SizeText(IconStyle().size) + ", " + record.unitImage + " " +
                  SizeText(PortraitStyle().size) + note;
    return result;
}

}  // namespace iconbake
