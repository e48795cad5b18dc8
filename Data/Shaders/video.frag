#version 330 core
// A video frame on a quad of the screen, black around it and black without a frame. The quad's
// corners lie at -1 and 1 before its scale, which uQuadFromScreen undoes; uTextureTransform maps the
// quad's 0..1 place into the frame's texture, whose first row is the picture's top.
in vec2 vScreen;
out vec4 oColour;
uniform sampler2D uTexture;
uniform int uTextured;
uniform mat4 uQuadFromScreen;
uniform mat4 uTextureTransform;

void main() {
    vec2 quad = (uQuadFromScreen * vec4(vScreen, 0.0, 1.0)).xy;
    if (uTextured == 0 || abs(quad.x) > 1.0 || abs(quad.y) > 1.0) {
        oColour = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec2 uv = (uTextureTransform * vec4(quad * 0.5 + 0.5, 0.0, 1.0)).xy;
    oColour = vec4(texture(uTexture, uv).rgb, 1.0);
}
