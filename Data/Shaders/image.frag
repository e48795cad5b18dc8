#version 330 core
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uImage;

void main() {
    oColour = texture(uImage, vUv);
}
