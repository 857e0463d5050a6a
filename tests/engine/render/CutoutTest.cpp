// Off-screen cut-outs of the GL renderer. Needs a display with OpenGL 3.3 (CTest runs it
// under xvfb-run, with Mesa's software driver).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteVisual.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"

namespace engine::render {
namespace {

struct Pixel {
    int r, g, b, a;
};

class CutoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        WindowOptions options;
        options.size = {320, 180};
        options.vsync = false;
        options.hidden = true;
        window = Window::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
        renderer = GlRenderer::Create(error);
        ASSERT_NE(renderer, nullptr) << error;
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }

    // A camera 5 m back on -Z looking along +Z, a light from above and the front.
    CutoutTest() {
        Entity* cam = world.CreateEntity("Camera");
        cam->SetLocalPosition({0.0f, 0.0f, -5.0f});
        camera = cam->AddComponent<Camera>();
        camera->verticalFov = 40.0f;
        Entity* sun = world.CreateEntity("Sun");
        sun->SetLocalEulerDegrees({50.0f, 20.0f, 0.0f});
        sun->AddComponent<DirectionalLight>();
    }

    MeshVisual* AddBox(const glm::vec3& position, const glm::vec4& color) {
        Entity* box = world.CreateEntity("Box");
        box->SetLocalPosition(position);
        auto* mesh = box->AddComponent<MeshVisual>();
        mesh->mesh = PrimitiveMesh::Box;
        mesh->materials = {Material{color}};
        return mesh;
    }

    static Pixel At(const std::vector<uint8_t>& rgba, glm::ivec2 size, glm::ivec2 p) {
        const size_t i = (static_cast<size_t>(p.y) * static_cast<size_t>(size.x) + static_cast<size_t>(p.x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    glm::ivec2 PixelOf(const glm::vec3& point, glm::ivec2 size) const {
        const glm::vec3 s = camera->WorldToScreen(point, glm::vec2(size));
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }

    World world{WorldConfig{}};
    Camera* camera = nullptr;
    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<GlRenderer> renderer;
};

// A box in the upper half of a wide frame: where nothing is drawn the pixels are fully
// see-through and black (premultiplied), the box is opaque in its own colour and in the
// top rows (not mirrored by the read-back), whatever the quality setting asks of the window.
TEST_F(CutoutTest, BackgroundIsClearAndTheMeshOpaqueAtEveryQuality) {
    AddBox({0.0f, 0.8f, 0.0f}, {0.85f, 0.12f, 0.10f, 1.0f});
    const glm::ivec2 size{96, 64};
    for (int quality : {0, 2}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        RenderSettingsOf(world).SetQuality(quality);
        const std::vector<uint8_t> rgba = renderer->RenderCutout(world, size);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(size.x * size.y * 4));

        int clearCount = 0, clearAndBlack = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x : {0, 1, 2, size.x - 3, size.x - 2, size.x - 1}) {
                const Pixel p = At(rgba, size, {x, y});
                ++clearCount;
                clearAndBlack += p.a == 0 && p.r == 0 && p.g == 0 && p.b == 0;
            }
        EXPECT_EQ(clearAndBlack, clearCount) << "the side columns show no mesh and must be see-through";

        const glm::ivec2 centre = PixelOf({0.0f, 0.8f, 0.0f}, size);
        ASSERT_LT(centre.y, size.y / 2) << "the box is above the camera's axis";
        const Pixel box = At(rgba, size, centre);
        EXPECT_EQ(box.a, 255);
        EXPECT_GT(box.r, box.g + 60);
        EXPECT_GT(box.r, box.b + 60);
        const Pixel mirrored = At(rgba, size, {centre.x, size.y - 1 - centre.y});
        EXPECT_EQ(mirrored.a, 0) << "rows must come top row first";
    }
}

// A half-transparent spot over nothing covers half a pixel's worth: its coverage must add as
// "over" (alpha 0.5, not 0.5 squared), its colour stay premultiplied by it.
TEST_F(CutoutTest, SeeThroughEffectsCoverByTheirAlpha) {
    Entity* spot = world.CreateEntity("Spot");
    auto* sprite = spot->AddComponent<SpriteVisual>();
    sprite->color = {0.9f, 0.2f, 0.1f, 0.5f};
    sprite->size = {2.0f, 2.0f};
    const glm::ivec2 size{64, 64};
    const std::vector<uint8_t> rgba = renderer->RenderCutout(world, size);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(size.x * size.y * 4));
    const Pixel centre = At(rgba, size, PixelOf({0.0f, 0.0f, 0.0f}, size));
    EXPECT_NEAR(centre.a, 128, 3);
    EXPECT_LE(centre.r, centre.a) << "premultiplied colour never exceeds its coverage";
    EXPECT_GT(centre.r, centre.g + 30);
}

// A size the driver cannot draw gives no pixels rather than a wrong picture.
TEST_F(CutoutTest, AnImpossibleSizeGivesNoPixels) {
    AddBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(renderer->RenderCutout(world, {0, 32}).empty());
    EXPECT_TRUE(renderer->RenderCutout(world, {1 << 20, 32}).empty());
    EXPECT_EQ(renderer->RenderCutout(world, {32, 32}).size(), 32u * 32u * 4u) << "and the next one works again";
}

}  // namespace
}  // namespace engine::render
