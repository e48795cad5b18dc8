#version 330 core
// A screen picture from a texture sheet: its texels at the first texture pair times the vertex colour.
in vec4 vColour;
in vec2 vUv0;
in vec2 vUv1;
out vec4 oColour;
uniform sampler2D uTexture;
uniform int uTextured;

void main() {
    oColour = (uTextured != 0 ? texture(uTexture, vUv0) : vec4(1.0)) * vColour;
    if (oColour.a <= 0.0)
        discard;
}
