/*
 * Supplies the GLSL text for the world's lit surfaces, its unlit quads, the interface, the
 * backdrop and the passes that put the finished picture on screen. A body has no #version line, so
 * a full source is put together in order: the prefix, then the #defines that pick a variant, then
 * the body. The lit stages also need the shared lighting functions between the defines and their
 * own text, because they call them and those functions test LIT_CHEAP themselves. Both stages of a
 * program must get the same defines, since these decide which varyings exist. Stages meet by name
 * (varyings, uniforms) and vertex buffers by fixed attribute location, so a rename or renumbering
 * must be made on both sides.
 */
#include "platform/gl/GlShaderSources.h"

namespace platform {

// GLSL wants #version ahead of everything but comments and white space, so this text has to open
// the source. It ends in a newline, so a #define can be appended directly.
std::string GlShaderSources::Prefix(bool gles) {
    // In ES a fragment shader has no default precision for float and would not compile without
    // one. Stating highp also keeps uniforms declared in both stages (uTint, uCamPos and others
    // under LIT_CHEAP) at one precision, which ES requires for linking.
    if (gles)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // Desktop GLSL 3.30 has layout(location) on vertex inputs and gl_VertexID, which the bodies
    // use, and needs no precision lines.
    return "#version 330 core\n";
}

// ---- lit surfaces: wood (outer and cut), metal, plain ----

const char* GlShaderSources::LitCommon() {
    // directLight expects unit vectors and a above 0: the cheap path's last factor is nl * (1 - k)
    // + k, which at nl = 0 is just k = a / 2. The callers' roughness floor of 0.03 gives a =
    // 0.0009 and so keeps that divisor off zero. There nl = 0 also zeroes both results, doing the
    // job of the early return. faceViewer needs unit vectors too: with dot(n, v) = -0.1 it adds
    // 0.15 v, which brings the dot to 0.05 before normalizing. The weights in fbm add up to 1, so
    // it stays within 0..1 like noise.
    return R"GLSL(
const float PI = 3.14159265;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i + vec3(0, 0, 0)), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

float fbm(vec3 p) {
    return 0.65 * noise(p) + 0.35 * noise(p * 2.37 + 7.1);
}

float pow5(float x) {
    float x2 = x * x;
    return x2 * x2 * x;
}

// A lobe around a direction: exp(k (c - 1)) is a cheap stand-in for pow(c, k) near c = 1.
float lobe(float c, float k) { return exp(k * (c - 1.0)); }

// A warm photo studio: dark floor, soft walls, a large softbox above and to the front-left.
vec3 environment(vec3 d, float rough) {
    float blur = 0.08 + rough * 0.6;
    float h = smoothstep(-blur, blur, d.y + 0.05);
    vec3 wall = mix(vec3(0.30, 0.25, 0.21), vec3(0.62, 0.56, 0.50), smoothstep(0.0, 0.9, d.y));
    vec3 c = mix(vec3(0.10, 0.075, 0.06), wall, h);
    float sb = dot(d, vec3(-0.4479, 0.647, -0.6171));
    c += vec3(2.6, 2.4, 2.1) * lobe(sb, mix(90.0, 3.0, rough)) * mix(1.0, 0.25, rough);
    float rim = dot(d, vec3(0.8835, 0.3313, 0.3313));
    c += vec3(0.6, 0.7, 0.9) * lobe(rim, mix(40.0, 2.5, rough)) * mix(0.8, 0.15, rough);
    return c;
}

// One directional light (GGX, Smith, Schlick): `diffuse` is the light the surface's colour takes in
// (to be times albedo and 1 - metal), `specular` its highlight.
void directLight(vec3 n, vec3 v, vec3 l, vec3 lc, vec3 f0, float a, out vec3 diffuse, out vec3 specular) {
#ifdef LIT_CHEAP
    // The same light without a branch and with one division in place of four (a software rasterizer
    // runs a branch for every pixel anyway, and divides slowly).
    float nl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float nv = max(dot(n, v), 1e-3);
    float nh = max(dot(n, h), 0.0);
    vec3 F = f0 + (1.0 - f0) * pow5(1.0 - max(dot(h, v), 0.0));
    float a2 = a * a;
    float dd = nh * nh * (a2 - 1.0) + 1.0;
    float k = a * 0.5;
    specular = F * lc * (a2 * nl / (4.0 * PI * dd * dd * (nv * (1.0 - k) + k) * (nl * (1.0 - k) + k)));
    diffuse = (1.0 - F) * (1.0 / PI) * lc * nl;
#else
    diffuse = vec3(0.0);
    specular = vec3(0.0);
    float nl = dot(n, l);
    if (nl <= 0.0)
        return;
    vec3 h = normalize(l + v);
    float nv = max(dot(n, v), 1e-3);
    float nh = max(dot(n, h), 0.0);
    vec3 F = f0 + (1.0 - f0) * pow5(1.0 - max(dot(h, v), 0.0));
    float a2 = a * a;
    float dd = nh * nh * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * dd * dd);
    float k = a * 0.5;
    float G = (nv / (nv * (1.0 - k) + k)) * (nl / (nl * (1.0 - k) + k));
    specular = F * (D * G / (4.0 * nv * nl + 1e-4)) * lc * nl;
    diffuse = (1.0 - F) * (1.0 / PI) * lc * nl;
#endif
}

// Along a silhouette the smooth normal, interpolated across a face seen edge-on, can lean past the
// edge away from the viewer. Turned round it would light the rim as the far side (a dark line along
// the piece's edge); laid back onto the edge, the rim is lit as the grazing surface it is.
vec3 faceViewer(vec3 n, vec3 v) {
    float facing = dot(n, v);
    if (facing < 0.05)
        n = normalize(n + v * (0.05 - facing));
    return n;
}

// How much of the studio a surface mirrors at this angle (Schlick, rough surfaces capped).
vec3 studioFresnel(vec3 f0, float rough, float nv) {
    return f0 + (max(vec3(1.0 - rough), f0) - f0) * pow5(1.0 - nv);
}
)GLSL";
}

// Lighting is done in world space, while vLocal carries the untransformed position so that wood
// grain and brush marks stay fixed to the piece as it turns. vNormal is passed on without
// normalizing; interpolation would shorten it anyway, so the fragment stage normalizes it.
const char* GlShaderSources::LitVertex() {
    // directLight writes vDiffuse as an out parameter, so the ambient must be added after that
    // call. The ambient runs from 0.45 of uAmbient on a face pointing down, through 0.725 on an
    // upright one, to the full value facing up. The albedo is left out of vDiffuse because wood
    // and metal work theirs out per pixel. With LIT_SHARP vSpecular must be zero: the fragment
    // stage adds it in either case and then computes the fill's highlight and the reflection
    // itself, so they would count twice.
    return R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vLocal;
#ifdef LIT_CHEAP
// The light that changes slowly over a surface, worked out per vertex: the fill light's diffuse part and
// the ambient, and on a rough surface (not LIT_SHARP) the fill's broad highlight and the studio's
// blurred reflection too. Only the surface's own tint, gloss and metal are known here; the wood's
// figure comes in per pixel.
uniform vec3 uTint;
uniform float uGloss;
uniform float uMetal;
uniform vec3 uCamPos;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uAmbient;
out vec3 vDiffuse;   // times the albedo, 1 - metal
out vec3 vSpecular;  // added as it is
#if LIT_KIND == 1 || LIT_KIND == 2
out float vWobble;   // the growth rings' slow waver
#endif
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorldPos = w.xyz;
    vNormal = uNormalMat * aNormal;
    vLocal = aPos;
    gl_Position = uViewProj * w;
#ifdef LIT_CHEAP
    vec3 v = normalize(uCamPos - w.xyz);
    vec3 n = faceViewer(normalize(vNormal), v);
    float metal = clamp(uMetal, 0.0, 1.0);
    float rough = clamp(1.0 - clamp(uGloss, 0.0, 1.0), 0.03, 1.0);
    vec3 f0 = mix(vec3(0.04), uTint, metal);
    vec3 fillSpecular;
    directLight(n, v, uFillDir, uFillColor, f0, rough * rough, vDiffuse, fillSpecular);
    float nv = max(dot(n, v), 0.0);
    vec3 Fr = studioFresnel(f0, rough, nv);
    vDiffuse += mix(uAmbient * 0.45, uAmbient, n.y * 0.5 + 0.5) * (1.0 - Fr);
#if LIT_KIND == 1 || LIT_KIND == 2
    vWobble = fbm(aPos * vec3(0.5, 2.2, 2.2));
#endif
#ifdef LIT_SHARP
    vSpecular = vec3(0.0);
#else
    vSpecular = fillSpecular + environment(reflect(-v, n), rough) * Fr * mix(0.55, 1.0, metal);
#endif
#endif
}
)GLSL";
}

// The surface kind first settles albedo, gloss and cavity; the lighting after that is shared by
// kinds 0 to 3, so a new kind has only those three to set. The light is summed in linear space,
// then goes through aces and toGamma, in that order: aces clamps to 0..1, the range the
// square-root polynomial is fitted to. Kind 4 skips all this because uColor is already in screen
// gamma. LIT_KIND must be defined, as GLSL does not read an unknown name in #if as 0.
const char* GlShaderSources::LitFragment() {
    // Growth rings repeat every 1/7 of a local unit from the pith. At p = (0, 1, 0) with wobble
    // 0.5, q is (0.77, 0.17), r about 0.79 and ring about 0.52: pale early wood. At r = 0.84 ring
    // is 0.88, where line reaches its full 1. Both late and line fall back to 0 before ring
    // reaches 1, so the jump in fract leaves no hard edge. The wobble shifts r by at most 0.025.
    // faceN comes from screen derivatives, whose sign is arbitrary, hence the abs before endGrain.
    return R"GLSL(
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vLocal;
#ifdef LIT_CHEAP
in vec3 vDiffuse;
in vec3 vSpecular;
#if LIT_KIND == 1 || LIT_KIND == 2
in float vWobble;
#endif
#endif
out vec4 fragColor;

// Compiled once per surface kind, LIT_KIND: 0 plain, 1 outer wood, 2 cut wood, 3 metal, 4 unlit (a
// software rasterizer runs every branch of a shader, so each kind gets only its own code). With
// LIT_CHEAP (a software rasterizer) only the key light, the surface's figure and, on a metal or glossy
// surface (LIT_SHARP), the fill's highlight and the studio's reflection are worked out per pixel; the
// rest comes from the vertices, and the gamma curve is a close polynomial in the square root.
uniform vec4 uColor;        // main colour (sRGB), the tint
uniform vec3 uTint;         // the main colour in linear light
uniform float uGloss;       // smoothness 0..1
uniform float uMetal;       // metalness 0..1
uniform vec3 uCamPos;
uniform vec3 uKeyDir;       // direction toward the key light
uniform vec3 uKeyColor;     // linear, intensity applied
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uAmbient;

vec3 aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

// Linear light to the screen's gamma, c^(1/2.2) for c in 0..1.
vec3 toGamma(vec3 c) {
#ifdef LIT_CHEAP
    // Within 1.7 of 255 levels of the power everywhere (0.27 on average), 1 at 1.
    vec3 s = sqrt(c);
    return s * (1.20082 - 0.33068 * s + 0.12986 * c);
#else
    return pow(c, vec3(1.0 / 2.2));
#endif
}

void main() {
#if LIT_KIND == 4
    // Unlit: the main colour as it is.
    fragColor = uColor;
#else
    vec3 v = normalize(uCamPos - vWorldPos);
    vec3 n = faceViewer(normalize(vNormal), v);
    vec3 albedo = uTint;
    float gloss = clamp(uGloss, 0.0, 1.0);
    float metal = clamp(uMetal, 0.0, 1.0);
    float cavity = 1.0;

#if LIT_KIND == 1 || LIT_KIND == 2
    vec3 p = vLocal;
    // The face's own direction in the piece's frame: the ends (facing along the lathe axis, local x)
    // show end grain.
    vec3 faceN = normalize(cross(dFdx(vLocal), dFdy(vLocal)));
    float endGrain = smoothstep(0.75, 0.95, abs(faceN.x));
    // Fibres run along the lathe axis (local x): fine streaks stretched along it, continuous over
    // the whole piece.
    float streak = noise(vec3(p.x * 0.9, p.y * 26.0, p.z * 26.0));
    float fine = noise(vec3(p.x * 3.0, p.y * 90.0, p.z * 90.0));
    // The log's pith lies a little off the lathe axis and a little askew, so the growth rings meet a
    // turned surface at a slant: thin lines drawn out along the axis into long flames, never blotches.
    vec2 q = p.yz - vec2(0.23, -0.17) - vec2(0.05, 0.035) * p.x;
#ifdef LIT_CHEAP
    float wobble = vWobble;
#else
    float wobble = fbm(p * vec3(0.5, 2.2, 2.2));
#endif
    float r = length(q) + (wobble - 0.5) * 0.05;
    float ring = fract(r * 7.0);
    // Early wood pale, darkening through the year to a thin late-wood line.
    float late = smoothstep(0.62, 0.9, ring) * (1.0 - smoothstep(0.9, 0.99, ring));
    float line = smoothstep(0.8, 0.88, ring) * (1.0 - smoothstep(0.9, 0.98, ring));
    // Paint: with no metal it soaks in like a stain (the figure shows through, tinted); towards metal it
    // covers the wood like a lacquer.
    vec3 paint = uTint;
#if LIT_KIND == 2
    vec3 wood = mix(vec3(0.872, 0.612, 0.300), vec3(0.62, 0.33, 0.12), late * 0.55);
    wood = mix(wood, vec3(0.40, 0.17, 0.05), line * 0.7);
    wood *= (0.93 + 0.1 * streak) * (0.96 + 0.05 * fine);
    // End grain: the cut fibres drink the light, darker and duller, with pores.
    wood *= 1.0 - endGrain * (0.22 + 0.12 * smoothstep(0.6, 0.9, fine));
    gloss *= (0.85 + 0.15 * (1.0 - late)) * (1.0 - 0.45 * endGrain);
#else
    // The blank's own weathered skin: darker, with the same rings faintly under it.
    float blotch = noise(p * vec3(0.6, 3.0, 3.0));
    vec3 wood = mix(vec3(0.20, 0.10, 0.045), vec3(0.33, 0.24, 0.15), smoothstep(0.35, 0.8, blotch) * 0.6);
    wood = mix(wood, wood * 0.7, line * 0.5);
    float crack = smoothstep(0.78, 0.9, fine);
    wood *= (0.8 + 0.3 * streak) * (1.0 - 0.35 * crack);
    wood *= 1.0 - endGrain * 0.2;
    gloss *= 0.7 + 0.3 * blotch;
    cavity = 1.0 - 0.25 * crack;
#endif
    // A stain darkens by its colour (the tint over the bare wood's own light colour); a lacquer is the
    // colour itself over the grain's relief.
    vec3 stained = wood * paint;
    vec3 lacquer = paint * (0.88 + 0.12 * (wood / max(max(wood.r, wood.g), 1e-3)).g);
    albedo = mix(stained, lacquer, smoothstep(0.0, 0.85, metal));
#elif LIT_KIND == 3
    // Brushed steel: faint streaks along the blade.
    float brush = noise(vec3(vLocal.x * 2.0, vLocal.y * 120.0, vLocal.z * 2.0));
    albedo *= 0.855 * (0.92 + 0.08 * brush);
    gloss = clamp(gloss - 0.06 * brush, 0.0, 1.0);
#endif

    float rough = clamp(1.0 - gloss, 0.03, 1.0);
    float a = rough * rough;
    vec3 f0 = mix(vec3(0.04), albedo, metal);
    vec3 kd = albedo * (1.0 - metal);

    vec3 diffuse, specular;
    directLight(n, v, uKeyDir, uKeyColor, f0, a, diffuse, specular);
    vec3 col = diffuse * kd + specular;
#ifdef LIT_CHEAP
    col += (vDiffuse * kd + vSpecular) * cavity;
#else
    directLight(n, v, uFillDir, uFillColor, f0, a, diffuse, specular);
    col += diffuse * kd + specular;
#endif
#if !defined(LIT_CHEAP) || defined(LIT_SHARP)
    float nv = max(dot(n, v), 0.0);
    vec3 Fr = studioFresnel(f0, rough, nv);
#endif
#ifdef LIT_SHARP
    // The fill's highlight (its diffuse light came from the vertices).
    directLight(n, v, uFillDir, uFillColor, f0, a, diffuse, specular);
    col += specular;
#endif
#ifndef LIT_CHEAP
    // Ambient from above and below.
    vec3 hemi = mix(uAmbient * 0.45, uAmbient, n.y * 0.5 + 0.5);
    col += hemi * kd * (1.0 - Fr) * cavity;
#endif
#if !defined(LIT_CHEAP) || defined(LIT_SHARP)
    // The studio reflected in the surface.
    col += environment(reflect(-v, n), rough) * Fr * mix(0.55, 1.0, metal) * cavity;
#endif

    col = aces(col * 1.1);
    fragColor = vec4(toGamma(col), uColor.a);
#endif
}
)GLSL";
}

// ---- unlit: particles, sprites, tiles, backgrounds ----

const char* GlShaderSources::UnlitVertex() {
    // There is no model matrix: positions must arrive in world space. With colour per vertex as
    // well, quads of different places and tints can share one draw.
    return R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)GLSL";
}

// The colour goes out with no tone curve or gamma, so vertex colours and textures are taken as
// screen colours. Alpha is not multiplied into rgb, which the blend function has to match. The
// discard also keeps pixels that would not show from writing depth.
const char* GlShaderSources::UnlitFragment() {
    // Mode 2 needs vUV to run 0..1 across the quad. At the centre d = 0 and the colour is 1.25
    // times brighter; from d = 0.5 outward it is unchanged. Alpha is full up to 0.55, half at
    // 0.775 and zero from 1, so the corners (d about 1.41) are discarded.
    return R"GLSL(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
// Compiled once per UNLIT_MODE: 0 colour, 1 texture times colour, 2 soft round particle.
void main() {
    vec4 c = vColor;
#if UNLIT_MODE == 1
    c *= texture(uTex, vUV);
#elif UNLIT_MODE == 2
    float d = length(vUV * 2.0 - 1.0);
    float core = 1.0 - smoothstep(0.55, 1.0, d);
    c.rgb *= 1.0 + 0.25 * (1.0 - smoothstep(0.0, 0.5, d));
    c.a *= core;
#endif
    if (c.a <= 0.002)
        discard;
    fragColor = c;
}
)GLSL";
}

// ---- the interface: rounded rectangles from a signed distance, images, text ----

const char* GlShaderSources::UiVertex() {
    // Pixels map to clip space by the screen size: on 800 x 600, (0, 0) becomes (-1, -1) and (400,
    // 300) the centre. aLocal travels separately so that a rotated rectangle still measures its
    // edge distance along its own axes.
    return R"GLSL(
layout(location = 0) in vec2 aPos;    // screen pixels, origin bottom-left
layout(location = 1) in vec2 aLocal;  // pixels from the rectangle's centre, unrotated
layout(location = 2) in vec2 aUV;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUV;
void main() {
    vLocal = aLocal;
    vUV = aUV;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";
}

// UI_FLAT is tested first, then UI_PLAIN, and UI_TEXTURED counts only when neither is defined.
// Those two variants do not trim, soften or discard, so their quads must cover exactly the area to
// be filled.
const char* GlShaderSources::UiFragment() {
    // roundedBox is negative inside and zero on the edge. For a half size of (50, 20) and radius 8
    // it gives -20 at the centre, 0 at (50, 0) and about 3.3 at the square corner (50, 20), which
    // is cut away. The radius is held to the shorter half side, beyond which the shape would
    // break. The floor on soft keeps the two smoothstep edges apart, as equal edges are undefined.
    // The soft edge reaches soft / 2 outside the rectangle, so the quad needs that margin; the
    // outline grows inward.
    return R"GLSL(
in vec2 vLocal;
in vec2 vUV;
out vec4 fragColor;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uSoftness;
uniform float uOutline;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform sampler2D uTex;  // sampled only when compiled with UI_TEXTURED

float roundedBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
#if defined(UI_FLAT)
    // The inside of an opaque shape, away from its edge and outline: the fill colour as it is.
    fragColor = uColor;
#elif defined(UI_PLAIN)
    // An image or a text in a plain rectangle.
    fragColor = uColor * texture(uTex, vUV);
#else
    vec4 fill = uColor;
#ifdef UI_TEXTURED
    fill *= texture(uTex, vUV);
#endif
    float soft = max(uSoftness, 0.001);
    float r = min(uRadius, min(uHalfSize.x, uHalfSize.y));
    vec4 c = fill;
    // The quad is drawn a little larger than the rectangle; the distance trims it to the (rounded)
    // rectangle with a soft edge.
    float d = roundedBox(vLocal, uHalfSize, r);
    float inside = 1.0 - smoothstep(-soft * 0.5, soft * 0.5, d);
    if (uOutline > 0.0) {
        float ring = smoothstep(-uOutline - soft * 0.5, -uOutline + soft * 0.5, d);
        c = mix(fill, uOutlineColor, ring);
    }
    c.a *= inside;
    if (c.a <= 0.002)
        discard;
    fragColor = c;
#endif
}
)GLSL";
}

// ---- a camera's studio backdrop: one full-screen triangle on the far plane ----

const char* GlShaderSources::BackdropVertex() {
    // Vertices 0, 1, 2 give p = (0, 0), (2, 0), (0, 2), a triangle reaching past the screen so
    // that its visible part is the whole viewport. Its depth is exactly 1, so over a buffer
    // cleared to 1 the depth test must accept equal values.
    return R"GLSL(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);  // on the far plane
}
)GLSL";
}

// Position comes from gl_FragCoord, so uViewport must be in pixels of the target being drawn to,
// not of the window when the world is scaled, and its width and height must not be zero.
const char* GlShaderSources::BackdropFragment() {
    // The brightening peaks at uv (0.5, 0.62) with a factor of 1.16; at the lower corners d2 is
    // about 0.81 and the factor about 0.91. The noise moves a channel by at most half of one 8-bit
    // level and depends on the pixel alone, so it does not flicker between frames.
    return R"GLSL(
in vec2 vUV;
out vec4 fragColor;
uniform vec4 uViewport;  // x, y, width, height in pixels
uniform vec3 uTop;
uniform vec3 uBottom;
void main() {
    vec2 uv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
    float t = smoothstep(0.0, 1.0, uv.y);
    vec3 c = mix(uBottom, uTop, t);
    // Brighter behind the subject, a little darker toward the corners.
    vec2 d = vec2((uv.x - 0.5) * 1.3, uv.y - 0.62);
    float d2 = dot(d, d);
    c *= 1.0 + 0.16 * exp(-d2 * 5.0) - 0.12 * d2;
    // A touch of noise keeps the slow gradient from banding (interleaved gradient noise: no sine,
    // which a software rasterizer pays dearly for).
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(c + (n - 0.5) / 255.0, 1.0);
}
)GLSL";
}

// ---- presenting the finished frame ----

const char* GlShaderSources::BlitVertex() {
    // Drawn as three vertices without attributes; a core profile still needs a vertex array object
    // bound. The triangle winds anticlockwise, so the world's culling (clockwise faces are front)
    // would drop it if left on.
    return R"GLSL(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";
}

// The world's smaller picture stretched over the frame: a rectangle of two triangles and a plain
// filtered read (a software rasterizer has a fast path for exactly that).
const char* GlShaderSources::UpscaleVertex() {
    // Needs six vertices: 0, 1, 2 are (0, 0), (1, 0), (1, 1) and 3, 4, 5 are (0, 0), (1, 1), (0,
    // 1). Both triangles wind anticlockwise, so culling matters here too.
    return R"GLSL(
out vec2 vUV;
void main() {
    int i = gl_VertexID;
    vec2 p = vec2(i == 1 || i == 2 || i == 4 ? 1.0 : 0.0, i == 2 || i == 4 || i == 5 ? 1.0 : 0.0);
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";
}

// Takes its corners from a buffer, in pixels from the bottom left, so rectangles covering just
// part of the frame can be drawn.
const char* GlShaderSources::CompositeVertex() {
    // Deriving vUV from the position keeps a partial rectangle lined up with the full picture: on
    // 800 x 600, (200, 300) reads at (0.25, 0.5) and lands at clip (-0.5, 0).
    return R"GLSL(
layout(location = 0) in vec2 aPos;
uniform vec2 uScreen;
out vec2 vUV;
void main() {
    vUV = aPos / uScreen;
    gl_Position = vec4(vUV * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";
}

// The smoothing comes from the texture's filter setting, not from this code; with nearest
// filtering the enlarged picture would show blocks.
const char* GlShaderSources::UpscaleFragment() {
    return R"GLSL(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = texture(uTex, vUV);
}
)GLSL";
}

// Alpha is forced to 1 because blended or translucent draws leave other values in the picture, and
// a window system may take those as transparency.
const char* GlShaderSources::BlitFragment() {
    return R"GLSL(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = vec4(texture(uTex, vUV).rgb, 1.0);
}
)GLSL";
}

}  // namespace platform
