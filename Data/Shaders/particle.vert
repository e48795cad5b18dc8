#version 330 core
// A particle as a round point sprite: its world place, its size in world units and its colour.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColour;

uniform mat4 uViewProjection;
uniform float uPixelsPerUnit; // viewport height x projection's vertical scale / 2

out vec4 vColour;

void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = max(aSize * uPixelsPerUnit / max(gl_Position.w, 0.001), 1.0);
    vColour = aColour;
}
