// The programs of the drawing pipeline. The generic program reads every
// fixed-function switch from uniforms and can draw any state; a specialised
// program is written for one ShaderKey, so that each pixel runs only the
// stages, fog and alpha test in force (a software rasteriser runs every
// instruction of the shader for every pixel, branches on uniforms included).
// Both share the source below: the switches are macros that read a uniform in
// the generic program and are constants in a specialised one.
#include <string>

#include "platform/gfx/opengl/GlPipeline.h"

namespace plat {
namespace {

// Fog factor of a distance: 1 exp, 2 exp2, 3 linear (a zero-length range
// switches from clear to fogged at the end distance).
constexpr const char* kFogFunction = R"(
uniform vec3 uFog;  // start, end, density
float FogFactor(int formula, float d) {
  float f = 1.0;
  if (formula == 1) {
    f = exp(-uFog.z * d);
  } else if (formula == 2) {
    float x = uFog.z * d;
    f = exp(-x * x);
  } else if (formula == 3) {
    f = uFog.y != uFog.x ? (uFog.y - d) / (uFog.y - uFog.x) : (d < uFog.y ? 1.0 : 0.0);
  }
  return clamp(f, 0.0, 1.0);
}
)";

// Each macro here has a namesake that PipelineVertexShader defines as a constant. A switch added
// to one place and not the other leaves kVertexBody with an undeclared name in that kind of
// program.
constexpr const char* kGenericVertexSwitches = R"(
uniform int uRhw;
uniform int uLighting;
uniform int uSpecular;
uniform int uFogFormula;  // vertex fog; 0 takes the specular alpha
uniform int uRangeFog;
#define RHW (uRhw != 0)
#define LIGHTING (uLighting != 0)
#define LIT_SPECULAR (uSpecular != 0)
#define VERTEX_FOG uFogFormula
#define RANGE_FOG (uRangeFog != 0)
)";

// Needs FogFactor, the switch macros and TEX_COORD in front of it. With RHW, aPos.w holds the
// reciprocal of w; the position is multiplied by w again so that GL's division gives back the same
// ndc while colours and coordinates interpolate in perspective. For a viewport at 0 and 640 wide,
// x = 320 gives (320 + 0.4921875) / 320 - 1, about 0.0015. In the other branch the shift is scaled
// by clip.w to survive that division. Lighting runs in view space and takes its alpha from the
// diffuse source alone.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec4 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec4 aSpecular;
layout(location = 4) in vec2 aTex;

uniform mat4 uWorldView;
uniform mat4 uProj;
uniform mat3 uNormalMatrix;
uniform vec4 uViewport;  // x, y, 2 / width, 2 / height
uniform int uNormalize;
uniform int uLocalViewer;
uniform ivec4 uMatSource;  // diffuse, specular, ambient, emissive: 0 material, 1 diffuse, 2 specular
uniform vec4 uMatDiffuse;
uniform vec4 uMatAmbient;
uniform vec4 uMatSpecular;
uniform vec4 uMatEmissive;
uniform float uMatPower;
uniform vec4 uAmbient;
uniform int uLightCount;
uniform vec4 uLightDir[8];  // towards the light, view space
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightAmbient[8];

out vec4 vDiffuse;
out vec4 vSpecular;
flat out vec4 vDiffuseFlat;
flat out vec4 vSpecularFlat;
out vec2 vTex;
out float vFog;

vec4 Source(int s, vec4 material) {
  return s == 1 ? aDiffuse : (s == 2 ? aSpecular : material);
}

const float kPixelShift = 63.0 / 128.0;

void main() {
  vec3 eye = vec3(0.0);
  if (RHW) {
    // Screen pixels to clip space; the game's pixel centres sit on integers.
    // Just under half a pixel, so that a pixel centre on an edge goes to the
    // quad the game's rasteriser gave it (its left and top edges).
    float w = aPos.w != 0.0 ? 1.0 / aPos.w : 1.0;
    vec2 ndc = vec2((aPos.x + kPixelShift - uViewport.x) * uViewport.z - 1.0,
                    1.0 - (aPos.y + kPixelShift - uViewport.y) * uViewport.w);
    gl_Position = vec4(ndc * w, aPos.z * w, w);
  } else {
    vec4 e = uWorldView * vec4(aPos.xyz, 1.0);
    eye = e.xyz;
    vec4 clip = uProj * e;
    // Half a pixel, so that pixel centres land where the game's did.
    clip.xy += vec2(uViewport.z, -uViewport.w) * (kPixelShift * clip.w);
    gl_Position = clip;
  }

  vec4 diffuse = aDiffuse;
  vec4 specular = aSpecular;
  if (LIGHTING && !RHW) {
    vec3 n = uNormalMatrix * aNormal;
    if (uNormalize != 0) {
      float len2 = dot(n, n);
      if (len2 > 0.0) n *= inversesqrt(len2);
    }
    vec3 toEye = vec3(0.0, 0.0, -1.0);
    if (uLocalViewer != 0 && dot(eye, eye) > 0.0) toEye = -normalize(eye);
    vec3 ambient = uAmbient.rgb;
    vec3 lit = vec3(0.0);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l = uLightDir[i].xyz;
      float nl = dot(n, l);
      ambient += uLightAmbient[i].rgb;
      lit += max(nl, 0.0) * uLightDiffuse[i].rgb;
      if (LIT_SPECULAR && nl > 0.0) {
        float nh = dot(n, normalize(l + toEye));
        if (nh > 0.0) shine += pow(nh, uMatPower) * uLightSpecular[i].rgb;
      }
    }
    vec4 md = Source(uMatSource.x, uMatDiffuse);
    vec4 ma = Source(uMatSource.z, uMatAmbient);
    vec4 me = Source(uMatSource.w, uMatEmissive);
    diffuse = vec4(clamp(ma.rgb * ambient + md.rgb * lit + me.rgb, 0.0, 1.0), md.a);
    if (LIT_SPECULAR) {
      vec4 ms = Source(uMatSource.y, uMatSpecular);
      specular = vec4(clamp(ms.rgb * shine, 0.0, 1.0), aSpecular.a);
    }
  }

  if (RHW || VERTEX_FOG == 0) {
    vFog = aSpecular.a;
  } else {
    vFog = FogFactor(VERTEX_FOG, RANGE_FOG ? length(eye) : abs(eye.z));
  }
  vDiffuse = diffuse;
  vSpecular = specular;
  vDiffuseFlat = diffuse;
  vSpecularFlat = specular;
  vTex = TEX_COORD;
}
)";

// Names, types and flat qualifiers must match the outputs of kVertexBody, or the two programs do
// not link. Both the smooth and the flat colours are passed, and FLAT picks between them in main.
constexpr const char* kFragmentInputs = R"(
in vec4 vDiffuse;
in vec4 vSpecular;
flat in vec4 vDiffuseFlat;
flat in vec4 vSpecularFlat;
in vec2 vTex;
in float vFog;
out vec4 oColour;

uniform vec4 uTFactor;
uniform vec4 uFogColour;
uniform int uAlphaRef;
)";

// The table formula uses FogFactor's numbering and matters only for fog kind 2; kind 1 takes the
// factor the vertex program computed.
constexpr const char* kGenericFragmentSwitches = R"(
uniform int uFlat;
uniform int uSpecularAdd;
uniform int uFogKind;        // 0 none, 1 per vertex, 2 per pixel
uniform int uFogTableFormula;
uniform int uFogUsesW;
uniform int uAlphaFunc;
#define FLAT (uFlat != 0)
#define SPECULAR_ADD (uSpecularAdd != 0)
#define FOG_KIND uFogKind
#define FOG_TABLE_FORMULA uFogTableFormula
#define FOG_USES_W (uFogUsesW != 0)
#define ALPHA_FUNC uAlphaFunc
)";

// Compares in whole steps of 1/255, as an 8-bit alpha would. Alpha 0.25 becomes round(63.75) = 64
// and so passes function 7 (at least) with reference 64, where a float comparison against 64 / 255
// would reject it. Values without a case let the pixel through.
constexpr const char* kAlphaTest = R"(
bool AlphaPasses(float alpha) {
  int a = int(round(clamp(alpha, 0.0, 1.0) * 255.0));
  switch (ALPHA_FUNC) {
    case 1: return false;
    case 2: return a < uAlphaRef;
    case 3: return a == uAlphaRef;
    case 4: return a <= uAlphaRef;
    case 5: return a > uAlphaRef;
    case 6: return a != uAlphaRef;
    case 7: return a >= uAlphaRef;
  }
  return true;
}
)";

// Arg takes its source from the low four bits, then complements (16), then replicates alpha (32).
// Argument 50 = 2 + 16 + 32 is therefore one minus the texture's alpha in all channels. Alpha
// operation 1 keeps the previous alpha, but colour operation 1 falls through to a1, so it is
// uStageCount that ends the chain. Both halves read the same cur, and the result is clamped before
// the next stage sees it. ArgExpression and CombineExpression must give the same results as these
// functions.
constexpr const char* kGenericStages = R"(
uniform int uStageCount;
uniform ivec4 uColourOp[8];  // operation, argument 1, argument 2, argument 0
uniform ivec4 uAlphaOp[8];
uniform vec4 uTexMap[8];     // v offset, v scale, sampled, u scale

vec4 Arg(int a, vec4 cur, vec4 tex, vec4 dif, vec4 spe) {
  int which = a & 15;
  vec4 v = which == 0 ? dif : which == 1 ? cur : which == 2 ? tex : which == 3 ? uTFactor : which == 4 ? spe
                                                                                                   : vec4(0.0);
  if ((a & 16) != 0) v = vec4(1.0) - v;
  if ((a & 32) != 0) v = vec4(v.a);
  return v;
}

vec4 Combine(int op, vec4 a1, vec4 a2, vec4 a0, float difA, float texA, float curA) {
  switch (op) {
    case 2: return a1;
    case 3: return a2;
    case 4: return a1 * a2;
    case 5: return a1 * a2 * 2.0;
    case 6: return a1 * a2 * 4.0;
    case 7: return a1 + a2;
    case 8: return a1 + a2 - 0.5;
    case 9: return (a1 + a2 - 0.5) * 2.0;
    case 10: return a1 - a2;
    case 11: return a1 + a2 * (1.0 - a1);
    case 12: return mix(a2, a1, difA);
    case 13: return mix(a2, a1, texA);
    case 14: return mix(a2, a1, uTFactor.a);
    case 15: return a1 + a2 * (1.0 - texA);
    case 16: return mix(a2, a1, curA);
    case 18: return a1 + a2 * a1.a;
    case 19: return a1 * a2 + a1.a;
    case 20: return a1 + a2 * (1.0 - a1.a);
    case 21: return (1.0 - a1) * a2 + a1.a;
    case 24: return vec4(clamp(dot(a1.rgb - 0.5, a2.rgb - 0.5) * 4.0, 0.0, 1.0));
    case 25: return a0 + a1 * a2;
    case 26: return mix(a2, a1, a0);
  }
  return a1;
}

vec4 Stage(int i, vec4 cur, vec4 tex, vec4 dif, vec4 spe) {
  ivec4 c = uColourOp[i];
  ivec4 a = uAlphaOp[i];
  vec3 rgb = Combine(c.x, Arg(c.y, cur, tex, dif, spe), Arg(c.z, cur, tex, dif, spe), Arg(c.w, cur, tex, dif, spe),
                     dif.a, tex.a, cur.a).rgb;
  float alpha = cur.a;
  if (a.x != 1) {
    alpha = Combine(a.x, Arg(a.y, cur, tex, dif, spe), Arg(a.z, cur, tex, dif, spe), Arg(a.w, cur, tex, dif, spe),
                    dif.a, tex.a, cur.a).a;
  }
  return clamp(vec4(rgb, alpha), 0.0, 1.0);
}
)";

// The current colour starts as the diffuse colour, which is also the result when no stage runs.
// The brace opened here is closed by kFragmentMainTail.
constexpr const char* kFragmentMainHead = R"(
void main() {
  vec4 dif = FLAT ? vDiffuseFlat : vDiffuse;
  vec4 spe = FLAT ? vSpecularFlat : vSpecular;
  vec4 cur = dif;
)";

// The order matters: the alpha test sees the last stage's alpha, and specular is added before fog
// so that highlights fade too. Fog leaves alpha alone. A factor of 1 is clear and 0 fully fogged,
// so 0.25 keeps a quarter of the pixel's colour. gl_FragCoord.w is the reciprocal of clip w, hence
// the inversion for w fog.
constexpr const char* kFragmentMainTail = R"(
  if (ALPHA_FUNC != 8 && !AlphaPasses(cur.a)) discard;
  vec3 rgb = cur.rgb;
  if (SPECULAR_ADD) rgb = min(rgb + spe.rgb, vec3(1.0));
  if (FOG_KIND != 0) {
    float f = FOG_KIND == 1 ? clamp(vFog, 0.0, 1.0)
                            : FogFactor(FOG_TABLE_FORMULA, FOG_USES_W ? 1.0 / gl_FragCoord.w : gl_FragCoord.z);
    rgb = mix(uFogColour.rgb, rgb, f);
  }
  oColour = vec4(rgb, cur.a);
}
)";

// For switches the shader compares with numbers, such as FOG_KIND. The newline is needed because a
// directive runs to the end of its line.
std::string Define(const char* name, int value) {
  return std::string("#define ") + name + " " + std::to_string(value) + "\n";
}
// For switches used directly as conditions: GLSL does not convert an int to bool, so "if (RHW)"
// would not compile with RHW defined as 1.
std::string Define(const char* name, bool value) {
  return std::string("#define ") + name + (value ? " true\n" : " false\n");
}

// A stage argument as an expression over the stage's inputs.
std::string ArgExpression(int a, const std::string& tex) {
  // Indexed by source number. Slot 2 is the texture, whose variable name differs by stage; it is
  // tested for first below, so the null is never turned into a string.
  static const char* const kSources[] = {"dif", "cur", nullptr, "uTFactor", "spe"};
  const int which = a & 15;
  std::string v = which == 2 ? tex : which < 5 ? kSources[which] : "vec4(0.0)";
  // Complement comes before alpha replication, as in the generic Arg. With tex0, argument 18 gives
  // "(vec4(1.0) - tex0)" and 50 gives "vec4((vec4(1.0) - tex0).a)"; without the inner parentheses
  // ".a" would bind to tex0 alone.
  if ((a & 16) != 0) v = "(vec4(1.0) - " + v + ")";
  if ((a & 32) != 0) v = "vec4(" + v + ".a)";
  return v;
}

// The stage operation over the arguments a1, a2, a0 (the generic Combine).
std::string CombineExpression(int op, const std::string& tex) {
  // Operation 2 and unknown numbers share the default, a1. A change to a formula here belongs in
  // the generic Combine as well, or a draw would look different depending on which program it
  // gets.
  switch (op) {
    case 3:
      return "a2";
    case 4:
      return "a1 * a2";
    case 5:
      return "a1 * a2 * 2.0";
    case 6:
      return "a1 * a2 * 4.0";
    case 7:
      return "a1 + a2";
    case 8:
      return "a1 + a2 - 0.5";
    case 9:
      return "(a1 + a2 - 0.5) * 2.0";
    case 10:
      return "a1 - a2";
    case 11:
      return "a1 + a2 * (1.0 - a1)";
    case 12:
      return "mix(a2, a1, dif.a)";
    case 13:
      return "mix(a2, a1, " + tex + ".a)";
    case 14:
      return "mix(a2, a1, uTFactor.a)";
    case 15:
      return "a1 + a2 * (1.0 - " + tex + ".a)";
    case 16:
      return "mix(a2, a1, cur.a)";
    case 18:
      return "a1 + a2 * a1.a";
    case 19:
      return "a1 * a2 + a1.a";
    case 20:
      return "a1 + a2 * (1.0 - a1.a)";
    case 21:
      return "(1.0 - a1) * a2 + a1.a";
    case 24:
      return "vec4(clamp(dot(a1.rgb - 0.5, a2.rgb - 0.5) * 4.0, 0.0, 1.0))";
    case 25:
      return "a0 + a1 * a2";
    case 26:
      return "mix(a2, a1, a0)";
    default:
      return "a1";
  }
}

// One combination in its own block: the arguments it reads, then the result.
std::string Combination(int op, int arg1, int arg2, int arg0, const std::string& tex, const char* result) {
  // The expression is built first because its text decides which arguments get declared.
  const std::string expression = CombineExpression(op, tex);
  std::string s = "    {\n";
  auto argument = [&](const char* name, int value) {
    // A plain text search: operation 4, "a1 * a2", declares a1 and a2 but no a0. New expressions
    // must use these three names for the arguments and nothing else.
    if (expression.find(name) != std::string::npos) {
      s += std::string("      vec4 ") + name + " = " + ArgExpression(value, tex) + ";\n";
    }
  };
  argument("a1", arg1);
  argument("a2", arg2);
  argument("a0", arg0);
  // The result variable must be declared outside the block. The block's own scope lets the colour
  // and the alpha combination of one stage both declare a1 and a2.
  s += std::string("      ") + result + " = " + expression + ";\n    }\n";
  return s;
}

// Whether an operation's result is a texel or the texture factor as it is.
bool SelectsByte(int op, int arg1, int arg2) {
  // Compares the whole argument, modifiers included, so a complemented texture (18) does not count
  // and simply gets the clamp.
  const auto byte = [](int a) { return a == 2 || a == 3; };  // texture, texture factor
  return (op == 2 && byte(arg1)) || (op == 3 && byte(arg2));
}

// Unrolls the generic stage loop: each stage appends its texel fetch and a block that replaces
// cur, which carries the result to the next stage. stageCount must not exceed the size of
// key.stages. A count of 0 yields an empty string.
std::string SpecialisedStages(const ShaderKey& key) {
  std::string s;
  for (int i = 0; i < key.stageCount; ++i) {
    const StageKey& st = key.stages[static_cast<size_t>(i)];
    const std::string n = std::to_string(i);
    const std::string tex = "tex" + n;
    if (st.sampled != 0) {
      std::string coordinates;
      // Turns the shared vTex into this stage's coordinates. With a v offset of 0.5 and a v scale
      // of -0.5, the area mapping sends v = 0 to 0.5 and v = 1 to 0.
      switch (st.mapping) {
        case kTexFlipped:
          coordinates = "vec2(vTex.x, 1.0 - vTex.y)";
          break;
        case kTexAreaInFragment:
          coordinates = "vec2(uTexMap[" + n + "].w * vTex.x, uTexMap[" + n + "].x + uTexMap[" + n + "].y * vTex.y)";
          break;
        case kTexAreaInVertex:
          // The vertex program has already scaled and flipped these; doing it again here would
          // sample the wrong rows.
          coordinates = "vTex";
          break;
        default:
          coordinates = "vec2(vTex.x, vTex.y)";
          break;
      }
      s += "  vec4 " + tex + " = texture(uTex" + n + ", " + coordinates + ");\n";
    } else {
      // An unsampled stage reads opaque white, as in the generic program, and refers to no
      // sampler, since none is declared for it.
      s += "  vec4 " + tex + " = vec4(1.0);\n";
    }
    // The new rgb and alpha stay apart from cur until both combinations have run, because the
    // alpha one may still read the previous stage's cur. Starting alpha at cur.a covers alpha
    // operation 1.
    s += "  {\n    vec3 rgb;\n    float alpha = cur.a;\n    vec4 c;\n";
    s += Combination(st.colourOp, st.colourArg1, st.colourArg2, st.colourArg0, tex, "c");
    // Saved now because the alpha combination reuses c.
    s += "    rgb = c.rgb;\n";
    if (st.alphaOp != 1) {
      s += Combination(st.alphaOp, st.alphaArg1, st.alphaArg2, st.alphaArg0, tex, "c");
      s += "    alpha = c.a;\n";
    }
    // A texel or the texture factor as it is needs no clamp: both are bytes,
    // 0 to 1 (and a software renderer's fast path takes no clamp).
    if (SelectsByte(st.colourOp, st.colourArg1, st.colourArg2) && SelectsByte(st.alphaOp, st.alphaArg1, st.alphaArg2)) {
      s += "    cur = vec4(rgb, alpha);\n  }\n";
    } else {
      // Operations can leave the range: 0.8 * 0.8 * 2.0 is 1.28, and a subtraction can go below
      // zero. The next stage expects inputs from 0 to 1.
      s += "    cur = clamp(vec4(rgb, alpha), 0.0, 1.0);\n  }\n";
    }
  }
  return s;
}

}  // namespace

std::string PipelineVertexShader(const ShaderKey* key) {
  // GLSL requires the version directive ahead of all other code.
  std::string s = "#version 450 core\n";
  if (key == nullptr) {
    s += kGenericVertexSwitches;
    // Coordinates pass through unchanged, since the generic fragment program maps them separately
    // for each stage.
    s += "#define TEX_COORD aTex\n";
  } else {
    s += Define("RHW", key->rhw != 0);
    s += Define("LIGHTING", key->lighting != 0);
    s += Define("LIT_SPECULAR", key->litSpecular != 0);
    s += Define("VERTEX_FOG", static_cast<int>(key->vertexFog));
    s += Define("RANGE_FOG", key->rangeFog != 0);
    if (key->vertexTexMap != 0) {
      // vertexTexMap is one-based to keep 0 for none: a value of 3 selects uTexMap[2].
      const std::string m = "uTexMap[" + std::to_string(key->vertexTexMap - 1) + "]";
      s += "uniform vec4 uTexMap[8];  // v offset, v scale, sampled, u scale\n";
      s += "#define TEX_COORD vec2(" + m + ".w * aTex.x, " + m + ".x + " + m + ".y * aTex.y)\n";
    } else {
      s += "#define TEX_COORD aTex\n";
    }
  }
  // FogFactor has to be declared before the body that calls it.
  return s + kFogFunction + kVertexBody;
}

std::string PipelineFragmentShader(const ShaderKey* key) {
  std::string s = "#version 450 core\n";
  s += kFogFunction;
  s += kFragmentInputs;
  if (key == nullptr) {
    s += kGenericFragmentSwitches;
    // One sampler per unit, named by number; specialised programs use the same names for the
    // stages they sample.
    for (int i = 0; i < static_cast<int>(kTextureStageCount); ++i)
      s += "uniform sampler2D uTex" + std::to_string(i) + ";\n";
    s += kGenericStages;
    s += kAlphaTest;
    s += kFragmentMainHead;
    // Each unit is sampled in its own line (sampler arrays want constant
    // indices); the stages then run in a loop whose length is a uniform.
    s += "  vec4 tex[8];\n";
    for (int i = 0; i < static_cast<int>(kTextureStageCount); ++i) {
      const std::string n = std::to_string(i);
      s += "  tex[" + n + "] = vec4(1.0);\n";
      // Both conditions rest on uniforms, so neighbouring pixels branch alike and the derivatives
      // behind mip selection stay defined.
      s += "  if (uStageCount > " + n + " && uTexMap[" + n + "].z > 0.5) {\n";
      s += "    tex[" + n + "] = texture(uTex" + n + ", vec2(uTexMap[" + n + "].w * vTex.x, uTexMap[" + n +
           "].x + uTexMap[" + n + "].y * vTex.y));\n  }\n";
    }
    s += "  for (int i = 0; i < uStageCount; ++i) cur = Stage(i, cur, tex[i], dif, spe);\n";
    return s + kFragmentMainTail;
  }
  s += Define("FLAT", key->flat != 0);
  s += Define("SPECULAR_ADD", key->specularAdd != 0);
  s += Define("FOG_KIND", static_cast<int>(key->fogKind));
  s += Define("FOG_TABLE_FORMULA", static_cast<int>(key->tableFog));
  s += Define("FOG_USES_W", key->fogUsesW != 0);
  s += Define("ALPHA_FUNC", static_cast<int>(key->alphaFunc));
  // Set only when a stage maps its area in the fragment program; the other mappings need no
  // uniform here.
  bool texMap = false;
  for (int i = 0; i < key->stageCount; ++i) {
    if (key->stages[static_cast<size_t>(i)].sampled != 0) s += "uniform sampler2D uTex" + std::to_string(i) + ";\n";
    texMap = texMap || key->stages[static_cast<size_t>(i)].mapping == kTexAreaInFragment;
  }
  if (texMap) s += "uniform vec4 uTexMap[8];  // v offset, v scale, sampled, u scale\n";
  // Must follow the ALPHA_FUNC definition and kFragmentInputs, which declares uAlphaRef.
  s += kAlphaTest;  // folds away without a test
  s += kFragmentMainHead;
  s += SpecialisedStages(*key);
  return s + kFragmentMainTail;
}

}  // namespace plat
