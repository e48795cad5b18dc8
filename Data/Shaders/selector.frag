#version 330 core
// A marker mesh in one colour, shaded by a light from above so that its shape reads.
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec4 vShadow;
out vec4 oColour;
uniform vec4 uColour;

const vec3 kFromAbove = normalize(vec3(-0.3, 1.0, -0.2));
const float kAmbient = 0.55;

void main() {
    float light = kAmbient + (1.0 - kAmbient) * abs(dot(normalize(vNormal), kFromAbove));
    oColour = vec4(uColour.rgb * light, uColour.a);
}
