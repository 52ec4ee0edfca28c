#pragma once

// Internal to the gfx back-end: the GLSL the Device compiles, after GlslPrelude()'s version
// line, so it must stay within what GLSL 3.30 and GLSL ES 3.00 share. All meshes share the
// attribute slots aPosition = 0, aNormal = 1, aUv = 2 (bound in BuildGlProgram).

namespace lancers::render_backend {

constexpr const char* kLitVertex = R"(in vec3 aPosition;
in vec3 aNormal;
uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vEyePosition;
void main() {
  vec4 eye = uModelView * vec4(aPosition, 1.0);
  vEyePosition = eye.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uProjection * eye;
}
)";

// Culling is off (mirrored models flip winding), so a face may be seen from behind; its
// normal is turned towards the viewer using the screen-space face normal, which does not
// depend on winding.
constexpr const char* kLitFragment = R"(in vec3 vNormal;
in vec3 vEyePosition;
uniform vec4 uColour;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
out vec4 fragColour;
void main() {
  vec3 n = normalize(vNormal);
  vec3 facing = cross(dFdx(vEyePosition), dFdy(vEyePosition));
  if (dot(n, facing) < 0.0) n = -n;
  float diffuse = max(dot(n, uToLight), 0.0);
  fragColour = vec4(uColour.rgb * (uAmbient + uLightColour * diffuse), 1.0);
}
)";

constexpr const char* kUnlitVertex = R"(in vec3 aPosition;
in vec2 aUv;
uniform mat4 uMvp;
out vec2 vQuad;
void main() {
  vQuad = aUv;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Textures hold premultiplied alpha, so filtering never bleeds dark fringes in from
// transparent texels. uSlice gives the nine-slice borders (left, bottom, right, top) as shares
// of the quad, uSliceUv as shares of the uv rect; all zero maps the quad straight onto it.
// The gradient is taken from the unsliced quad times each band's own stretch, so mip levels
// do not jump where the bands meet.
constexpr const char* kUnlitFragment = R"(in vec2 vQuad;
uniform sampler2D uTexture;
uniform vec4 uColour;
uniform vec4 uUvRect;
uniform vec4 uSlice;
uniform vec4 uSliceUv;
out vec4 fragColour;
float Slice(float t, float lo, float hi, float uvLo, float uvHi, out float stretch) {
  if (lo > 0.0 && t < lo) {
    stretch = uvLo / lo;
    return t * stretch;
  }
  if (hi > 0.0 && t > 1.0 - hi) {
    stretch = uvHi / hi;
    return 1.0 - (1.0 - t) * stretch;
  }
  stretch = (1.0 - uvLo - uvHi) / max(1.0 - lo - hi, 1e-6);
  return uvLo + (t - lo) * stretch;
}
void main() {
  vec2 stretch;
  vec2 s = vec2(Slice(vQuad.x, uSlice.x, uSlice.z, uSliceUv.x, uSliceUv.z, stretch.x),
                Slice(vQuad.y, uSlice.y, uSlice.w, uSliceUv.y, uSliceUv.w, stretch.y));
  vec2 span = uUvRect.zw - uUvRect.xy;
  vec2 uv = uUvRect.xy + s * span;
  vec4 texel = textureGrad(uTexture, uv, dFdx(vQuad) * stretch * span,
                           dFdy(vQuad) * stretch * span);
  fragColour = texel * vec4(uColour.rgb * uColour.a, uColour.a);
}
)";

}  // namespace lancers::render_backend
