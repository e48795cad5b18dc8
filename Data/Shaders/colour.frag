#version 330 core
// One colour over the pixels that the material's stencil test lets through.
in vec2 vUv;
out vec4 oColour;
uniform vec4 uColour;

void main() {
    oColour = uColour;
}
