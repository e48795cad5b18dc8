#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aTexture; // u, v in tiles, and the ground layer
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vTexture;
out vec4 vShadow;

void main() {
    vWorld = aPosition;
    vTexture = aTexture;
    vShadow = uShadowMatrix * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
