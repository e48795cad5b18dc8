#version 330 core
// Overlay lines and quads: world points through the camera, or device pixels through a flat
// projection; the colour as given.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uTransform;
out vec4 vColour;

void main() {
    vColour = aColour;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
