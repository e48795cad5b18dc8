#version 330 core
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uImage;
uniform vec4 uTint; // multiplies the texels

void main() {
    oColour = texture(uImage, vUv) * uTint;
}
