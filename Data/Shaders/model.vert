#version 330 core
// Models: each instance's bone matrices (model space to world, the entity's place included) and its
// tint stand in a buffer texture, one after the other; a static model has one bone.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aJoint;

uniform samplerBuffer uInstances;
uniform int uBones;        // bone matrices per instance
uniform int uBase;         // the texel where this draw's first instance begins
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec4 vShadow;

mat4 FetchMatrix(int at) {
    return mat4(texelFetch(uInstances, at), texelFetch(uInstances, at + 1), texelFetch(uInstances, at + 2),
                texelFetch(uInstances, at + 3));
}

void main() {
    int stride = uBones * 4 + 1;
    int base = uBase + gl_InstanceID * stride;
    mat4 bone = FetchMatrix(base + int(aJoint + 0.5) * 4);
    vec4 world = bone * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(bone) * aNormal;
    vColour = aColour * texelFetch(uInstances, base + uBones * 4);
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
