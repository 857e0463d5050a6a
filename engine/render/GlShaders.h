/*
 * These GLSL strings take a frame from scene geometry to display colours. The mesh, sky and effect
 * shaders write linear colour, the bright-pass and blur shaders turn that into a bloom image, the
 * composite shader tone-maps and gamma-encodes, and the last shader smooths edges on the encoded
 * result. Some fragment sources have no version line and call helpers kept in a shared block, so
 * the text compiled must be a version line, then that block, then the shader. Uniform names and
 * attribute locations are the contract with the C++ side: a rename here must be made there too.
 */
#pragma once

// GLSL sources of the renderer (GL 3.3 core). Private to engine/render.
namespace engine::render::shaders {

// The matrix attribute takes locations 2 to 5, one per column, so no other attribute may use them.
// The normal is divided by the squared scale and then multiplied by the matrix, which leaves it
// divided by the scale once: with scale (2, 1, 1) a normal along (1, 1, 0) becomes (0.5, 1, 0)
// before normalizing. This holds only while the columns are perpendicular, so a sheared matrix
// would tilt the lighting. The 1e-8 floor prevents a division by zero when an axis is scaled to
// nothing.
inline constexpr const char* MESH_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    // Inverse-transpose of rotation * scale without an inverse: divide by the squared scales.
    mat3 m = mat3(aModel);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));
    vWorld = world.xyz;
    vNormal = n;
    // Normal offset: sample the shadow map a little off the surface to avoid acne.
    vLight = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Has no version line of its own and must come before the shaders that use it. ToLinear clamps
// first because pow is undefined for a negative base, and its 2.2 is undone by the 1/2.2 in the
// composite shader, so change both together. Fog rises linearly with distance from the camera:
// with start 50 and end 150, a point 100 metres away gets 0.5. If end is not beyond start, the
// 1e-3 floor turns the ramp into an almost hard edge at start.
inline constexpr const char* COMMON_FS = R"(
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
uniform vec3 uCamPos;
uniform vec3 uFogColor;  // linear
uniform vec2 uFog;       // start, end (metres)
float FogAmount(vec3 world) {
    float d = length(world - uCamPos);
    return clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
}
)";

// uLightDir must arrive with unit length, since nothing here normalizes it. Points outside the
// shadow map count as lit, so the map's border casts no false shadow. The shadow lookup is skipped
// when ndl is 0 because both terms that use its result are multiplied by ndl anyway. Roughness
// drives the highlight's size and strength together: 0.6 gives an exponent of 96 - 90 * 0.6 = 42
// and a strength of 0.4 * 0.6 = 0.24. Emission is added after lighting, so shadow leaves it alone,
// but before fog, so distance still hides it.
inline constexpr const char* MESH_FS = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uRoughness;
uniform vec3 uLightDir;    // direction the light travels
uniform vec3 uLightColor;  // linear, times intensity
uniform int uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowBias;  // depth offset of the comparison, in shadow-map depth units
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
out vec4 oColor;

float Shadow() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // 4x4 taps of the hardware 2x2 comparison: a soft 5-texel penumbra.
    float sum = 0.0;
    for (float y = -1.5; y <= 1.5; y += 1.0)
        for (float x = -1.5; x <= 1.5; x += 1.0)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - uShadowBias));
    return sum / 16.0;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 L = -uLightDir;
    vec3 V = normalize(uCamPos - vWorld);
    float ndl = max(dot(n, L), 0.0);
    float lit = (uShadowOn == 1 && ndl > 0.0) ? Shadow() : 1.0;
    vec3 albedo = ToLinear(uColor.rgb);
    vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    vec3 H = normalize(L + V);
    float shininess = mix(96.0, 6.0, clamp(uRoughness, 0.0, 1.0));
    float specular = pow(max(dot(n, H), 0.0), shininess) * (1.0 - uRoughness) * 0.6 * ndl;
    float rim = pow(1.0 - max(dot(n, V), 0.0), 3.0) * 0.25;
    vec3 color = albedo * (ambient + uLightColor * ndl * lit) + uLightColor * specular * lit + albedo * ambient * rim;
    color += ToLinear(uEmission);
    color = mix(color, uFogColor, FogAmount(vWorld));
    oColor = vec4(color, 1.0);
}
)";

// Position and matrix use the same locations as in MESH_VS, so one vertex layout can serve both
// passes. uLightViewProj must also hold the same matrix in both, or the mesh shader would compare
// depths from different projections.
inline constexpr const char* SHADOW_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

// Empty because the pass needs only depth, which the pipeline writes without any colour output.
inline constexpr const char* SHADOW_FS = R"(#version 330 core
void main() {}
)";

// A triangle covering the screen, drawn without any vertex buffer.
inline constexpr const char* FULLSCREEN_VS = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Each pixel is projected back to the far plane and the camera position subtracted to get the view
// ray, so uInvViewProj and uCamPos must belong to the same camera. Splitting on the sign of t
// keeps the base of pow from going negative, and both halves meet at the horizon colour when t is
// 0. The sun is a tight disc plus a wide glow: 5 degrees off centre the disc term has fallen from
// 6 to about 0.19, while the glow has barely dropped from 0.18.
inline constexpr const char* SKY_FS = R"(
in vec2 vUv;
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;  // linear
out vec4 oColor;
void main() {
    vec4 far = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    float t = dir.y;
    vec3 color = t > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(t, 0.6)) : mix(uSkyHorizon, uSkyBottom, pow(-t, 0.4));
    float sun = max(dot(dir, uSunDir), 0.0);
    color += uSunColor * (pow(sun, 900.0) * 6.0 + pow(sun, 12.0) * 0.18);
    oColor = vec4(color, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix. The third component of
// aUvShape is a shape code, not a coordinate, and must be equal at all three corners of a triangle
// to survive interpolation.
inline constexpr const char* FX_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aUvShape;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vUvShape;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUvShape = aUvShape;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Adding 0.5 before the cast rounds the interpolated shape code, so 1.9999 still selects 2. Codes
// other than 1 and 2 draw the plain vertex colour. Additive effects fade to black in fog, since
// adding the fog colour would brighten what lies behind them, and their alpha is already
// multiplied into the colour. The other branch leaves colour unmultiplied, so the blend state has
// to apply alpha.
inline constexpr const char* FX_FS = R"(
in vec3 vUvShape;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uAdditive;
out vec4 oColor;
void main() {
    vec4 c = vec4(ToLinear(vColor.rgb), vColor.a);
    int shape = int(vUvShape.z + 0.5);
    if (shape == 1) {
        float r = length(vUvShape.xy * 2.0 - 1.0);
        c.a *= smoothstep(1.0, 0.2, r);
    } else if (shape == 2) {
        vec4 t = texture(uTexture, vUvShape.xy);
        c *= vec4(ToLinear(t.rgb), t.a);
    }
    float fog = FogAmount(vWorld);
    if (uAdditive == 1) {
        oColor = vec4(c.rgb * c.a * (1.0 - fog), 1.0);
    } else {
        oColor = vec4(mix(c.rgb, uFogColor, fog), c.a);
    }
}
)";

// Half-size bright parts of the image, softly thresholded, for bloom.
inline constexpr const char* BRIGHT_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;  // of the source
uniform float uThreshold;
out vec4 oColor;
void main() {
    vec3 c = 0.25 * (texture(uTex, vUv + uTexel * vec2(-0.5, -0.5)).rgb + texture(uTex, vUv + uTexel * vec2(0.5, -0.5)).rgb +
                     texture(uTex, vUv + uTexel * vec2(-0.5, 0.5)).rgb + texture(uTex, vUv + uTexel * vec2(0.5, 0.5)).rgb);
    float b = max(c.r, max(c.g, c.b));
    float knee = uThreshold * 0.5;
    float soft = clamp(b - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float w = max(soft, b - uThreshold) / max(b, 1e-4);
    oColor = vec4(c * w, 1.0);
}
)";

// Blurs along one axis per pass, so a round blur takes two passes with perpendicular uStep values.
// uTex needs linear filtering: the offset 1.3846 lies between texels 1 and 2 and mixes them about
// 0.615 to 0.385 in one fetch. The weights add up to 1 (0.227 + 2 * 0.316 + 2 * 0.070), which
// keeps overall brightness unchanged.
inline constexpr const char* BLUR_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uStep;  // texel times direction
out vec4 oColor;
void main() {
    // 9-tap Gaussian folded into 5 bilinear fetches.
    vec3 c = texture(uTex, vUv).rgb * 0.2270270270;
    c += texture(uTex, vUv + uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uTex, vUv - uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uTex, vUv + uStep * 3.2307692308).rgb * 0.0702702703;
    c += texture(uTex, vUv - uStep * 3.2307692308).rgb * 0.0702702703;
    oColor = vec4(c, 1.0);
}
)";

// HDR scene to display colours: bloom, filmic tone curve, grading, vignette, gamma.
inline constexpr const char* COMPOSITE_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform int uPost;
uniform int uCutout;
uniform float uBloomStrength;
out vec4 oColor;
vec3 Aces(vec3 x) {
    // Narkowicz's fit of the ACES filmic curve.
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
    vec4 scene = texture(uScene, vUv);
    vec3 hdr = scene.rgb;
    // A cut-out's colour is premultiplied by its coverage: tone-map the surface's own colour,
    // then premultiply again, so partly covered pixels keep their hue.
    float alpha = uCutout == 1 ? clamp(scene.a, 0.0, 1.0) : 1.0;
    if (uCutout == 1 && alpha > 0.0) hdr /= alpha;
    if (uPost == 1) hdr += texture(uBloom, vUv).rgb * uBloomStrength;
    vec3 c = Aces(hdr * 1.1);
    c = pow(c, vec3(1.0 / 2.2));
    if (uPost == 1) {
        float luma = dot(c, vec3(0.299, 0.587, 0.114));
        c = mix(vec3(luma), c, 1.12);                       // a little more saturation
        c = (c - 0.5) * 1.06 + 0.5;                          // and contrast
        c *= vec3(1.02, 1.0, 0.97);                          // warm highlights
        vec2 d = vUv - 0.5;
        c *= mix(1.0, 0.72, smoothstep(0.25, 0.85, dot(d, d) * 2.0));  // vignette
    }
    oColor = vec4(clamp(c, 0.0, 1.0) * alpha, alpha);
}
)";

// Fast approximate antialiasing on display colours (Lottes' FXAA, the compact PC variant).
inline constexpr const char* FINAL_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform int uFxaa;
out vec4 oColor;
void main() {
    vec3 rgbM = texture(uTex, vUv).rgb;
    if (uFxaa == 0) { oColor = vec4(rgbM, 1.0); return; }
    const vec3 LUMA = vec3(0.299, 0.587, 0.114);
    vec3 rgbNW = texture(uTex, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
    vec3 rgbNE = texture(uTex, vUv + vec2(1.0, -1.0) * uTexel).rgb;
    vec3 rgbSW = texture(uTex, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
    vec3 rgbSE = texture(uTex, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    float lNW = dot(rgbNW, LUMA), lNE = dot(rgbNE, LUMA), lSW = dot(rgbSW, LUMA), lSE = dot(rgbSE, LUMA);
    float lM = dot(rgbM, LUMA);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uTex, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uTex, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uTex, vUv - dir * 0.5).rgb + texture(uTex, vUv + dir * 0.5).rgb);
    float lB = dot(b, LUMA);
    oColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

}  // namespace engine::render::shaders
