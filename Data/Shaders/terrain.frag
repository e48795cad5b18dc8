#version 330 core
in vec3 vWorld;
in vec3 vTexture;
in vec4 vShadow;
out vec4 oColour;
uniform sampler2DArray uGround;
uniform int uBump; // the ground's relief, read from its texture's brightness; a program built WITHOUT_BUMP
                   // draws what 0 draws

const float kReliefStrength = 3.0;

float Height(vec2 at) {
    return dot(texture(uGround, vec3(at, vTexture.z)).rgb, vec3(0.299, 0.587, 0.114));
}

// Brighter texels stand higher: the slope of their brightness tilts the ground's normal.
vec3 GroundNormal() {
#ifdef WITHOUT_BUMP
    return vec3(0.0, 1.0, 0.0);
#else
    if (uBump == 0)
        return vec3(0.0, 1.0, 0.0);
    vec2 step = 1.0 / vec2(textureSize(uGround, 0).xy);
    float dx = Height(vTexture.xy + vec2(step.x, 0.0)) - Height(vTexture.xy - vec2(step.x, 0.0));
    float dz = Height(vTexture.xy + vec2(0.0, step.y)) - Height(vTexture.xy - vec2(0.0, step.y));
    return normalize(vec3(-dx * kReliefStrength, 1.0, -dz * kReliefStrength));
#endif
}

#include "lighting.glsl"

void main() {
    vec3 albedo = texture(uGround, vTexture).rgb;
    oColour = vec4(Light(albedo, GroundNormal(), vShadow, vWorld), 1.0);
}
