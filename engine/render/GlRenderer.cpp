#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <span>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/ImageFile.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/FxGeometry.h"
#include "engine/render/GlShaders.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace engine::render {

namespace {
// The square map spans shadowDistance metres a side, so at 40 m one texel covers 40 / 2048, about
// 2 cm. A longer distance gives coarser shadows.
constexpr int SHADOW_SIZE = 2048;
constexpr float BLOOM_THRESHOLD = 0.9f;
constexpr float BLOOM_STRENGTH = 0.55f;
// Round meshes come in two levels of detail: the fine one for what covers at least
// FINE_MESH_PIXELS of screen radius, the coarse one for the rest and for the shadow map.
constexpr int FINE_SEGMENTS = 28;
constexpr int COARSE_SEGMENTS = 12;
constexpr float FINE_MESH_PIXELS = 28.0f;
// How far behind the nearest caster, in metres along the light, a surface must be to count as
// shadowed; in metres so the same offset holds whatever shadowDistance the map covers.
constexpr float SHADOW_BIAS_METRES = 0.1f;

// Turns an authored colour into linear light with a plain 2.2 power, so 0.5 becomes about 0.218.
// Negative channels are raised to 0 first, because the power of a negative base is undefined.
glm::vec3 Linear(const glm::vec3& c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f)); }

// Returns a shader the caller must delete, or 0 with the driver's log in `error`. GL never uses 0
// as a shader name, so it can stand for failure.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Every uniform the shaders use. Each program looks all of them up once after linking (-1 for
// those it does not have, which GL ignores), so setting one is an array read.
enum class U {
    Additive,
    AmbGround,
    AmbSky,
    Bloom,
    BloomStrength,
    CamPos,
    Color,
    Cutout,
    Emission,
    Fog,
    FogColor,
    Fxaa,
    InvViewProj,
    LightColor,
    LightDir,
    LightViewProj,
    NormalOffset,
    Post,
    Roughness,
    Scene,
    ShadowMap,
    ShadowOn,
    ShadowTexel,
    ShadowBias,
    SkyBottom,
    SkyHorizon,
    SkyTop,
    Step,
    SunColor,
    SunDir,
    Tex,
    Texel,
    Texture,
    Threshold,
    ViewProj,
    Count
};
// The order must be that of U: Build stores the location of name i in slot i, and At reads the
// slot by the enum's value.
constexpr const char* UNIFORM_NAMES[] = {
    "uAdditive", "uAmbGround",     "uAmbSky",       "uBloom",     "uBloomStrength", "uCamPos",      "uColor",
    "uCutout",   "uEmission",      "uFog",          "uFogColor",  "uFxaa",          "uInvViewProj", "uLightColor",
    "uLightDir", "uLightViewProj", "uNormalOffset", "uPost",      "uRoughness",     "uScene",       "uShadowMap",
    "uShadowOn", "uShadowTexel",   "uShadowBias",   "uSkyBottom", "uSkyHorizon",    "uSkyTop",      "uStep",
    "uSunColor", "uSunDir",        "uTex",          "uTexel",     "uTexture",       "uThreshold",   "uViewProj"};
// The array takes its length from its entries, so an entry added on one side only stops the build.
// Two names in swapped places still pass here and would send values to the wrong uniforms.
static_assert(std::size(UNIFORM_NAMES) == static_cast<size_t>(U::Count));

// A linked program and its uniform locations.
struct Program {
    // Stays 0 until Build has two compiled shaders to link, which is how Release knows whether
    // there is a program to delete.
    GLuint id = 0;
    std::array<GLint, static_cast<size_t>(U::Count)> uniforms{};

    // Compiles both stages, links them and looks up the uniforms. On failure `error` holds the log
    // of the stage that failed, and no shader object is left behind.
    bool Build(const std::string& vs, const std::string& fs, std::string& error) {
        const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
        if (!v) return false;
        const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
        if (!f) {
            glDeleteShader(v);
            return false;
        }
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        // GL keeps an attached shader alive as long as its program needs it, so both can be let go
        // here whether or not the link worked.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            error = std::string("shader program does not link: ") + log;
            // The id is kept after a failed link; Create calls Release when Init fails, and that
            // deletes the program.
            return false;
        }
        for (size_t i = 0; i < uniforms.size(); ++i) uniforms[i] = glGetUniformLocation(id, UNIFORM_NAMES[i]);
        return true;
    }
    GLint At(U u) const { return uniforms[static_cast<size_t>(u)]; }
    // The glUniform calls write to the program in use, not to the one this object holds, so
    // glUseProgram(id) has to come before any Set.
    void Set(U n, int v) { glUniform1i(At(n), v); }
    void Set(U n, float v) { glUniform1f(At(n), v); }
    void Set(U n, const glm::vec2& v) { glUniform2fv(At(n), 1, glm::value_ptr(v)); }
    void Set(U n, const glm::vec3& v) { glUniform3fv(At(n), 1, glm::value_ptr(v)); }
    void Set(U n, const glm::vec4& v) { glUniform4fv(At(n), 1, glm::value_ptr(v)); }
    // glm stores matrices column by column, as GL reads them, hence no transpose.
    void Set(U n, const glm::mat4& v) { glUniformMatrix4fv(At(n), 1, GL_FALSE, glm::value_ptr(v)); }
};

// A colour texture with a framebuffer around it (and a depth buffer when asked).
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    glm::ivec2 size{0};

    // Makes the target the wanted size, throwing away its contents when the size changes. When it
    // does rebuild, it leaves its texture and framebuffer bound, so callers bind what they sample
    // and draw to afterwards.
    void Resize(glm::ivec2 want, GLenum format, bool withDepth) {
        // Only the size is compared. A target must therefore be asked for the same format and
        // depth choice every time, as the four in Impl are.
        if (want == size && fbo) return;
        Release();
        size = want;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), size.x, size.y, 0, GL_RGBA, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        // An incomplete target is reported but kept, so the frame goes on; RenderCutout checks
        // again before it reads any pixels.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("renderer: an off-screen target of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                       " is incomplete");
    }
    void Release() {
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (color) glDeleteTextures(1, &color);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        // Zeroed names make a second Release do nothing and make the next Resize build the target
        // again, even at the same size.
        fbo = color = depth = 0;
        size = glm::ivec2(0);
    }
    // The viewport is not part of a framebuffer's state, so it is set together with it; otherwise
    // a half-size or shadow-map viewport would carry over into the next pass.
    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size.x, size.y);
    }
};

// Bare GL names without a destructor: copying one does not copy the mesh, and Impl::Release is
// what frees them.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};
}  // namespace

struct GlRenderer::Impl {
    Program mesh, shadow, sky, fx, bright, blur, composite, final;
    std::array<std::array<GpuMesh, PRIMITIVE_MESH_COUNT>, 2> meshes{};  // [fine, coarse][mesh]
    // One buffer holds the matrices of all batches end to end, and Frame refills it. The capacity
    // beside it counts matrices, not bytes.
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    GLuint fxVao = 0, fxVbo = 0;
    // Counted in vertices, for the blended and the additive list together.
    size_t fxCapacity = 0;
    // The core profile refuses to draw without a vertex array bound, even when the vertex shader
    // reads no attributes. The full-screen triangles bind this one.
    GLuint emptyVao = 0;
    GLuint shadowFbo = 0, shadowMap = 0;
    GLuint whiteTexture = 0;
    Target scene, ldr, bloomA, bloomB;
    // Keyed by content-relative path. A file that could not be read maps to whiteTexture, so
    // several entries may share that one name.
    std::map<std::string, GLuint, std::less<>> textures;
    FrameStats stats;
    bool reportedGlError = false;
    // Per-frame gathering, kept so a steady scene reuses the storage of the frame before.
    MeshBatcher batcher;
    std::vector<size_t> offsets, fineCounts;  // per batch: first byte in instanceVbo, instances drawn fine

    bool Init(std::string& error);
    void Release();
    void UploadMeshes();
    GLuint Texture(const World& world, const std::string& path);
    void DrawBatches(Program& program, std::span<const MeshBatch> batches, bool shadowPass);
    // `cutout`: a see-through background and no post-processing, left in `ldr` for reading
    // back (see RenderCutout); otherwise the finished frame in the default framebuffer. One
    // call per pass, in drawing order.
    void Frame(World& world, glm::ivec2 size, bool cutout);

    // What one frame is drawn from: the camera, the environment and the light.
    struct FrameView {
        glm::ivec2 size{1};
        bool cutout = false;
        const RenderSettings* settings = nullptr;  // never null
        glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
        glm::vec3 eye{0.0f}, forward{0.0f, 0.0f, 1.0f};
        float fov = 60.0f;                        // vertical, degrees
        const Environment* env = nullptr;         // never null: the defaults when the scene has none
        const DirectionalLight* light = nullptr;  // none: unlit
        glm::vec3 lightDir{0.0f, -1.0f, 0.0f}, lightColor{0.0f};
        bool shadows = false;
        glm::vec3 fogColor{0.0f};
        glm::vec2 fog{0.0f};  // start and end distance, metres
        // Set by the shadow pass; the identity and zeros without shadows.
        glm::mat4 lightViewProj{1.0f};
        float normalOffset = 0.0f, shadowBias = 0.0f;
    };
    FrameView LookAt(World& world, glm::ivec2 size, bool cutout);
    // Gathers the mesh batches, orders each by detail and uploads every instance's transform.
    std::span<MeshBatch> UploadInstances(World& world, const FrameView& frame);
    void ShadowPass(FrameView& frame, std::span<const MeshBatch> batches);
    void ScenePass(const FrameView& frame);  // binds and clears the HDR scene target
    void SkyPass(const FrameView& frame);
    void OpaquePass(const FrameView& frame, std::span<const MeshBatch> batches);
    void EffectsPass(World& world, const FrameView& frame);
    // The bright parts, blurred at half size; false when post-processing is off (or a cut-out).
    bool BloomPass(const FrameView& frame);
    void CompositePass(const FrameView& frame, bool post);  // into `ldr`
    void PresentPass(const FrameView& frame);               // FXAA into the default framebuffer
    void EndFrame();
    // The pixels of the bound read framebuffer as RGBA, top row first.
    static std::vector<uint8_t> ReadRows(glm::ivec2 size);
};

// Builds everything that does not depend on the frame's size; the targets wait for Frame. It may
// stop halfway, leaving the later names at 0, and the caller then cleans up with Release.
bool GlRenderer::Impl::Init(std::string& error) {
    const std::string version = "#version 330 core\n";
    // GLSL wants the version line ahead of all other code, so it goes before the shared source and
    // the fragment shaders are appended to both.
    const std::string common = version + shaders::COMMON_FS;
    // The chain stops at the first program that fails, so `error` describes that one and is not
    // overwritten by a later failure.
    if (!mesh.Build(shaders::MESH_VS, common + shaders::MESH_FS, error) ||
        !shadow.Build(shaders::SHADOW_VS, shaders::SHADOW_FS, error) ||
        !sky.Build(shaders::FULLSCREEN_VS, common + shaders::SKY_FS, error) ||
        !fx.Build(shaders::FX_VS, common + shaders::FX_FS, error) ||
        !bright.Build(shaders::FULLSCREEN_VS, shaders::BRIGHT_FS, error) ||
        !blur.Build(shaders::FULLSCREEN_VS, shaders::BLUR_FS, error) ||
        !composite.Build(shaders::FULLSCREEN_VS, shaders::COMPOSITE_FS, error) ||
        !final.Build(shaders::FULLSCREEN_VS, shaders::FINAL_FS, error))
        return false;

    glGenBuffers(1, &instanceVbo);
    UploadMeshes();

    glGenVertexArrays(1, &fxVao);
    glGenBuffers(1, &fxVbo);
    glBindVertexArray(fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
    // The attribute pointers follow FxVertex through offsetof. They stay valid when Frame gives
    // fxVbo a new store, because the vertex array records the buffer's name and not its memory.
    const GLsizei stride = sizeof(FxVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FxVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FxVertex, uvShape)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FxVertex, color)));
    glGenVertexArrays(1, &emptyVao);

    glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_SIZE, SHADOW_SIZE, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, sampling the map returns how the reference depth compares with the
    // stored one: GL_LEQUAL passes where the surface is no further from the light than the nearest
    // caster. Without it the shader would get raw depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    // This framebuffer has no colour attachment. GL 3.3 calls it incomplete if its draw or read
    // buffer names one that is missing, so both are turned off before the check.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    // A 1x1 texture is its own full mipmap chain, so it can be sampled with the default minifying
    // filter. It stands in wherever a pass has no texture of its own.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

// Uploads each primitive twice, fine and coarse. Attributes 0 and 1 come from the mesh's own
// buffer; the instance matrix gets its pointers later, in DrawBatches.
void GlRenderer::Impl::UploadMeshes() {
    for (int i = 0; i < 2 * PRIMITIVE_MESH_COUNT; ++i) {
        // The one loop runs through all fine meshes and then all coarse ones: with five
        // primitives, i = 7 would be level 1, mesh 2.
        const int lod = i / PRIMITIVE_MESH_COUNT;
        const int kind = i % PRIMITIVE_MESH_COUNT;
        const MeshData data =
            BuildPrimitive(static_cast<PrimitiveMesh>(kind), lod == 0 ? FINE_SEGMENTS : COARSE_SEGMENTS);
        GpuMesh& m = meshes[static_cast<size_t>(lod)][static_cast<size_t>(kind)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // The index buffer binding is stored in the vertex array, so it has to be made while m.vao
        // is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        // A mat4 attribute takes four locations, one per column, here 2 to 5. The divisor of 1
        // moves them on once per instance instead of once per vertex.
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(2 + c);
            glVertexAttribDivisor(2 + c, 1);
        }
    }
    // Unbound so that later buffer or attribute calls cannot alter the last mesh's vertex array.
    glBindVertexArray(0);
}

// Works on a half-built Impl too, since GL ignores the name 0 in these delete calls. Apart from
// the targets the names are not reset, so it runs once per Impl: from Create after a failed Init,
// or from the destructor.
void GlRenderer::Impl::Release() {
    for (Program* p : {&mesh, &shadow, &sky, &fx, &bright, &blur, &composite, &final})
        if (p->id) glDeleteProgram(p->id);
    for (auto& level : meshes)
        for (GpuMesh& m : level) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
    glDeleteBuffers(1, &instanceVbo);
    glDeleteVertexArrays(1, &fxVao);
    glDeleteBuffers(1, &fxVbo);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowMap);
    glDeleteTextures(1, &whiteTexture);
    // Unreadable files are cached under whiteTexture, which has just been deleted above, so those
    // entries are passed over.
    for (auto& [path, id] : textures)
        if (id != whiteTexture) glDeleteTextures(1, &id);
    for (Target* t : {&scene, &ldr, &bloomA, &bloomB}) t->Release();
}

GLuint GlRenderer::Impl::Texture(const World& world, const std::string& path) {
    if (auto it = textures.find(path); it != textures.end()) return it->second;
    GLuint id = whiteTexture;
    std::string error;
    if (const std::optional<platform::Image> image = platform::LoadImageFile(world.ContentDir() / path, error)) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->size.x, image->size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        Log::Error("renderer: sprite texture " + error);
    }
    textures.emplace(path, id);
    return id;
}

// Draws the batches with instancing. `program` must already be in use, and `batches` must be the
// list Frame filled offsets, fineCounts and instanceVbo from, because they are matched by index.
void GlRenderer::Impl::DrawBatches(Program& program, std::span<const MeshBatch> batches, bool shadowPass) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // GL 3.3 has no draw call that starts at a given instance, so the four column pointers are
    // moved to the first matrix wanted. They take the buffer bound to GL_ARRAY_BUFFER at that
    // moment, which is why instanceVbo is bound first.
    auto draw = [&](const GpuMesh& m, size_t firstByte, size_t count) {
        if (count == 0) return;
        glBindVertexArray(m.vao);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<void*>(firstByte + c * sizeof(glm::vec4)));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
    };
    for (size_t b = 0; b < batches.size(); ++b) {
        const MeshBatch& batch = batches[b];
        const size_t kind = static_cast<size_t>(batch.mesh);
        const size_t count = batch.transforms.size();
        if (shadowPass) {
            // The shadow map is blurred anyway: every instance with the coarse mesh.
            if (batch.castShadows) draw(meshes[1][kind], offsets[b], count);
            continue;
        }
        program.Set(U::Color, batch.material.color);
        program.Set(U::Emission, batch.material.emission);
        program.Set(U::Roughness, batch.material.roughness);
        draw(meshes[0][kind], offsets[b], fineCounts[b]);
        // The fine instances come first in a batch and the coarse ones follow directly. With 100
        // instances, 30 of them fine and an offset of 6400, the coarse 70 start at 6400 + 30 * 64
        // = 8320.
        draw(meshes[1][kind], offsets[b] + fineCounts[b] * sizeof(glm::mat4), count - fineCounts[b]);
    }
}

void GlRenderer::Impl::Frame(World& world, glm::ivec2 size, bool cutout) {
    stats = {};
    FrameView frame = LookAt(world, glm::max(size, glm::ivec2(1)), cutout);
    const std::span<MeshBatch> batches = UploadInstances(world, frame);
    ShadowPass(frame, batches);
    ScenePass(frame);
    if (!cutout) SkyPass(frame);
    OpaquePass(frame, batches);
    EffectsPass(world, frame);
    const bool post = BloomPass(frame);
    CompositePass(frame, post);
    if (!cutout) PresentPass(frame);
    EndFrame();
}

GlRenderer::Impl::FrameView GlRenderer::Impl::LookAt(World& world, glm::ivec2 size, bool cutout) {
    FrameView frame;
    frame.size = size;
    frame.cutout = cutout;
    frame.settings = &RenderSettingsOf(world);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    if (const Camera* cam = world.FindActive<Camera>()) {
        frame.fov = cam->ClampedVerticalFov();
        frame.view = cam->ViewMatrix();
        frame.proj = cam->ProjectionMatrix(aspect);
        frame.eye = cam->GetEntity().WorldPosition();
        frame.forward = cam->GetEntity().Forward();
    } else {
        frame.eye = {0.0f, 6.0f, -12.0f};
        frame.forward = glm::normalize(-frame.eye);
        frame.view = glm::lookAt(frame.eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
        frame.proj = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 500.0f);
    }
    frame.viewProj = frame.proj * frame.view;
    static const Environment defaults;
    const Environment* envComponent = world.FindActive<Environment>();
    frame.env = envComponent ? envComponent : &defaults;
    frame.light = world.FindActive<DirectionalLight>();
    const DirectionalLight* light = frame.light;
    frame.lightDir = light ? light->Direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
    frame.lightColor = light ? Linear(light->color) * light->intensity : glm::vec3(0.0f);
    frame.shadows = light && light->shadows;
    frame.fogColor = Linear(frame.env->fogColor);
    frame.fog = glm::vec2(frame.env->fogStart, frame.env->fogEnd);
    return frame;
}

std::span<MeshBatch> GlRenderer::Impl::UploadInstances(World& world, const FrameView& frame) {
    const std::span<MeshBatch> batches = batcher.Collect(world);
    const float focalPixels = static_cast<float>(frame.size.y) / (2.0f * std::tan(glm::radians(frame.fov) * 0.5f));
    offsets.clear();
    fineCounts.clear();
    size_t instances = 0;
    for (MeshBatch& b : batches) {
        offsets.push_back(instances * sizeof(glm::mat4));
        fineCounts.push_back(SortByDetail(b.transforms, b.mesh, frame.eye, focalPixels, FINE_MESH_PIXELS));
        instances += b.transforms.size();
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // A fresh store every frame (orphaning): the driver need not wait for last frame's draws.
    if (instances > instanceCapacity) instanceCapacity = std::max(instances, instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(glm::mat4)), nullptr,
                 GL_STREAM_DRAW);
    for (size_t b = 0; b < batches.size(); ++b)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offsets[b]),
                        static_cast<GLsizeiptr>(batches[b].transforms.size() * sizeof(glm::mat4)),
                        batches[b].transforms.data());
    stats.batches = static_cast<int>(batches.size());
    stats.meshInstances = static_cast<int>(instances);
    return batches;
}

void GlRenderer::Impl::ShadowPass(FrameView& frame, std::span<const MeshBatch> batches) {
    if (!frame.shadows) return;
    // An orthographic view along the light around what the camera looks at.
    const glm::vec3 lightDir = frame.lightDir;
    const float radius = std::max(frame.light->shadowDistance, 1.0f) * 0.5f;
    const glm::vec3 focus = frame.eye + frame.forward * radius * 0.8f;
    const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(focus - lightDir * (radius * 4.0f), focus, up);
    const float lightNear = 0.1f, lightFar = radius * 8.0f;
    glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, lightNear, lightFar);
    frame.shadowBias = SHADOW_BIAS_METRES / (lightFar - lightNear);  // the map's depth is linear over that range
    // Snap to whole shadow texels so the edges do not crawl as the camera moves.
    glm::vec4 origin = lightProj * lightView * glm::vec4(0, 0, 0, 1);
    origin *= static_cast<float>(SHADOW_SIZE) * 0.5f;
    const glm::vec2 rounded = glm::round(glm::vec2(origin));
    lightProj[3][0] += (rounded.x - origin.x) * 2.0f / static_cast<float>(SHADOW_SIZE);
    lightProj[3][1] += (rounded.y - origin.y) * 2.0f / static_cast<float>(SHADOW_SIZE);
    frame.lightViewProj = lightProj * lightView;
    frame.normalOffset = radius * 2.0f / static_cast<float>(SHADOW_SIZE) * 1.5f;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, SHADOW_SIZE, SHADOW_SIZE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadow.id);
    shadow.Set(U::LightViewProj, frame.lightViewProj);
    DrawBatches(shadow, batches, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::ScenePass(const FrameView& frame) {
    // The scene, in linear HDR.
    scene.Resize(frame.size, GL_RGBA16F, true);
    scene.Bind();
    // Alpha is coverage: a cut-out starts see-through and only what is drawn covers it.
    glClearColor(0, 0, 0, frame.cutout ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Impl::SkyPass(const FrameView& frame) {
    const Environment& env = *frame.env;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(sky.id);
    sky.Set(U::InvViewProj, glm::inverse(frame.viewProj));
    sky.Set(U::CamPos, frame.eye);
    sky.Set(U::SkyTop, Linear(env.skyTop));
    sky.Set(U::SkyHorizon, Linear(env.skyHorizon));
    sky.Set(U::SkyBottom, Linear(env.skyBottom));
    sky.Set(U::SunDir, -frame.lightDir);
    sky.Set(U::SunColor, frame.lightColor);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

void GlRenderer::Impl::OpaquePass(const FrameView& frame, std::span<const MeshBatch> batches) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUseProgram(mesh.id);
    mesh.Set(U::ViewProj, frame.viewProj);
    mesh.Set(U::LightViewProj, frame.lightViewProj);
    mesh.Set(U::NormalOffset, frame.normalOffset);
    mesh.Set(U::CamPos, frame.eye);
    mesh.Set(U::FogColor, frame.fogColor);
    mesh.Set(U::Fog, frame.fog);
    mesh.Set(U::LightDir, frame.lightDir);
    mesh.Set(U::LightColor, frame.lightColor);
    mesh.Set(U::ShadowOn, frame.shadows ? 1 : 0);
    mesh.Set(U::ShadowTexel, glm::vec2(1.0f / SHADOW_SIZE));
    mesh.Set(U::ShadowBias, frame.shadowBias);
    mesh.Set(U::AmbSky, Linear(frame.env->ambientSky));
    mesh.Set(U::AmbGround, Linear(frame.env->ambientGround));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    mesh.Set(U::ShadowMap, 0);
    DrawBatches(mesh, batches, false);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::Impl::EffectsPass(World& world, const FrameView& frame) {
    // Particles, trails and lines: see-through, depth-tested, not depth-written.
    const FxGeometry effects = BuildFxGeometry(world, frame.view);
    stats.particles = effects.particles;
    if (effects.blended.empty() && effects.additive.empty()) return;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glUseProgram(fx.id);
    fx.Set(U::ViewProj, frame.viewProj);
    fx.Set(U::CamPos, frame.eye);
    fx.Set(U::FogColor, frame.fogColor);
    fx.Set(U::Fog, frame.fog);
    fx.Set(U::Texture, 0);
    glBindVertexArray(fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
    const size_t total = effects.blended.size() + effects.additive.size();
    if (total > fxCapacity) fxCapacity = std::max(total, fxCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fxCapacity * sizeof(FxVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(effects.blended.size() * sizeof(FxVertex)),
                    effects.blended.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(effects.blended.size() * sizeof(FxVertex)),
                    static_cast<GLsizeiptr>(effects.additive.size() * sizeof(FxVertex)), effects.additive.data());
    // Colour blends by the effect's alpha; coverage accumulates as "over" (it matters only to
    // a cut-out, whose colour then stays premultiplied by its coverage).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    fx.Set(U::Additive, 0);
    // Runs of untextured triangles between the textured quads, in back-to-front order.
    size_t next = 0;
    auto drawRun = [&](size_t from, size_t to, GLuint texture) {
        if (to <= from) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from), static_cast<GLsizei>(to - from));
        ++stats.drawCalls;
    };
    for (const FxTexturedQuad& q : effects.textured) {
        drawRun(next, q.firstVertex, whiteTexture);
        drawRun(q.firstVertex, q.firstVertex + 6, Texture(world, q.texture));
        next = q.firstVertex + 6;
    }
    drawRun(next, effects.blended.size(), whiteTexture);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);  // light adds no coverage
    fx.Set(U::Additive, 1);
    drawRun(effects.blended.size(), total, whiteTexture);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

bool GlRenderer::Impl::BloomPass(const FrameView& frame) {
    // From here on every pass draws one full-screen triangle.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(emptyVao);
    const bool post = frame.settings->PostProcessing() && !frame.cutout;
    if (!post) return false;
    const glm::ivec2 half = glm::max(frame.size / 2, glm::ivec2(1));
    bloomA.Resize(half, GL_RGBA16F, false);
    bloomB.Resize(half, GL_RGBA16F, false);
    bloomA.Bind();
    glUseProgram(bright.id);
    glBindTexture(GL_TEXTURE_2D, scene.color);
    bright.Set(U::Tex, 0);
    bright.Set(U::Texel, 1.0f / glm::vec2(frame.size));
    bright.Set(U::Threshold, BLOOM_THRESHOLD);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(blur.id);
    blur.Set(U::Tex, 0);
    const glm::vec2 texel = 1.0f / glm::vec2(half);
    for (float spread : {1.0f, 2.0f}) {
        bloomB.Bind();
        glBindTexture(GL_TEXTURE_2D, bloomA.color);
        blur.Set(U::Step, glm::vec2(texel.x * spread, 0.0f));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        bloomA.Bind();
        glBindTexture(GL_TEXTURE_2D, bloomB.color);
        blur.Set(U::Step, glm::vec2(0.0f, texel.y * spread));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    stats.drawCalls += 5;
    return true;
}

void GlRenderer::Impl::CompositePass(const FrameView& frame, bool post) {
    ldr.Resize(frame.size, GL_RGBA8, false);
    ldr.Bind();
    glUseProgram(composite.id);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, post ? bloomA.color : whiteTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.color);
    composite.Set(U::Scene, 0);
    composite.Set(U::Bloom, 1);
    composite.Set(U::Post, post ? 1 : 0);
    composite.Set(U::Cutout, frame.cutout ? 1 : 0);
    composite.Set(U::BloomStrength, BLOOM_STRENGTH);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

void GlRenderer::Impl::PresentPass(const FrameView& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.size.x, frame.size.y);
    glUseProgram(final.id);
    glBindTexture(GL_TEXTURE_2D, ldr.color);
    final.Set(U::Tex, 0);
    final.Set(U::Texel, 1.0f / glm::vec2(frame.size));
    final.Set(U::Fxaa, frame.settings->Antialiasing() ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

void GlRenderer::Impl::EndFrame() {
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);

    // A driver that rejects a call leaves a black or stale picture: say so once.
    if (const GLenum failure = glGetError(); failure != GL_NO_ERROR && !reportedGlError) {
        reportedGlError = true;
        Log::Error("renderer: OpenGL reported error " + std::to_string(failure) + " during a frame");
    }
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

// Create makes a GlRenderer only from an Impl that was not released, so this is the single Release
// for it.
GlRenderer::~GlRenderer() { impl->Release(); }

// Returns null with the reason in `error` when the context is too old or Init fails. A context
// must be current before the call.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33 and 4.6
    // is 46.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->Init(error)) {
        impl->Release();
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::Render(World& world, glm::ivec2 drawableSize) {
    // Set before Frame, which reads its post-processing and antialiasing choices from the same
    // settings.
    RenderSettingsOf(world).SetHasGpu(true);
    impl->Frame(world, drawableSize, false);
}

// Draws the world without a background and returns size.x * size.y * 4 bytes of RGBA, top row
// first, or nothing if the size is out of range or the target is incomplete. The window is not
// drawn to.
std::vector<uint8_t> GlRenderer::RenderCutout(World& world, glm::ivec2 size) {
    RenderSettingsOf(world).SetHasGpu(true);
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    // The scene target has a texture for colour and a renderbuffer for depth, so the smaller of
    // the two limits counts.
    const int largest = std::min(maxTexture, maxRenderbuffer);
    // Checked here because Frame would raise a zero side to 1, and the read below would then no
    // longer match the target.
    if (size.x <= 0 || size.y <= 0 || size.x > largest || size.y > largest) {
        Log::Error("renderer: a cut-out of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                   " is outside what the driver can draw (1 to " + std::to_string(largest) + " pixels a side)");
        return {};
    }
    impl->Frame(world, size, true);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->ldr.fbo);
    std::vector<uint8_t> pixels;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        pixels = Impl::ReadRows(size);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

// Refers to the live counters: the next Render or RenderCutout resets them, so copy them to
// compare frames.
const FrameStats& GlRenderer::Stats() const { return impl->stats; }

std::vector<uint8_t> GlRenderer::Impl::ReadRows(glm::ivec2 size) {
    std::vector<uint8_t> rows(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    // Rows without padding, to match a buffer of exactly size.x * 4 bytes a row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run bottom to top; images run top to bottom.
    std::vector<uint8_t> out(rows.size());
    const size_t stride = static_cast<size_t>(size.x) * 4;
    // For a height of 3, output rows 0, 1 and 2 come from GL's rows 2, 1 and 0.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(size.y - 1 - y) * stride, stride,
                    out.data() + static_cast<size_t>(y) * stride);
    return out;
}

// Reads the window's back buffer, so it has to come after Render and before the buffers are
// swapped; after a swap its contents are undefined.
std::vector<uint8_t> GlRenderer::ReadPixels(glm::ivec2 size) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    std::vector<uint8_t> out = Impl::ReadRows(size);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the window's alpha means nothing
    return out;
}

}  // namespace engine::render
