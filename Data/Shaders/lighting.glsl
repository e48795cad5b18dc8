// Warm daylight: a low sun, a sky-blue fill from above, soft shadows and the fog of war. A program built
// WITHOUT_SHADOWS draws what uShadows 0 draws.
uniform vec3 uSunDirection;      // toward the sun
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform sampler2D uFog;
uniform vec2 uFogScale;          // world x, z to fog texture coordinates
uniform int uFogOn;
uniform int uLightMap;             // 0: a flat fill instead of the sky and the bounce

const vec3 kSun = vec3(1.05, 0.93, 0.78);
const vec3 kSky = vec3(0.42, 0.48, 0.58);
const vec3 kBounce = vec3(0.30, 0.26, 0.20);

float ShadowAt(vec4 shadow) {
#ifdef WITHOUT_SHADOWS
    return 1.0;
#else
    if (uShadows == 0)
        return 1.0;
    vec3 p = shadow.xyz / shadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float texel = 1.0 / float(textureSize(uShadowMap, 0).x);
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 1.5, p.z - 0.0015));
    return lit / 9.0;
#endif
}

// 0.18 unseen, 0.55 visited, 1 visible, smooth between cells.
float FogAt(vec3 world) {
    if (uFogOn == 0)
        return 1.0;
    float f = texture(uFog, world.xz * uFogScale).r;
    return f < 0.5 ? mix(0.18, 0.55, f * 2.0) : mix(0.55, 1.0, (f - 0.5) * 2.0);
}

vec3 Light(vec3 albedo, vec3 normal, vec4 shadow, vec3 world) {
    vec3 n = normalize(normal);
    float sun = max(dot(n, uSunDirection), 0.0) * ShadowAt(shadow);
    float up = n.y * 0.5 + 0.5;
    vec3 ambient = uLightMap != 0 ? mix(kBounce, kSky, up) : (kBounce + kSky) * 0.5;
    return albedo * (ambient + kSun * sun) * FogAt(world);
}
