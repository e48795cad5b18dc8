#version 330 core
// A picture on the screen (drawn text, sprites): one quad in device pixels.
uniform vec4 uRect; // x, y, width, height
uniform mat4 uTransform;
out vec2 vUv;

void main() {
    vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1);
    vUv = corner;
    gl_Position = uTransform * vec4(uRect.xy + corner * uRect.zw, 0.0, 1.0);
}
