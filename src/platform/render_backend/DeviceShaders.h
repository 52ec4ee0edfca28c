#pragma once

// Internal to the gfx back-end: the GLSL the Device compiles. All meshes share the attribute
// slots aPosition = 0, aNormal = 1, aUv = 2 (bound in BuildGlProgram).

namespace lancers::render_backend {

constexpr const char* kLitVertex = R"(#version 330 core
in vec3 aPosition;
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
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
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

constexpr const char* kUnlitVertex = R"(#version 330 core
in vec3 aPosition;
in vec2 aUv;
uniform mat4 uMvp;
uniform vec4 uUvRect;
out vec2 vUv;
void main() {
  vUv = mix(uUvRect.xy, uUvRect.zw, aUv);
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Textures hold premultiplied alpha, so filtering never bleeds dark fringes in from
// transparent texels.
constexpr const char* kUnlitFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColour;
out vec4 fragColour;
void main() {
  fragColour = texture(uTexture, vUv) * vec4(uColour.rgb * uColour.a, uColour.a);
}
)";

}  // namespace lancers::render_backend
