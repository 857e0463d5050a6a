#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include "engine/platform/ImageFile.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGlyphs.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiShapes.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextLayout.h"

namespace engine::ui {

namespace {

ImU32 ToColor(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A sprite on the GPU. The size is in texels and serves the aspect-ratio fit; the GL name is
// deleted in Shutdown, not by a destructor, so copies of this struct are plain handles.
struct Texture {
    GLuint id = 0;
    glm::vec2 size{0.0f};
};

}  // namespace

struct UiRenderer::Impl {
    ImGuiContext* context = nullptr;
    bool backendReady = false;
    UiRendererConfig config;
    UiRendererStats stats;
    // ImGui keeps a pointer to this array instead of copying it, so the array has to stay alive
    // until the atlas is built.
    ImVector<ImWchar> ranges;
    std::vector<ImFont*> fonts;  // ascending pixel size
    // Keyed by the path relative to contentDir. An unordered_map does not move its elements on a
    // rehash, so the pointers SpriteTexture returns survive later loads, until Shutdown clears the
    // map.
    std::unordered_map<std::string, Texture> textures;
    // Paths that could not be read: remembered so that a bad sprite costs one disk access and one
    // warning, not one per frame.
    std::set<std::string> failedSprites;
    // Code points already warned about, so a text drawn each frame logs a missing glyph once.
    std::set<char32_t> reportedMissing;

    // --- per draw ---
    ImDrawList* list = nullptr;
    // Current button tint by target image. The keys are raw component pointers, so Draw rebuilds
    // the map for each frame; if two buttons share an image, the one later in draw order wins.
    std::map<const UiImage*, glm::vec4> tints;

    void BuildFonts();
    const Texture* SpriteTexture(const std::string& path);
    ImFont* FontFor(float pixels) const;
    void DrawNode(const UiNode& node);
    void DrawImage(const UiNode& node, const UiImage& image);
    void DrawText(const UiNode& node, const UiText& text);
    void FillPolygon(const shapes::Polygon& local, const UiPlacement& placement, glm::vec4 top, glm::vec4 bottom,
                     glm::vec2 min, glm::vec2 max, const Texture* texture);
    std::u32string Printable(ImFont& font, const std::string& text);
};

// Collects the wanted characters, rasterises them at each configured size and falls back to
// ImGui's own font if that fails. Works on the current ImGui context, so Init has to switch to the
// private one first.
void UiRenderer::Impl::BuildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontGlyphRangesBuilder builder;
    std::set<char32_t> codepoints = CollectContentCodepoints(config.contentDir);
    for (char32_t c : DecodeUtf8(config.extraCharacters)) codepoints.insert(c);
    // Only code points up to 0xFFFF go into the atlas; Printable applies the same limit when
    // drawing. The glyph statistic below counts the whole set, including those left out here.
    for (char32_t c : codepoints)
        if (c <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(c));
    builder.BuildRanges(&ranges);
    stats.glyphs = static_cast<int>(codepoints.size());

    std::error_code error;
    // Checked up front because ImGui asserts on a font file it cannot open. The error_code
    // overload makes a failing path give false instead of throwing.
    const bool haveFont = std::filesystem::is_regular_file(config.fontPath, error);
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    // A wide atlas whose height is not rounded up to a power of two wastes fewer texels when there
    // are many glyphs.
    io.Fonts->TexDesiredWidth = 4096;
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    if (haveFont) {
        // Sorted in a copy because FontFor takes the first font that is big enough. An empty list
        // still gives one font, of 32 pixels.
        std::vector<float> sizes = config.fontSizes;
        if (sizes.empty()) sizes.push_back(32.0f);
        std::sort(sizes.begin(), sizes.end());
        for (float size : sizes) {
            ImFontConfig font;
            font.FontNo = config.fontIndex;
            font.OversampleH = 1;
            font.OversampleV = 1;
            if (ImFont* f = io.Fonts->AddFontFromFileTTF(config.fontPath.string().c_str(), size, &font, ranges.Data))
                fonts.push_back(f);
        }
    }
    // Build runs only if at least one font was added. On failure the half-filled atlas is emptied
    // and the builder reset to ImGui's default before the built-in font is added. Either way fonts
    // ends up non-empty, which FontFor's back() relies on.
    if (fonts.empty() || !io.Fonts->Build()) {
        Log::Error("UI font: cannot use " + config.fontPath.string() + "; texts fall back to the built-in Latin font");
        io.Fonts->Clear();
        fonts.clear();
        io.Fonts->FontBuilderIO = nullptr;
        fonts.push_back(io.Fonts->AddFontDefault());
        io.Fonts->Build();
    }
    stats.atlasSize = {io.Fonts->TexWidth, io.Fonts->TexHeight};
}

// Takes the smallest font of at least 95 % of the wanted size, so a slight enlargement is accepted
// before moving up. With sizes 22, 44 and 88, a 23 pixel text needs 21.85 and uses 22, while a 24
// pixel text needs 22.8 and uses 44. Anything too big for every font stretches the largest.
ImFont* UiRenderer::Impl::FontFor(float pixels) const {
    for (ImFont* f : fonts)
        if (f->FontSize >= pixels * 0.95f) return f;
    return fonts.back();
}

const Texture* UiRenderer::Impl::SpriteTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = textures.find(path); it != textures.end()) return &it->second;
    if (failedSprites.count(path)) return nullptr;
    const std::filesystem::path file = config.contentDir / path;
    std::string error;
    const std::optional<platform::Image> image = platform::LoadImageFile(file, error);
    if (!image) {
        Log::Warning("UI sprite: " + error + "; the image is drawn as plain colour");
        failedSprites.insert(path);
        return nullptr;
    }
    const int w = image->size.x;
    const int h = image->size.y;
    const uint8_t* pixels = image->rgba.data();
    Texture t;
    t.size = {static_cast<float>(w), static_cast<float>(h)};
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return &(textures[path] = t);
}

// Fills a convex polygon given in the rect's own units: ImGui's anti-aliased convex fill,
// then its vertices are given the vertical colour blend and the sprite's texture coordinates
// from where each one lies in the rect.
void UiRenderer::Impl::FillPolygon(const shapes::Polygon& local, const UiPlacement& placement, glm::vec4 top,
                                   glm::vec4 bottom, glm::vec2 min, glm::vec2 max, const Texture* texture) {
    if (local.size() < 3) return;
    std::vector<ImVec2> points;
    points.reserve(local.size());
    for (glm::vec2 p : local) {
        const glm::vec2 s = placement.toScreen.Apply(p);
        points.push_back(ImVec2(s.x, s.y));
    }
    // ImGui wants the points clockwise on the screen (y down): a positive shoelace sum.
    float area = 0.0f;
    // The sum is twice the signed area: (0,0), (10,0), (10,10) gives 100, which is clockwise with
    // y down. The winding is tested after the transform because a mirroring scale reverses it;
    // with the wrong winding the anti-aliased fringe would grow inwards.
    for (size_t i = 0; i < points.size(); ++i) {
        const ImVec2& a = points[i];
        const ImVec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(points.begin(), points.end());
    // A shape squashed to a line or a point has nothing to fill.
    if (std::abs(area) < 1e-6f) return;

    // Without a sprite the list's font atlas texture stays in use, and the vertices keep the
    // coordinates of its white texel.
    if (texture) list->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture->id)));
    const int first = list->VtxBuffer.Size;
    // Filled in white so that each vertex's alpha holds nothing but edge coverage, 255 inside and
    // 0 on the outer fringe. The loop below multiplies that into the real colour; first marks
    // where this polygon's vertices begin.
    list->AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), IM_COL32_WHITE);
    const glm::vec2 size = glm::max(max - min, glm::vec2(1e-6f));
    // Maps each vertex back to its fraction of the rect, 0 at the bottom and 1 at the top. Fringe
    // vertices lie slightly outside, hence the clamp. At t.y = 0.25 the colour is three quarters
    // bottom and one quarter top, and the texture row is 0.75 because the sprite's first row is
    // its top.
    for (int i = first; i < list->VtxBuffer.Size; ++i) {
        ImDrawVert& v = list->VtxBuffer[i];
        const std::optional<glm::vec2> p = placement.toScreen.Invert({v.pos.x, v.pos.y});
        const glm::vec2 t = p ? glm::clamp((*p - min) / size, glm::vec2(0.0f), glm::vec2(1.0f)) : glm::vec2(0.5f);
        glm::vec4 c = bottom + (top - bottom) * t.y;
        c.a *= static_cast<float>((v.col >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
        v.col = ToColor(c);
        if (texture) v.uv = ImVec2(t.x, 1.0f - t.y);
    }
    if (texture) list->PopTextureID();
}

// Paints back to front: shadow, fill, then outline. The tint and the canvas-group alpha are
// applied before the visibility test, so a button tint that fades the image out also drops its
// shadow and outline.
void UiRenderer::Impl::DrawImage(const UiNode& node, const UiImage& image) {
    glm::vec4 color = image.color;
    if (auto it = tints.find(&image); it != tints.end()) color *= it->second;
    color.a *= node.alpha;
    if (color.a <= 0.002f) return;
    const UiPlacement& p = node.placement;
    glm::vec2 min = p.min;
    glm::vec2 max = p.max;
    const Texture* texture = SpriteTexture(image.sprite);
    // Shrinks the longer side around the centre so the whole sprite fits. A square sprite in a 200
    // by 100 rect has 2 > 1, so the width becomes 100 with 50 left free on either side. Shadow and
    // outline follow the shrunken rect too.
    if (texture && image.keepAspect && texture->size.y > 0.0f) {
        const float aspect = texture->size.x / texture->size.y;
        glm::vec2 size = max - min;
        const glm::vec2 centre = (min + max) * 0.5f;
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        min = centre - size * 0.5f;
        max = centre + size * 0.5f;
    }
    const float pixelsPerUnit = std::max(Length(p.toScreen.axisX), Length(p.toScreen.axisY));
    const glm::vec2 size = max - min;
    // A corner cannot exceed half the shorter side: in a 100 by 40 rect the radius stops at 20.
    const float radius = std::clamp(image.cornerRadius, 0.0f, 0.5f * std::min(size.x, size.y));
    // Smoothness follows the size on screen: a radius of 20 units at 1.5 pixels per unit gives 30
    // / 2.5 = 12 segments. The limits keep tiny corners round and huge ones cheap.
    const int segments = std::clamp(static_cast<int>(radius * pixelsPerUnit / 2.5f), 2, 20);

    if (image.shadowColor.a > 0.0f) {
        // A soft shadow: layers of growing rounded rects whose alphas add up towards the middle.
        constexpr int LAYERS = 6;
        glm::vec4 shade = image.shadowColor;
        // Each of the six layers carries about 0.27 of the shadow's alpha. With a shadow alpha of
        // 0.5 on an opaque image that is 0.13 per layer, which blends to about 0.58 where all six
        // overlap.
        shade.a *= node.alpha * (image.color.a) / static_cast<float>(LAYERS) * 1.6f;
        for (int i = LAYERS - 1; i >= 0; --i) {
            // Layers run from the largest to the smallest. For a softness of 12 the outermost
            // grows by 11 - 3 = 8 units and the innermost by 1 - 3 = -2, so the fade straddles the
            // shadow's edge.
            const float grow =
                image.shadowSoftness * (static_cast<float>(i) + 0.5f) / LAYERS - 0.25f * image.shadowSoftness;
            const glm::vec2 lo = min + image.shadowOffset - glm::vec2(grow);
            const glm::vec2 hi = max + image.shadowOffset + glm::vec2(grow);
            FillPolygon(shapes::RoundedRect(lo, hi, std::max(0.0f, radius + grow), segments), p, shade, shade, lo, hi,
                        nullptr);
        }
    }

    const shapes::Polygon outline = shapes::RoundedRect(min, max, radius, segments);
    const glm::vec4 bottom = color * image.bottomTint;
    const std::vector<shapes::Polygon> pieces = shapes::FillPieces(outline, min, max, image.fillKind, image.fillStart,
                                                                   image.fillsClockwise, image.fillFraction);
    // A radial fill comes in wedges; their anti-aliased edges would show as light seams where
    // they meet, so the wedges are filled hard and only their outer edge is smoothed.
    const bool wedges = pieces.size() > 1;
    const ImDrawListFlags savedFlags = list->Flags;
    if (wedges) list->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    // The full min and max are passed even for a partial fill, so a half-filled image shows half
    // of its sprite and gradient instead of squeezing them into the filled part.
    for (const shapes::Polygon& piece : pieces) FillPolygon(piece, p, color, bottom, min, max, texture);
    // The flags belong to the whole list, so they are restored for the shapes and nodes that
    // follow.
    list->Flags = savedFlags;
    if (wedges) {
        const glm::vec2 centre = (min + max) * 0.5f;
        // A polyline has a single colour, so the rim takes the middle of the vertical blend.
        const ImU32 edge = ToColor((color + bottom) * 0.5f);
        for (const shapes::Polygon& piece : pieces) {
            // The vertex nearest the centre is taken as the wedge's tip. The rim starts after it
            // and visits the others in order, for example 3, 4, 0, 1 for a tip at 2 of five, so
            // the straight sides meeting at the tip are not stroked.
            size_t at = 0;
            for (size_t i = 0; i < piece.size(); ++i)
                if (Length(piece[i] - centre) < Length(piece[at] - centre)) at = i;
            std::vector<ImVec2> rim;
            for (size_t k = 1; k < piece.size(); ++k) {
                const glm::vec2 s = p.toScreen.Apply(piece[(at + k) % piece.size()]);
                rim.push_back(ImVec2(s.x, s.y));
            }
            list->AddPolyline(rim.data(), static_cast<int>(rim.size()), edge, ImDrawFlags_None, 1.0f);
        }
    }

    if (image.outlineColor.a > 0.0f && image.outlineWidth > 0.0f) {
        // A stroke is centred on its path, so moving the path in by half the width keeps the
        // stroke inside the rect: a width of 4 runs from the edge to 4 units in. The radius
        // shrinks equally to keep the corners concentric.
        const float inset = 0.5f * image.outlineWidth;
        const shapes::Polygon ring = shapes::RoundedRect(min + glm::vec2(inset), max - glm::vec2(inset),
                                                         std::max(0.0f, radius - inset), segments);
        std::vector<ImVec2> points;
        for (glm::vec2 q : ring) {
            const glm::vec2 s = p.toScreen.Apply(q);
            points.push_back(ImVec2(s.x, s.y));
        }
        glm::vec4 line = image.outlineColor;
        line.a *= node.alpha;
        // The points are already in pixels, so the width is converted as well.
        list->AddPolyline(points.data(), static_cast<int>(points.size()), ToColor(line), ImDrawFlags_Closed,
                          image.outlineWidth * pixelsPerUnit);
    }
}

// Swaps characters the font cannot show for spaces before the text is measured, so that wrapping
// and alignment use the same characters that are drawn. Newlines and spaces pass through for
// WrapText.
std::u32string UiRenderer::Impl::Printable(ImFont& font, const std::string& text) {
    std::u32string out = DecodeUtf8(text);
    for (char32_t& c : out) {
        if (c == U'\n' || c == U' ') continue;
        // The range test comes first because the cast to ImWchar could cut a larger code point
        // down to a different character. The no-fallback look-up gives null for a missing glyph
        // instead of a substitute.
        if (c <= 0xFFFF && font.FindGlyphNoFallback(static_cast<ImWchar>(c))) continue;
        if (reportedMissing.insert(c).second)
            Log::Warning("UI font: no glyph for U+" + [&] {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(c));
                return std::string(buffer);
            }() + "; it is drawn as a space (is the text in a content file?)");
        c = U' ';
    }
    return out;
}

// Wraps and aligns in screen pixels, then emits the lines once for each pass. Glyph height follows
// the vertical scale; the rect's width follows the horizontal one.
void UiRenderer::Impl::DrawText(const UiNode& node, const UiText& text) {
    glm::vec4 color = text.color;
    color.a *= node.alpha;
    if (color.a <= 0.002f || text.text.empty()) return;
    const UiPlacement& p = node.placement;
    const float sx = Length(p.toScreen.axisX);
    const float sy = Length(p.toScreen.axisY);
    const float pixels = text.fontSize * sy;
    if (pixels < 1.0f) return;
    ImFont* font = FontFor(pixels);
    // Shrinks or stretches the atlas font to the wanted size: 24 units at a scale of 1.5 is 36
    // pixels, drawn from a 44 pixel font at about 0.82.
    const float k = pixels / font->FontSize;
    const std::u32string chars = Printable(*font, text.text);
    auto advance = [&](char32_t c) { return font->GetCharAdvance(static_cast<ImWchar>(c)) * k; };
    const float width = (p.max.x - p.min.x) * sx;
    // Half a pixel of slack stops rounding from breaking a line that just fits. Without wrapping
    // the width is infinite, so no line is too long.
    const std::vector<std::u32string> lines =
        WrapText(chars, text.wrap ? width + 0.5f : std::numeric_limits<float>::infinity(), advance);

    // Lay the lines out unrotated around the rect's origin on the screen, then turn the
    // vertices with the rect (texts rotate with their buttons during press animations).
    const glm::vec2 o = p.toScreen.origin;
    const float left = o.x + p.min.x * sx;
    const float right = o.x + p.max.x * sx;
    // The rect has y up and the screen y down, so max.y gives the top: with the origin at 300,
    // max.y at 50 and a scale of 2, the top is at 200.
    const float top = o.y - p.max.y * sy;
    const float bottom = o.y - p.min.y * sy;
    const float lineHeight = pixels * text.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The alignment value counts row by row through three columns: 5 is row 1, column 2, which is
    // middle right. Reordering the enum would break this.
    const int align = static_cast<int>(text.alignment);
    const int column = align % 3;
    const int row = align / 3;
    // A block taller than its rect spills evenly past both edges when centred, and past the top
    // when aligned to the bottom.
    float y = row == 0 ? top : row == 1 ? 0.5f * (top + bottom) - 0.5f * blockHeight : bottom - blockHeight;
    // The font's em box sits a little high in its line; nudge to look centred.
    y += pixels * 0.02f;

    const glm::vec2 axis = p.toScreen.axisX / std::max(sx, 1e-6f);
    // The sign test catches a half turn, where axis.y is near zero although the text is upside
    // down.
    const bool rotated = std::abs(axis.y) > 1e-4f || axis.x < 0.0f;
    // RenderText skips glyphs outside this rectangle while they are still unrotated, which could
    // drop some that end up visible. Rotated text therefore passes a huge one and relies on the
    // clip rectangle DrawNode pushed.
    const ImVec4 clip =
        rotated ? ImVec4(-1e9f, -1e9f, 1e9f, 1e9f) : ImVec4(node.clip.x, node.clip.y, node.clip.z, node.clip.w);
    const int first = list->VtxBuffer.Size;

    struct Pass {
        glm::vec2 offset;
        glm::vec4 color;
    };
    std::vector<Pass> passes;
    // The offset has y up like the canvas, so its y is negated for the screen. The alpha is
    // multiplied by the text's, so shadow and outline fade together with the face.
    if (text.shadowColor.a > 0.0f)
        passes.push_back(
            {{text.shadowOffset.x * sx, -text.shadowOffset.y * sy}, text.shadowColor * glm::vec4(1, 1, 1, color.a)});
    if (text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f) {
        const float r = text.outlineWidth * sy;
        // The outline is made of copies around a circle, more of them when it is wide so that no
        // gaps show: 8 at a radius of 2 and 16 at a radius of 4 both lie about 1.5 pixels apart.
        const int steps = r > 2.5f ? 16 : 8;
        for (int i = 0; i < steps; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
            passes.push_back({{r * std::cos(a), r * std::sin(a)}, text.outlineColor * glm::vec4(1, 1, 1, color.a)});
        }
    }
    // The face goes last so that it covers its shadow and outline.
    passes.push_back({{0.0f, 0.0f}, color});

    std::vector<std::string> utf8;
    std::vector<float> xs;
    // Each line is aligned by its own width, once for all passes.
    for (const std::u32string& line : lines) {
        float w = 0.0f;
        for (char32_t c : line) w += advance(c);
        xs.push_back(column == 0 ? left : column == 1 ? 0.5f * (left + right - w) : right - w);
        utf8.push_back(EncodeUtf8(line));
    }
    // Passes are the outer loop so that the outline of one line cannot cover the face of the line
    // above.
    for (const Pass& pass : passes) {
        const ImU32 col = ToColor(pass.color);
        for (size_t i = 0; i < lines.size(); ++i) {
            // Extra line spacing is split above and below the glyphs: 20 pixel text with a spacing
            // of 1.5 has 30 pixel lines and starts 5 pixels down.
            const ImVec2 at(xs[i] + pass.offset.x,
                            y + lineHeight * static_cast<float>(i) + pass.offset.y + 0.5f * (lineHeight - pixels));
            font->RenderText(list, pixels, at, col, clip, utf8[i].data(), utf8[i].data() + utf8[i].size());
        }
    }
    if (rotated) {
        for (int i = first; i < list->VtxBuffer.Size; ++i) {
            ImDrawVert& v = list->VtxBuffer[i];
            const glm::vec2 d{v.pos.x - o.x, v.pos.y - o.y};
            // Screen y points down, so the canvas's counter-clockwise turn is (axis.x, axis.y)
            // applied with y flipped.
            const glm::vec2 r{d.x * axis.x + d.y * axis.y, -d.x * axis.y + d.y * axis.x};
            v.pos = ImVec2(o.x + r.x, o.y + r.y);
        }
    }
}

// Skips nodes wholly outside their clip or faded out, then draws the enabled images and texts in
// component order, so on one entity a later component covers an earlier one.
void UiRenderer::Impl::DrawNode(const UiNode& node) {
    const glm::vec4 bounds = node.placement.ScreenBounds();
    if (bounds.z < node.clip.x || bounds.x > node.clip.z || bounds.w < node.clip.y || bounds.y > node.clip.w) return;
    if (node.alpha <= 0.002f) return;
    // False replaces the current clip rectangle instead of intersecting with it, so node.clip has
    // to include the limits of the node's ancestors already.
    list->PushClipRect(ImVec2(node.clip.x, node.clip.y), ImVec2(node.clip.z, node.clip.w), false);
    for (const auto& component : node.entity->Components()) {
        if (!component->IsEnabled() || component->IsDestroyed()) continue;
        if (const auto* image = dynamic_cast<const UiImage*>(component.get()))
            DrawImage(node, *image);
        else if (const auto* text = dynamic_cast<const UiText*>(component.get()))
            DrawText(node, *text);
    }
    list->PopClipRect();
}

UiRenderer::UiRenderer() : impl(std::make_unique<Impl>()) {}

// If the renderer is still initialised, the GL context must be current here too.
UiRenderer::~UiRenderer() { Shutdown(); }

// Releases any earlier context first. When the back end fails, the new context is kept: Draw then
// does nothing, and Shutdown frees it.
bool UiRenderer::Init(const UiRendererConfig& config) {
    Shutdown();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    impl->config = config;
    impl->context = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so the switch has to be explicit.
    ImGui::SetCurrentContext(impl->context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    impl->BuildFonts();
    impl->backendReady = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!impl->backendReady) Log::Error("UI: the OpenGL 3 drawing back end did not start");
    Log::Info("UI font atlas: " + std::to_string(impl->stats.glyphs) + " characters at " +
              std::to_string(impl->fonts.size()) + " sizes, " + std::to_string(impl->stats.atlasSize.x) + "x" +
              std::to_string(impl->stats.atlasSize.y) + " texels");
    ImGui::SetCurrentContext(previous ? previous : impl->context);
    return impl->backendReady;
}

void UiRenderer::Draw(World& world, glm::ivec2 drawableSize) {
    if (!impl->context || !impl->backendReady || drawableSize.x <= 0 || drawableSize.y <= 0) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(impl->context);
    ImGuiIO& io = ImGui::GetIO();
    // Layout and vertices are already in drawable pixels, so the framebuffer scale stays at one.
    io.DisplaySize = ImVec2(static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui asserts on a time step that is not positive, which a frame with zero elapsed time
    // would otherwise give.
    io.DeltaTime = std::max(1e-4f, world.time.realDeltaTime);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    impl->list = ImGui::GetBackgroundDrawList();

    // The frame's layout when the world has a UI event system (it laid the canvases out in its
    // step), else one made here.
    std::optional<UiLayout> own;
    // The reference points either into the event system or into own, which is declared outside so
    // that it lives until the drawing is done.
    const UiEventSystem* events = world.GetSystem<UiEventSystem>();
    const UiLayout& layout = events ? events->FrameLayout(glm::vec2(drawableSize))
                                    : own.emplace(UiLayout::Build(world, glm::vec2(drawableSize)));
    // Filled completely before the first node is drawn, because a button's target image may come
    // earlier in the tree than the button itself.
    impl->tints.clear();
    for (const UiNode& node : layout.Nodes())
        for (const UiButton* button : node.entity->GetComponents<UiButton>())
            if (const UiImage* target = button->TargetImage()) impl->tints[target] = button->CurrentTint();
    for (const UiNode& node : layout.Nodes()) impl->DrawNode(node);
    impl->stats.vertices = impl->list->VtxBuffer.Size;
    impl->stats.nodes = static_cast<int>(layout.Nodes().size());

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The list belongs to the ImGui frame that has just ended, so the pointer is dropped.
    impl->list = nullptr;
    ImGui::SetCurrentContext(previous && previous != impl->context ? previous : impl->context);
}

// Returns at once without a context, which makes repeated calls harmless. The back end shuts down
// before its context is destroyed because it keeps its data there, and the font pointers are
// cleared because the context's atlas owned the fonts.
void UiRenderer::Shutdown() {
    if (!impl->context) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(impl->context);
    for (auto& [path, texture] : impl->textures) glDeleteTextures(1, &texture.id);
    impl->textures.clear();
    impl->failedSprites.clear();
    if (impl->backendReady) ImGui_ImplOpenGL3_Shutdown();
    impl->backendReady = false;
    ImGui::DestroyContext(impl->context);
    impl->fonts.clear();
    // If the private context was the current one, null is set instead, so that ImGui is not left
    // pointing at a destroyed context.
    ImGui::SetCurrentContext(previous != impl->context ? previous : nullptr);
    impl->context = nullptr;
}

const UiRendererStats& UiRenderer::Stats() const { return impl->stats; }

}  // namespace engine::ui
