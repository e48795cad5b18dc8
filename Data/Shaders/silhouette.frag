#version 330 core
// Own units behind a building: a flat half-transparent shape in the side's colour.
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec4 vShadow;
out vec4 oColour;
uniform vec4 uSilhouette;

void main() {
    oColour = uSilhouette;
}
