#version 330 core
// A unit's bar: the first texture pair spans its frame (u 0..1, v 0.859375..1), the second slides a
// half-width window over the fill, which is full where it reads below 0.5.
in vec4 vColour;
in vec2 vUv0;
in vec2 vUv1;
out vec4 oColour;

const float kFrameTop = 0.859375;
const vec4 kFrame = vec4(0.06, 0.07, 0.08, 0.9);
const vec4 kEmpty = vec4(0.16, 0.17, 0.19, 0.7);

void main() {
    float across = vUv0.x;
    float up = (vUv0.y - kFrameTop) / (1.0 - kFrameTop);
    if (across < 0.03 || across > 0.97 || up < 0.15 || up > 0.85)
        oColour = kFrame;
    else
        oColour = vUv1.x < 0.5 ? vec4(vColour.rgb, 1.0) : kEmpty;
}
