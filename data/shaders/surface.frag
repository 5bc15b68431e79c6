// The surface programs. Defines chosen per shader: FLAT (unlit texture times colour),
// TRANSPARENT (opacity from _Alpha and _AlphaTex), CUT_PLANE / CUT_SPHERE / CUT_BOTH (discard
// what the plane or sphere cut removes), SHADOW_PASS (depth only, same cut). Chosen per draw:
// NO_UV_INPUT for a mesh without uv (its uv is the constant 0 anyway), NO_TANGENT_INPUT where the
// bump branch is off and NO_SHADOW_INPUT where no light's shadow falls (their stand-ins are read
// only on branches the uniforms keep closed), so the picture is the same. NO_MAIN_TEXTURE,
// NO_OVERLAY_TEXTURE and NO_MATCAP_TEXTURE where the material has none: the one-texel default
// bound instead (white, clear, black) is read as that constant. Chosen per material, where its
// value leaves the term unchanged: NO_SPECULAR (_Specular <= 0), NO_REFLECTIONS
// (_Potencia_reflections 0 or no matcap), NO_FRESNEL (_Fresnel_Negro <= 0), NO_GRADING
// (_Brillo 0, _Contraste and _Saturacion 1), NO_FADE (_LERPEDCalibre <= 0): a software renderer
// pays for every term on every pixel.
in vec3 vWorldPos;
in vec3 vNormal;
#ifdef NO_TANGENT_INPUT
const vec4 vTangent = vec4(1.0, 0.0, 0.0, 1.0);
#else
in vec4 vTangent;
#endif
#ifdef NO_UV_INPUT
const vec2 vUv = vec2(0.0);
#else
in vec2 vUv;
#endif
#ifdef NO_SHADOW_INPUT
const vec4 vShadowPos = vec4(0.0, 0.0, 0.0, 1.0);
#else
in vec4 vShadowPos;
#endif

out vec4 fragColor;

uniform sampler2D _MainTex;
uniform sampler2D _BumpMap;
uniform sampler2D _AlphaTex;
uniform sampler2D _OverlayTex;
uniform sampler2D _MatCap2;
uniform vec4 _MainTex_ST;
uniform vec4 _BumpMap_ST;
uniform vec4 _AlphaTex_ST;
uniform vec4 _OverlayTex_ST;

uniform vec4 _Color;
uniform vec4 _Trasero;
uniform vec4 _MatCapColor;
uniform vec4 _MatCapOverlayColor;
uniform vec4 _Fresnel_Color;
uniform vec4 _Plano;
uniform vec4 _E_Compuesto;
uniform float _Specular;
uniform float _Gloss;
uniform float _Potencia_reflections;
uniform float _Fresnel_Negro;
uniform float _Brillo;
uniform float _Contraste;
uniform float _Saturacion;
uniform float _Alpha;
uniform float _PlanoActivo;
uniform float _Bisturi_Activo;

uniform float _LERPEDCalibre;
uniform float _MinimaDISTANCIA;
uniform vec4 _AtenuacionColor;

uniform mat4 uView;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform int uHasTangents;
uniform int uHasBumpMap;

#define MAX_LIGHTS 8
uniform int uLightCount;
uniform vec3 uLightDir[MAX_LIGHTS];
uniform vec3 uLightColor[MAX_LIGHTS];
uniform vec3 uAmbient;
uniform int uShadowLight;
uniform int uShadowSoft;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform sampler2DShadow uShadowMap;

vec3 mainTexel() {
#ifdef NO_MAIN_TEXTURE
    return vec3(1.0);
#else
    return texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw).rgb;
#endif
}

vec4 overlayTexel() {
#ifdef NO_OVERLAY_TEXTURE
    return vec4(0.0);
#else
    return texture(_OverlayTex, vUv * _OverlayTex_ST.xy + _OverlayTex_ST.zw);
#endif
}

vec3 matCapTexel(vec3 viewNormal) {
#ifdef NO_MATCAP_TEXTURE
    return vec3(0.0);
#else
    return texture(_MatCap2, viewNormal.xy * 0.5 + 0.5).rgb;
#endif
}

// The plane keeps s > 0 when d > 0 and s >= 0 when d < 0; d = 0 keeps nothing.
bool planeKeeps() {
    float s = dot(_Plano.xyz, vWorldPos) + _Plano.w;
    if (_Plano.w > 0.0) return s > 0.0;
    if (_Plano.w < 0.0) return s >= 0.0;
    return false;
}

// The sphere keeps what is not nearer to its centre than its radius.
bool sphereKeeps() { return distance(vWorldPos, _E_Compuesto.xyz) >= _E_Compuesto.w; }

void applyCut() {
#if defined(CUT_PLANE)
    if (_PlanoActivo > 0.0 && !planeKeeps()) discard;
#elif defined(CUT_SPHERE)
    if (_Bisturi_Activo > 0.0 && !sphereKeeps()) discard;
#elif defined(CUT_BOTH)
    if (_PlanoActivo > 0.0) {
        if (!planeKeeps()) discard;
    } else if (_Bisturi_Activo > 0.0 && !sphereKeeps()) {
        discard;
    }
#endif
}

#ifdef SHADOW_PASS
void main() { applyCut(); fragColor = vec4(1.0); }
#elif defined(FLAT)
void main() {
    fragColor = vec4(mainTexel() * _Color.rgb, 1.0);
}
#else

float opacity() {
#ifdef TRANSPARENT
    vec4 a = texture(_AlphaTex, vUv * _AlphaTex_ST.xy + _AlphaTex_ST.zw);
    return clamp(_Alpha, 0.0, 1.0) * a.r * a.a;
#else
    return 1.0;
#endif
}

// Full strength up to the minimum distance plus a fifth of the calibre, then down to 0.35.
float attenuation() {
#ifdef NO_FADE
    return 1.0;
#else
    if (_LERPEDCalibre <= 0.0) return 1.0;
    float d = distance(uCameraPos, vWorldPos);
    return clamp(max(_LERPEDCalibre * 1.2 + _MinimaDISTANCIA - d, 0.0) / _LERPEDCalibre, 0.35, 1.0);
#endif
}

vec3 faded(vec3 color, float fade) {
#ifdef NO_FADE
    return color;
#else
    return mix(_AtenuacionColor.rgb, color, fade);
#endif
}

float shadowFactor() {
#ifdef NO_SHADOW_INPUT
    return 1.0;
#else
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    float lit = 0.0;
    if (uShadowSoft == 1) {
        vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - uShadowBias));
        lit /= 9.0;
    } else {
        lit = texture(uShadowMap, vec3(p.xy, p.z - uShadowBias));
    }
    return mix(1.0, lit, uShadowStrength);
#endif
}

vec3 surfaceNormal() {
    vec3 n = normalize(vNormal);
#ifndef NO_TANGENT_INPUT
    if (uHasTangents == 1 && uHasBumpMap == 1) {
        vec3 t = vTangent.xyz - n * dot(n, vTangent.xyz);
        if (dot(t, t) > 1e-12) {
            t = normalize(t);
            vec3 b = cross(n, t) * (vTangent.w < 0.0 ? -1.0 : 1.0);
            vec3 m = texture(_BumpMap, vUv * _BumpMap_ST.xy + _BumpMap_ST.zw).xyz * 2.0 - 1.0;
            n = normalize(t * m.x + b * m.y + n * m.z);
        }
    }
#endif
    return n;
}

void main() {
    applyCut();
    float fade = attenuation();
    if (!gl_FrontFacing) {
        // Meshes are shells: through a cut the inside shows, in the back colour.
        fragColor = vec4(faded(_Trasero.rgb, fade), opacity());
        return;
    }
    vec3 viewDir = uOrthographic == 1 ? -uCameraForward : normalize(uCameraPos - vWorldPos);
    vec4 paint = overlayTexel();
    // The paint is a tint: white (the painting's filler) leaves the surface as it is, a texel
    // clearly off white shows its colour, and the filtered edge between them blends.
    float painted = paint.a * smoothstep(0.0, 0.1, 1.0 - min(paint.r, min(paint.g, paint.b)));
    vec3 albedo = _Color.rgb * mainTexel();
    albedo = mix(albedo, paint.rgb, painted);
    vec3 n = surfaceNormal();

    vec3 diffuse = uAmbient;
#ifndef NO_SPECULAR
    vec3 specular = vec3(0.0);
    float shininess = exp2(1.0 + 2.0 * clamp(_Gloss, 0.0, 4.0));
#endif
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l = -uLightDir[i];
        float ndl = max(dot(n, l), 0.0);
        float shade = i == uShadowLight ? shadowFactor() : 1.0;
        diffuse += uLightColor[i] * ndl * shade;
#ifndef NO_SPECULAR
        if (ndl > 0.0) specular += uLightColor[i] * pow(max(dot(n, normalize(l + viewDir)), 0.0), shininess) * shade;
#endif
    }
#ifdef NO_SPECULAR
    vec3 color = albedo * diffuse;
#else
    vec3 color = albedo * diffuse + specular * max(_Specular, 0.0);
#endif

#ifndef NO_REFLECTIONS
    vec3 viewNormal = normalize(mat3(uView) * n);
    vec3 tint = mix(_MatCapColor.rgb, _MatCapOverlayColor.rgb, painted);
    color += matCapTexel(viewNormal) * tint * _Potencia_reflections;
#endif

#ifndef NO_FRESNEL
    float rim = pow(1.0 - clamp(dot(n, viewDir), 0.0, 1.0), 3.0);
    color = mix(color, _Fresnel_Color.rgb, clamp(rim * _Fresnel_Negro, 0.0, 1.0));
#endif

#ifndef NO_GRADING
    color += _Brillo;
    color = (color - 0.5) * _Contraste + 0.5;
    color = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, _Saturacion);
#endif
    color = clamp(color, 0.0, 1.0);
    fragColor = vec4(faded(color, fade), opacity());
}
#endif
