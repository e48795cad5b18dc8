#version 330 core
in vec4 vColour;
out vec4 fColour;

void main() {
    // Soft at the rim of the disc.
    float d = length(gl_PointCoord - vec2(0.5)) * 2.0;
    if (d > 1.0)
        discard;
    fColour = vec4(vColour.rgb, vColour.a * (1.0 - d * d));
}
