#version 330 core
// A ring on the ground in the vertex colour: the quad's first texture pair spans u 0..1, v 0..0.5. With
// a texture the ring is its texels there, times the vertex colour.
in vec4 vColour;
in vec2 vUv0;
in vec2 vUv1;
out vec4 oColour;
uniform sampler2D uTexture;
uniform int uTextured;

const float kInner = 0.74; // of the quad's half size
const float kEdge = 0.05;  // soft rim

void main() {
    if (uTextured != 0) {
        oColour = texture(uTexture, vUv0) * vColour;
        if (oColour.a <= 0.0)
            discard;
        return;
    }
    float r = length(vec2(vUv0.x * 2.0 - 1.0, vUv0.y * 4.0 - 1.0));
    float ring = smoothstep(kInner, kInner + kEdge, r) * (1.0 - smoothstep(1.0 - kEdge, 1.0, r));
    if (ring <= 0.0)
        discard;
    oColour = vec4(vColour.rgb, vColour.a * ring);
}
