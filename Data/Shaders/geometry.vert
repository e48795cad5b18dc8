#version 330 core
// The game's per-frame geometry: world points through the camera, or screen points in device pixels.
layout(location = 0) in vec4 aPosition; // world x, y, z; or pixels x, y (y down), z, rhw
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv0;
layout(location = 3) in vec2 aUv1;
out vec4 vColour;
out vec2 vUv0;
out vec2 vUv1;
uniform mat4 uViewProjection;
uniform int uScreen;
uniform vec2 uPixels; // the picture's size

void main() {
    vColour = aColour;
    vUv0 = aUv0;
    vUv1 = aUv1;
    if (uScreen != 0)
        gl_Position = vec4(aPosition.x / uPixels.x * 2.0 - 1.0, 1.0 - aPosition.y / uPixels.y * 2.0,
                           aPosition.z * 2.0 - 1.0, 1.0);
    else
        gl_Position = uViewProjection * vec4(aPosition.xyz, 1.0);
}
