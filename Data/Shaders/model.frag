#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec4 vShadow;
out vec4 oColour;

#include "lighting.glsl"

void main() {
    oColour = vec4(Light(vColour.rgb, vNormal, vShadow, vWorld), vColour.a);
}
