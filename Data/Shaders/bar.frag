#version 330 core
// A unit's bar: the first texture pair spans its frame (u 0..1, v 0.859375..1), the second slides a
// half-width window over the fill, which is full where it reads below 0.5. With a texture the frame is
// its texels at the first pair, over its fill strip at the second times the vertex colour.
in vec4 vColour;
in vec2 vUv0;
in vec2 vUv1;
out vec4 oColour;
uniform sampler2D uTexture;
uniform int uTextured;

const float kFrameTop = 0.859375;
const vec4 kFrame = vec4(0.06, 0.07, 0.08, 0.9);
const vec4 kEmpty = vec4(0.16, 0.17, 0.19, 0.7);

void main() {
    if (uTextured != 0) {
        vec4 frame = texture(uTexture, vUv0);
        vec4 fill = texture(uTexture, vUv1) * vec4(vColour.rgb, 1.0);
        oColour = vec4(mix(fill.rgb, frame.rgb, frame.a), max(frame.a, fill.a) * vColour.a);
        if (oColour.a <= 0.0)
            discard;
        return;
    }
    float across = vUv0.x;
    float up = (vUv0.y - kFrameTop) / (1.0 - kFrameTop);
    if (across < 0.03 || across > 0.97 || up < 0.15 || up > 0.85)
        oColour = kFrame;
    else
        oColour = vUv1.x < 0.5 ? vec4(vColour.rgb, 1.0) : kEmpty;
}
