#version 330 core
in vec3 vWorld;
in vec3 vTexture;
in vec4 vShadow;
out vec4 oColour;
uniform sampler2DArray uGround;

#include "lighting.glsl"

void main() {
    vec3 albedo = texture(uGround, vTexture).rgb;
    oColour = vec4(Light(albedo, vec3(0.0, 1.0, 0.0), vShadow, vWorld), 1.0);
}
