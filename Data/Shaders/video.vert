#version 330 core
// The screen for a video frame: one triangle over it, with each pixel's place in clip space.
out vec2 vScreen;

void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vScreen = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
