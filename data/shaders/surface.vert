// Every program shares this vertex stage: world position, normal and tangent, uv, and the
// position in the main light's shadow map. NO_UV_INPUT, NO_TANGENT_INPUT and NO_SHADOW_INPUT
// leave out what the draw does not read: each output costs vertex and triangle set-up work.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;

out vec3 vWorldPos;
out vec3 vNormal;
#ifndef NO_TANGENT_INPUT
out vec4 vTangent;
#endif
#ifndef NO_UV_INPUT
out vec2 vUv;
#endif
#ifndef NO_SHADOW_INPUT
out vec4 vShadowPos;
#endif

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#ifndef NO_TANGENT_INPUT
    vTangent = vec4(mat3(uModel) * aTangent.xyz, aTangent.w);
#endif
#ifndef NO_UV_INPUT
    vUv = aUv;
#endif
#ifndef NO_SHADOW_INPUT
    vShadowPos = uShadowMatrix * world;
#endif
    gl_Position = uViewProjection * world;
}
