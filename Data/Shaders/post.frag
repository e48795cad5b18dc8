#version 330 core
// The post effects, one bit each in uEffects, applied in a fixed order.
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uScene;
uniform sampler2D uHistory; // the last presented picture, for motion blur
uniform int uEffects;

const int kBloom = 1;
const int kMotionBlur = 2;
const int kGrayScale = 4;
const int kSobel = 8;
const int kSobelAndBase = 16;

float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

float Edge(vec2 texel) {
    float k[9];
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            k[(y + 1) * 3 + x + 1] = Luma(texture(uScene, vUv + vec2(x, y) * texel).rgb);
    float gx = k[2] + 2.0 * k[5] + k[8] - k[0] - 2.0 * k[3] - k[6];
    float gy = k[6] + 2.0 * k[7] + k[8] - k[0] - 2.0 * k[1] - k[2];
    return clamp(sqrt(gx * gx + gy * gy), 0.0, 1.0);
}

vec3 Bloom(vec3 base, vec2 texel) {
    vec3 glow = vec3(0.0);
    for (int i = -4; i <= 4; ++i) {
        vec3 a = texture(uScene, vUv + vec2(i, 0) * texel * 2.0).rgb;
        vec3 b = texture(uScene, vUv + vec2(0, i) * texel * 2.0).rgb;
        glow += max(a - 0.7, 0.0) + max(b - 0.7, 0.0);
    }
    return base + glow / 9.0;
}

void main() {
    vec2 texel = 1.0 / vec2(textureSize(uScene, 0));
    vec3 c = texture(uScene, vUv).rgb;
    if ((uEffects & kBloom) != 0)
        c = Bloom(c, texel);
    if ((uEffects & kMotionBlur) != 0)
        c = mix(c, texture(uHistory, vUv).rgb, 0.5);
    if ((uEffects & kSobel) != 0)
        c = vec3(Edge(texel));
    if ((uEffects & kSobelAndBase) != 0)
        c = c * (1.0 - Edge(texel));
    if ((uEffects & kGrayScale) != 0)
        c = vec3(Luma(c));
    oColour = vec4(c, 1.0);
}
