/*
 * Draws Direct3D fixed-function state through OpenGL shaders. The device marks groups of state as
 * dirty; Draw reruns just the Apply methods for those groups, which send GL state through the
 * cache gl_, store uniform values in values_ and describe the needed shader in key_. SelectProgram
 * then turns the key into a program, Upload brings that program's uniforms up to date, and Reserve
 * hands out space in one streaming buffer for vertices and indices. Init has to succeed before the
 * first Draw, and the GL context must be current for all of it, destruction included.
 */
#include "platform/gfx/opengl/GlPipeline.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gfx/d3d/Device.h"

namespace plat {
namespace {

// Uniform names, in the order of the ids below.
#define KV_UNIFORMS(X)                                                                                            \
  X(uWorldView)                                                                                                   \
  X(uProj)                                                                                                        \
  X(uNormalMatrix) X(uViewport) X(uRhw) X(uLighting) X(uNormalize) X(uLocalViewer) X(uSpecular) X(uMatSource)     \
      X(uMatDiffuse) X(uMatAmbient) X(uMatSpecular) X(uMatEmissive) X(uMatPower) X(uAmbient) X(uLightCount)       \
          X(uLightDir) X(uLightDiffuse) X(uLightSpecular) X(uLightAmbient) X(uFogFormula) X(uRangeFog) X(uFog)    \
              X(uStageCount) X(uColourOp) X(uAlphaOp) X(uTexMap) X(uTFactor) X(uFlat) X(uSpecularAdd) X(uFogKind) \
                  X(uFogTableFormula) X(uFogUsesW) X(uFogColour) X(uAlphaFunc) X(uAlphaRef)

// The enum and the name table both expand from the one list, so an id always indexes its own name.
// A new uniform is added to the list and nowhere else.
#define KV_ID(name) k_##name,
enum UniformId { KV_UNIFORMS(KV_ID) kUniformCount };
#undef KV_ID
// Turns each entry into a string, so kUniformNames[k_uProj] is "uProj", the spelling the shaders
// have to use.
#define KV_NAME(name) #name,
constexpr const char* kUniformNames[] = {KV_UNIFORMS(KV_NAME)};
#undef KV_NAME

// 1 MiB to begin with. Reserve doubles it when a single draw needs more.
constexpr size_t kInitialBuffer = 1u << 20;

// Specialised programs kept at most; states beyond them draw with the
// generic program rather than grow the cache (and the driver's) without end.
constexpr size_t kMaxPrograms = 128;

// The last stage operation the pipeline knows; higher ones read as unknown.
constexpr DWORD kLastOperation = 26;

// Shared by all pipelines. Draw compares it with the setting used for the last selection, so a
// change takes effect at the next draw without a dirty bit.
bool gSpecialisedShaders = true;

// Attribute locations of the program.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kDiffuse = 2, kSpecular = 3, kTexCoord = 4 };

// The position type is a field and not a set of flags, so it has to be masked and compared whole.
// VertexSize refuses values other than XYZ and XYZRHW.
constexpr DWORD kFvfPositionMask = 0x00E;
// A point size in the vertex takes up four bytes that are skipped over; it feeds no attribute.
constexpr DWORD kFvfPsize = 0x020;

// Unpacks 0xAARRGGBB into r, g, b, a from 0 to 1. For example 0x80FF0000 gives 1, 0, 0 and about
// 0.502.
void ColourToFloats(D3DCOLOR c, float* out) {
  out[0] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(c & 0xFF) / 255.0f;
  out[3] = static_cast<float>((c >> 24) & 0xFF) / 255.0f;
}

void ValueToFloats(const D3DCOLORVALUE& c, float* out) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// Float render states such as the fog distances travel as raw bits in a DWORD. 0x3F800000 comes
// back as 1.0, where a numeric cast would give 1065353216.
float BitsToFloat(DWORD bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// With row vectors the left matrix acts first, so Multiply(world, view) takes a point to world
// space and then to view space.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  }
  return r;
}

// Takes Direct3D's blend numbers. The combined factors 12 and 13 have to be split by the caller
// first, because here they would fall through to GL_ONE.
GLenum BlendFactor(DWORD f) {
  switch (f) {
    case 1:
      return GL_ZERO;
    case 2:
      return GL_ONE;
    case 3:
      return GL_SRC_COLOR;
    case 4:
      return GL_ONE_MINUS_SRC_COLOR;
    case 5:
      return GL_SRC_ALPHA;
    case 6:
      return GL_ONE_MINUS_SRC_ALPHA;
    case 7:
      return GL_DST_ALPHA;
    case 8:
      return GL_ONE_MINUS_DST_ALPHA;
    case 9:
      return GL_DST_COLOR;
    case 10:
      return GL_ONE_MINUS_DST_COLOR;
    case 11:
      return GL_SRC_ALPHA_SATURATE;
    case 14:
      return GL_CONSTANT_COLOR;
    case 15:
      return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
      return GL_ONE;
  }
}

// Number 1 is plain addition and shares the default with unknown values.
GLenum BlendEquation(DWORD op) {
  switch (op) {
    case 2:
      return GL_FUNC_SUBTRACT;
    case 3:
      return GL_FUNC_REVERSE_SUBTRACT;
    case 4:
      return GL_MIN;
    case 5:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

// Number 8, and anything outside the range, passes everything.
GLenum CompareFunc(DWORD f) {
  switch (f) {
    case 1:
      return GL_NEVER;
    case 2:
      return GL_LESS;
    case 3:
      return GL_EQUAL;
    case 4:
      return GL_LEQUAL;
    case 5:
      return GL_GREATER;
    case 6:
      return GL_NOTEQUAL;
    case 7:
      return GL_GEQUAL;
    default:
      return GL_ALWAYS;
  }
}

// Number 1, wrap, is covered by the default, as are unknown modes.
GLenum AddressMode(DWORD a) {
  switch (a) {
    case 2:
      return GL_MIRRORED_REPEAT;
    case 3:
      return GL_CLAMP_TO_EDGE;
    case 4:
      return GL_CLAMP_TO_BORDER;
    case 5:
      return GL_MIRROR_CLAMP_TO_EDGE;
    default:
      return GL_REPEAT;
  }
}

// GL folds Direct3D's separate minify and mip filters into one value. Filters above linear, such
// as anisotropic, count as linear. Linear with mip point gives GL_LINEAR_MIPMAP_NEAREST, and
// without a mip filter only the base level is read.
GLenum MinFilter(DWORD min, DWORD mip) {
  const bool linear = min >= D3DTEXF_LINEAR;
  if (mip == D3DTEXF_NONE) return linear ? GL_LINEAR : GL_NEAREST;
  if (mip == D3DTEXF_POINT) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// Returns 0 after printing the driver's log when compilation fails. Otherwise the caller owns the
// shader and has to delete it.
GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "OpenGL shader refused: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// A linked program of the two sources, or 0 (with a line on stderr).
GLuint Link(const std::string& vertex, const std::string& fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex.c_str());
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str());
  // Both stages are compiled before either is checked, so one run reports the errors of both.
  // Whichever one succeeded still has to be freed.
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and lives as long as the program holds it, so
  // this can come before the link status is read.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    std::fprintf(stderr, "OpenGL program refused: %s\n", log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Unknown operations collapse to one value, 27, so operations 40 and 99 share a key and do not
// each build a program.
uint8_t Operation(DWORD op) { return static_cast<uint8_t>(std::min(op, kLastOperation + 1)); }
// Keeps the four-bit source selector and the two modifier bits, complement and alpha replicate.
uint8_t Argument(DWORD arg) { return static_cast<uint8_t>(arg & 0x3F); }

// Which arguments an operation reads: 1 arg1, 2 arg2, 4 arg0.
int ArgumentsRead(DWORD op) {
  switch (op) {
    case 2:
      return 1;
    case 3:
      return 2;
    case 25:
    case 26:
      return 7;
    // Every other operation is taken to read arg1 and arg2, which is 1 + 2.
    default:
      return 3;
  }
}

// The mask 15 drops the modifier bits, so a complemented texture argument still counts. Arguments
// the operation does not read are ignored, even when they name the texture.
bool ReadsTexture(DWORD op, DWORD arg1, DWORD arg2, DWORD arg0) {
  if (op == 13 || op == 15) return true;  // blends by the texture's alpha
  const int used = ArgumentsRead(op);
  return ((used & 1) && (arg1 & 15) == D3DTA_TEXTURE) || ((used & 2) && (arg2 & 15) == D3DTA_TEXTURE) ||
         ((used & 4) && (arg0 & 15) == D3DTA_TEXTURE);
}

}  // namespace

// ---------------------------------------------------------------------------
// GL state cache

void GlStateCache::Invalidate() { *this = GlStateCache(); }

// Remembers four switches. Other capabilities go straight to the driver each time, so they need no
// slot here.
void GlStateCache::Enable(GLenum cap, bool on) {
  int index = kBlend;
  switch (cap) {
    case GL_BLEND:
      index = kBlend;
      break;
    case GL_DEPTH_TEST:
      index = kDepthTest;
      break;
    case GL_CULL_FACE:
      index = kCull;
      break;
    case GL_SCISSOR_TEST:
      index = kScissor;
      break;
    default:
      if (on) {
        glEnable(cap);
      } else {
        glDisable(cap);
      }
      return;
  }
  // On is 1 and off is 2, so an entry of 0 matches neither and the GL call goes through.
  const int want = on ? 1 : 2;
  if (caps_[index] == want) return;
  caps_[index] = want;
  if (on) {
    glEnable(cap);
  } else {
    glDisable(cap);
  }
}

void GlStateCache::ColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
  // Packs the four switches into one number to compare: red and alpha alone make 1 + 8 = 9.
  const uint32_t m = (r ? 1u : 0u) | (g ? 2u : 0u) | (b ? 4u : 0u) | (a ? 8u : 0u);
  if (m == colorMask_) return;
  colorMask_ = m;
  glColorMask(r, g, b, a);
}

void GlStateCache::DepthMask(GLboolean on) {
  if (depthMask_ == (on ? 1 : 0)) return;
  depthMask_ = on ? 1 : 0;
  glDepthMask(on);
}

void GlStateCache::StencilMask(GLuint mask) {
  // Compared in 64 bits, where the full mask 0xFFFFFFFF is distinct from -1.
  if (stencilMask_ == static_cast<int64_t>(mask)) return;
  stencilMask_ = mask;
  glStencilMask(mask);
}

void GlStateCache::BlendFunc(GLenum source, GLenum destination) {
  // One GL call sets both factors, for colour and alpha alike, so a change in either sends the
  // pair.
  if (source == blendSrc_ && destination == blendDst_) return;
  blendSrc_ = source;
  blendDst_ = destination;
  glBlendFunc(source, destination);
}

void GlStateCache::BlendEquation(GLenum equation) {
  if (equation == blendEq_) return;
  blendEq_ = equation;
  glBlendEquation(equation);
}

void GlStateCache::BlendColor(uint32_t argb) {
  if (blendColor_ == static_cast<int64_t>(argb)) return;
  // The packed colour is what gets compared, so the conversion to floats is skipped when nothing
  // changed.
  blendColor_ = argb;
  float c[4];
  ColourToFloats(argb, c);
  glBlendColor(c[0], c[1], c[2], c[3]);
}

void GlStateCache::DepthFunc(GLenum func) {
  if (func == depthFunc_) return;
  depthFunc_ = func;
  glDepthFunc(func);
}

void GlStateCache::CullFace(GLenum face) {
  if (face == cullFace_) return;
  cullFace_ = face;
  glCullFace(face);
}

void GlStateCache::PolygonMode(GLenum mode) {
  if (mode == polygonMode_) return;
  polygonMode_ = mode;
  // Core profiles accept no other face argument, so front and back cannot have separate modes.
  glPolygonMode(GL_FRONT_AND_BACK, mode);
}

void GlStateCache::Viewport(GLint x, GLint y, GLsizei w, GLsizei h) {
  const std::array<GLint, 4> v{x, y, w, h};
  if (v == viewport_) return;
  viewport_ = v;
  glViewport(x, y, w, h);
}

void GlStateCache::DepthRange(float n, float f) {
  // An exact comparison is enough here: the aim is to skip identical calls, not close ones.
  if (depthRange_[0] == n && depthRange_[1] == f) return;
  depthRange_ = {n, f};
  glDepthRangef(n, f);
}

void GlStateCache::Scissor(GLint x, GLint y, GLsizei w, GLsizei h) {
  const std::array<GLint, 4> v{x, y, w, h};
  if (v == scissor_) return;
  scissor_ = v;
  glScissor(x, y, w, h);
}

// ---------------------------------------------------------------------------
// Pipeline

GlPipeline::~GlPipeline() {
  // The context is current while the device lives (the device owns us).
  for (auto& [fvf, vao] : vertexArrays_) glDeleteVertexArrays(1, &vao);
  // Init creates all the samplers in one call, so the first name tells whether any exist.
  if (samplers_[0] != 0) glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  for (auto& [key, program] : programs_) {
    // Keys the driver refused are stored with a null program.
    if (program) glDeleteProgram(program->id);
  }
  if (generic_.id != 0) glDeleteProgram(generic_.id);
}

// A null key builds the generic program, which takes its switches from uniforms. On failure it
// returns false with program.id at 0 and the tables not filled in.
bool GlPipeline::Build(Program& program, const ShaderKey* key) {
  const auto start = std::chrono::steady_clock::now();
  program.id = Link(PipelineVertexShader(key), PipelineFragmentShader(key));
  if (program.id == 0) return false;
  program.locations.resize(kUniformCount);
  // A uniform the linked program does not use gets location -1, which Upload skips. Specialised
  // programs may lack many of them.
  for (int i = 0; i < kUniformCount; ++i) program.locations[i] = glGetUniformLocation(program.id, kUniformNames[i]);
  // Version 0 stands for nothing sent yet. Set hands out versions by incrementing first, so a
  // stored value differs from 0 and reaches a new program.
  program.versions.assign(kUniformCount, 0);
  program.synced = 0;
  for (int i = 0; i < static_cast<int>(kTextureStageCount); ++i) {
    const std::string name = "uTex" + std::to_string(i);
    const GLint location = glGetUniformLocation(program.id, name.c_str());
    // Ties uTex0 to texture unit 0, uTex1 to unit 1 and so on. This is fixed for the program's
    // life, so it stays out of the versioned uniforms.
    if (location >= 0) glProgramUniform1i(program.id, location, i);
  }
  // Only specialised programs are counted. The time covers generating the source, compiling,
  // linking and looking up the uniforms.
  if (key != nullptr) {
    DeviceCounters& counters = OpenGlDeviceCounters();
    ++counters.programsBuilt;
    counters.programBuildMicroseconds +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  }
  return true;
}

bool GlPipeline::Init() {
  // The generic program is the fallback for everything else, so without it there is no pipeline.
  if (!Build(generic_, nullptr)) return false;
  program_ = &generic_;
  glUseProgram(generic_.id);
  values_.assign(kUniformCount, {});

  glCreateBuffers(1, &buffer_);
  bufferSize_ = kInitialBuffer;
  // A null pointer allocates storage without filling it; Reserve maps pieces of it later.
  glNamedBufferData(buffer_, static_cast<GLsizeiptr>(bufferSize_), nullptr, GL_STREAM_DRAW);
  bufferHead_ = 0;

  glCreateSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
  // A bound sampler object overrides the texture's own filter and wrap settings. The bindings stay
  // as they are, and ApplySamplers changes the objects' parameters.
  for (GLuint i = 0; i < samplers_.size(); ++i) glBindSampler(i, samplers_[i]);

  // What a vertex without the attribute reads: white diffuse, no specular.
  glVertexAttrib4f(kDiffuse, 1.0f, 1.0f, 1.0f, 1.0f);
  glVertexAttrib4f(kSpecular, 0.0f, 0.0f, 0.0f, 0.0f);
  glVertexAttrib3f(kNormal, 0.0f, 0.0f, 0.0f);
  glVertexAttrib2f(kTexCoord, 0.0f, 0.0f);

  // Direct3D's conventions: depth 0..1 in clip space, clockwise front faces,
  // the first vertex colours a flat triangle, no sRGB conversion.
  glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
  glFrontFace(GL_CW);
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glDisable(GL_FRAMEBUFFER_SRGB);
  glDisable(GL_DITHER);
  // The calls above went past the cache, so it is reset and the first draw sends its state afresh.
  gl_.Invalidate();
  // A pattern meant to match no real sampler state, which makes the first ApplySamplers write
  // every stage.
  for (auto& st : samplerStates_) st.fill(~0u);
  dirty_ = kDirtyAll;
  return glGetError() == GL_NO_ERROR;
}

// Looks up or builds the program for a key, and falls back to the generic one. The raw bytes of
// the key are the map key, so any byte that differs, even in an unused field, would count as
// another program.
GlPipeline::Program* GlPipeline::ProgramFor(const ShaderKey& key) {
  std::string bytes(reinterpret_cast<const char*>(&key), sizeof key);
  const auto found = programs_.find(bytes);
  if (found != programs_.end()) return found->second ? found->second.get() : &generic_;
  // Refused keys take up entries too. Once the limit is reached, keys already present still find
  // their programs.
  if (programs_.size() >= kMaxPrograms) return &generic_;
  auto program = std::make_unique<Program>();
  // A key the driver refuses is remembered as refused and drawn generically.
  if (!Build(*program, &key)) program.reset();
  Program* made = program ? program.get() : &generic_;
  // The pointer was taken before the move. It stays valid because the map owns the program through
  // a unique_ptr, and the object itself does not move.
  programs_.emplace(std::move(bytes), std::move(program));
  return made;
}

// Bytes one vertex takes, or 0 for an unsupported position type. The order and sizes have to agree
// with the offsets in VertexArrayFor. For 0x112 it gives 12 for the position, 12 for the normal
// and 8 for one pair of coordinates, 32 in all.
uint32_t GlPipeline::VertexSize(DWORD fvf) {
  uint32_t size = 0;
  switch (fvf & kFvfPositionMask) {
    case D3DFVF_XYZ:
      size = 12;
      break;
    case D3DFVF_XYZRHW:
      size = 16;
      break;
    default:
      return 0;
  }
  if (fvf & D3DFVF_NORMAL) size += 12;
  if (fvf & kFvfPsize) size += 4;
  if (fvf & D3DFVF_DIFFUSE) size += 4;
  if (fvf & D3DFVF_SPECULAR) size += 4;
  const uint32_t sets = (fvf >> 8) & 0xF;
  for (uint32_t i = 0; i < sets; ++i) {
    // Each set has a two-bit code from bit 16 up. The codes are not in order of size: 0 means two
    // floats, 1 three, 2 four and 3 one.
    static constexpr uint32_t kFloats[4] = {2, 3, 4, 1};
    size += 4 * kFloats[(fvf >> (16 + 2 * i)) & 3];
  }
  return size;
}

// Stores a uniform value for all programs and gives it a new version only if its bits or length
// changed. The data is handled as 32-bit words, so bytes must be a multiple of 4. Going from three
// lights to two shrinks an array from 12 words to 8 and counts as a change.
void GlPipeline::Set(int id, Type type, int count, const void* data, size_t bytes) {
  UniformValue& u = values_[id];
  const size_t words = bytes / 4;
  if (u.version != 0 && u.data.size() == words && std::memcmp(u.data.data(), data, bytes) == 0) return;
  u.type = type;
  u.count = count;
  u.data.assign(static_cast<const uint32_t*>(data), static_cast<const uint32_t*>(data) + words);
  u.version = ++version_;
}

// Brings the program's uniforms up to the values the draws want.
void GlPipeline::Upload(Program& p) {
  // The quick way out for most draws: no value has changed since this program was last brought up
  // to date.
  if (p.synced == version_) return;
  p.synced = version_;
  for (int id = 0; id < kUniformCount; ++id) {
    const UniformValue& u = values_[id];
    const GLint location = p.locations[id];
    // Versions are kept per program. One that was idle while others drew catches up here, sending
    // just the values that moved on in the meantime.
    if (location < 0 || u.version == 0 || p.versions[id] == u.version) continue;
    p.versions[id] = u.version;
    const size_t words = u.data.size();
    switch (u.type) {
      case kInt: {
        const auto* v = reinterpret_cast<const GLint*>(u.data.data());
        // The integer uniforms are either single values or arrays of four-component vectors, so
        // the word count tells them apart.
        if (words == 1) {
          glProgramUniform1i(p.id, location, *v);
        } else {
          glProgramUniform4iv(p.id, location, u.count, v);
        }
        break;
      }
      case kFloat: {
        const auto* f = reinterpret_cast<const GLfloat*>(u.data.data());
        if (words == 1) {
          glProgramUniform1f(p.id, location, *f);
        } else if (words == 3) {
          // Three words is the fog triple that ApplyRender stores through Set directly.
          glProgramUniform3fv(p.id, location, 1, f);
        } else {
          glProgramUniform4fv(p.id, location, u.count, f);
        }
        break;
      }
      case kMat3:
        // The 3 x 3 is stored by rows, so GL is asked to transpose it, unlike the 4 x 4 matrices
        // below.
        glProgramUniformMatrix3fv(p.id, location, 1, GL_TRUE, reinterpret_cast<const GLfloat*>(u.data.data()));
        break;
      case kMat4:
        glProgramUniformMatrix4fv(p.id, location, 1, GL_FALSE, reinterpret_cast<const GLfloat*>(u.data.data()));
        break;
    }
  }
}

void GlPipeline::SetInt(int id, int v) { Set(id, kInt, 1, &v, sizeof v); }
void GlPipeline::SetFloat(int id, float v) { Set(id, kFloat, 1, &v, sizeof v); }
// The count is in vectors of four, not in floats.
void GlPipeline::SetVec4(int id, const float* v, int count) {
  Set(id, kFloat, count, v, sizeof(float) * 4 * static_cast<size_t>(count));
}
void GlPipeline::SetIvec4(int id, const int* v, int count) {
  Set(id, kInt, count, v, sizeof(int) * 4 * static_cast<size_t>(count));
}
void GlPipeline::SetMat(int id, const float* m, bool four) {
  Set(id, four ? kMat4 : kMat3, 1, m, sizeof(float) * (four ? 16 : 9));
}

// Handles render states that do not depend on the vertex format. Most shader switches go out
// twice: as uniforms for the generic program, which has no key, and in key_ for the specialised
// ones.
void GlPipeline::ApplyRender(const DeviceStates& s) {
  const auto& r = s.render;
  gl_.Enable(GL_BLEND, r[D3DRS_ALPHABLENDENABLE] != 0);
  // With blending off the factors have no effect, so they are left alone until it is turned on
  // again.
  if (r[D3DRS_ALPHABLENDENABLE] != 0) {
    DWORD src = r[D3DRS_SRCBLEND], dst = r[D3DRS_DESTBLEND];
    // The two "both" factors set source and destination together.
    if (src == 12) src = 5, dst = 6;
    if (src == 13) src = 6, dst = 5;
    gl_.BlendFunc(BlendFactor(src), BlendFactor(dst));
    gl_.BlendEquation(BlendEquation(r[D3DRS_BLENDOP]));
    const auto constant = [](DWORD f) { return f == D3DBLEND_BLENDFACTOR || f == D3DBLEND_INVBLENDFACTOR; };
    // The constant colour matters only to factors that read it.
    if (constant(src) || constant(dst)) gl_.BlendColor(r[D3DRS_BLENDFACTOR]);
  }
  // Without a depth surface GL passes every fragment, as Direct3D does.
  const bool depthTest = r[D3DRS_ZENABLE] != 0;
  gl_.Enable(GL_DEPTH_TEST, depthTest);
  if (depthTest) {
    gl_.DepthFunc(CompareFunc(r[D3DRS_ZFUNC]));
    // GL writes no depth while the depth test is off, so the mask can wait until the test is on.
    gl_.DepthMask(r[D3DRS_ZWRITEENABLE] != 0 ? GL_TRUE : GL_FALSE);
  }
  // Front faces are clockwise; culling CCW removes the back faces.
  const DWORD cull = r[D3DRS_CULLMODE];
  gl_.Enable(GL_CULL_FACE, cull == 2 || cull == 3);
  // Mode 3 culls counter-clockwise triangles, which are GL's back faces here; mode 2 culls
  // clockwise ones, the front.
  if (cull == 2 || cull == 3) gl_.CullFace(cull == 3 ? GL_BACK : GL_FRONT);
  const DWORD mask = r[D3DRS_COLORWRITEENABLE];
  // Write-enable bits: 1 red, 2 green, 4 blue, 8 alpha.
  gl_.ColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
  const DWORD fill = r[D3DRS_FILLMODE];
  gl_.PolygonMode(fill == 1 ? GL_POINT : fill == 2 ? GL_LINE : GL_FILL);

  // 8 is the always-pass function, so a disabled test and one that passes everything look the same
  // to the shaders.
  const DWORD alphaFunc = r[D3DRS_ALPHATESTENABLE] != 0 ? r[D3DRS_ALPHAFUNC] : 8;
  SetInt(k_uAlphaFunc, static_cast<int>(alphaFunc));
  // Functions outside NEVER..GREATEREQUAL pass everything, as no test does.
  key_.alphaFunc = static_cast<uint8_t>(alphaFunc >= 1 && alphaFunc <= 7 ? alphaFunc : 8);
  key_.flat = r[D3DRS_SHADEMODE] == 1 ? 1 : 0;
  key_.specularAdd = r[D3DRS_SPECULARENABLE] != 0 ? 1 : 0;
  // Starts out equal to specularAdd. SelectProgram clears it in its own copy when lighting is off.
  key_.litSpecular = key_.specularAdd;
  key_.rangeFog = r[D3DRS_RANGEFOGENABLE] != 0 ? 1 : 0;
  SetInt(k_uAlphaRef, static_cast<int>(r[D3DRS_ALPHAREF] & 0xFF));
  float tf[4];
  ColourToFloats(r[D3DRS_TEXTUREFACTOR], tf);
  SetVec4(k_uTFactor, tf);
  SetInt(k_uFlat, r[D3DRS_SHADEMODE] == 1 ? 1 : 0);
  SetInt(k_uSpecularAdd, r[D3DRS_SPECULARENABLE] != 0 ? 1 : 0);
  float fogColour[4];
  ColourToFloats(r[D3DRS_FOGCOLOR], fogColour);
  SetVec4(k_uFogColour, fogColour);
  // Order is start, end, density. Set is called directly because the helpers cover one, four, nine
  // or sixteen floats, not three.
  const float fog[3] = {BitsToFloat(r[D3DRS_FOGSTART]), BitsToFloat(r[D3DRS_FOGEND]), BitsToFloat(r[D3DRS_FOGDENSITY])};
  Set(k_uFog, kFloat, 1, fog, sizeof fog);
  SetInt(k_uNormalize, r[D3DRS_NORMALIZENORMALS] != 0 ? 1 : 0);
  SetInt(k_uLocalViewer, r[D3DRS_LOCALVIEWER] != 0 ? 1 : 0);
  SetInt(k_uSpecular, r[D3DRS_SPECULARENABLE] != 0 ? 1 : 0);
  SetInt(k_uRangeFog, r[D3DRS_RANGEFOGENABLE] != 0 ? 1 : 0);
  float ambient[4];
  ColourToFloats(r[D3DRS_AMBIENT], ambient);
  SetVec4(k_uAmbient, ambient);
}

// States that depend on the vertex format as well as on render states.
void GlPipeline::ApplyFvfStates(const DeviceStates& s) {
  const auto& r = s.render;
  const bool rhw = (s.fvf & kFvfPositionMask) == D3DFVF_XYZRHW;
  SetInt(k_uRhw, rhw ? 1 : 0);
  // Pre-transformed vertices are already in screen space and are not lit, whatever the state says.
  SetInt(k_uLighting, r[D3DRS_LIGHTING] != 0 && !rhw ? 1 : 0);

  // Material colours from the vertex where asked and present.
  auto source = [&](uint32_t state) {
    // Yields 0 for the material colour, 1 for the vertex diffuse and 2 for the vertex specular. A
    // state asking for COLOR1 on a format without diffuse falls back to 0.
    if (r[D3DRS_COLORVERTEX] == 0) return 0;
    const DWORD v = r[state];
    if (v == D3DMCS_COLOR1 && (s.fvf & D3DFVF_DIFFUSE) != 0) return 1;
    if (v == D3DMCS_COLOR2 && (s.fvf & D3DFVF_SPECULAR) != 0) return 2;
    return 0;
  };
  // The order is diffuse, specular, ambient, emissive, which differs from the field order of
  // D3DMATERIAL9.
  const int sources[4] = {source(D3DRS_DIFFUSEMATERIALSOURCE), source(D3DRS_SPECULARMATERIALSOURCE),
                          source(D3DRS_AMBIENTMATERIALSOURCE), source(D3DRS_EMISSIVEMATERIALSOURCE)};
  SetIvec4(k_uMatSource, sources);

  // Table fog wins over vertex fog; pre-transformed vertices carry their
  // vertex fog in the specular alpha.
  int kind = 0, vertexFormula = 0, tableFormula = 0;
  if (r[D3DRS_FOGENABLE] != 0) {
    const DWORD table = r[D3DRS_FOGTABLEMODE], vertex = r[D3DRS_FOGVERTEXMODE];
    // Modes 1 to 3 select a formula. With table mode 3 and vertex mode 1, kind is 2, the table
    // formula is 3 and the vertex formula stays 0.
    if (table >= 1 && table <= 3) {
      kind = 2;
      tableFormula = static_cast<int>(table);
    } else {
      kind = 1;
      vertexFormula = !rhw && vertex >= 1 && vertex <= 3 ? static_cast<int>(vertex) : 0;
    }
  }
  SetInt(k_uFogKind, kind);
  SetInt(k_uFogFormula, vertexFormula);
  SetInt(k_uFogTableFormula, tableFormula);
  // Per-pixel fog reads the eye distance under a perspective projection, the
  // depth value otherwise (and always for pre-transformed vertices).
  const D3DMATRIX proj = s.GetTransform(D3DTS_PROJECTION);
  // An orthographic projection has 1 in the corner element, a usual perspective one 0. This is why
  // a transform change has to rerun this method.
  const bool usesW = !rhw && proj.m[3][3] != 1.0f;
  SetInt(k_uFogUsesW, usesW ? 1 : 0);
  key_.rhw = rhw ? 1 : 0;
  key_.lighting = r[D3DRS_LIGHTING] != 0 && !rhw ? 1 : 0;
  key_.fogKind = static_cast<uint8_t>(kind);
  key_.vertexFog = static_cast<uint8_t>(vertexFormula);
  key_.tableFog = static_cast<uint8_t>(tableFormula);
  // Recorded only for table fog. Otherwise a switch between perspective and orthographic would ask
  // for a second program that draws the same.
  key_.fogUsesW = kind == 2 && usesW ? 1 : 0;
}

void GlPipeline::ApplyTransforms(const DeviceStates& s) {
  const D3DMATRIX world = s.GetTransform(D3DTS_WORLD);
  const D3DMATRIX view = s.GetTransform(D3DTS_VIEW);
  const D3DMATRIX proj = s.GetTransform(D3DTS_PROJECTION);
  const D3DMATRIX wv = Multiply(world, view);
  // Row-vector matrices read as column-major are already the transpose GLSL wants.
  SetMat(k_uWorldView, &wv.m[0][0], true);
  // Kept apart from world-view because lighting and fog work in view space, before projection.
  SetMat(k_uProj, &proj.m[0][0], true);
  // Normals go through the inverse of the upper 3 x 3 (transposed twice over).
  const auto& m = wv.m;
  const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                    m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  // Identity is what remains when the matrix cannot be inverted, for instance when one axis is
  // scaled to zero.
  float inv[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  if (det != 0.0f) {
    // The inverse is the adjugate divided by the determinant. A uniform scale of 2 has determinant
    // 8 and gives inv[0] = 4 / 8 = 0.5.
    const float k = 1.0f / det;
    inv[0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
    inv[1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
    inv[2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
    inv[3] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * k;
    inv[4] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
    inv[5] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
    inv[6] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
    inv[7] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
    inv[8] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
  }
  // Stored by rows and transposed on upload, so GLSL gets the inverse itself. That matrix times a
  // column normal equals the row normal times the inverse transpose, which keeps normals
  // perpendicular under uneven scaling.
  SetMat(k_uNormalMatrix, inv, false);
}

// Packs the enabled directional lights without gaps and sends the material. Directions depend on
// the view matrix, so Draw also runs this after a transform change.
void GlPipeline::ApplyLights(const DeviceStates& s) {
  const D3DMATRIX view = s.GetTransform(D3DTS_VIEW);
  float dir[32] = {}, diffuse[32] = {}, specular[32] = {}, ambient[32] = {};
  int count = 0;
  for (const auto& [index, enabled] : s.lightEnabled) {
    // The arrays hold 8 lights of 4 floats each. Lights skipped below do not use up a place.
    if (!enabled || count == 8) continue;
    const auto it = s.lights.find(index);
    if (it == s.lights.end() || it->second.Type != D3DLIGHT_DIRECTIONAL) continue;
    const D3DLIGHT9& l = it->second;
    // Towards the light, in view space.
    const float x = l.Direction.x, y = l.Direction.y, z = l.Direction.z;
    float v[3];
    // Uses only the rotation rows of the view matrix, since a direction is not moved by
    // translation. Under an identity view, a light shining along (0, 0, 1) gives (0, 0, -1).
    for (int j = 0; j < 3; ++j) v[j] = -(x * view.m[0][j] + y * view.m[1][j] + z * view.m[2][j]);
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero direction stays zero and is not divided by its length.
    for (int j = 0; j < 3; ++j) dir[count * 4 + j] = len > 0.0f ? v[j] / len : 0.0f;
    ValueToFloats(l.Diffuse, &diffuse[count * 4]);
    ValueToFloats(l.Specular, &specular[count * 4]);
    ValueToFloats(l.Ambient, &ambient[count * 4]);
    ++count;
  }
  SetInt(k_uLightCount, count);
  if (count > 0) {
    SetVec4(k_uLightDir, dir, count);
    SetVec4(k_uLightDiffuse, diffuse, count);
    SetVec4(k_uLightSpecular, specular, count);
    SetVec4(k_uLightAmbient, ambient, count);
  }
  float c[4];
  ValueToFloats(s.material.Diffuse, c);
  SetVec4(k_uMatDiffuse, c);
  ValueToFloats(s.material.Ambient, c);
  SetVec4(k_uMatAmbient, c);
  ValueToFloats(s.material.Specular, c);
  SetVec4(k_uMatSpecular, c);
  ValueToFloats(s.material.Emissive, c);
  SetVec4(k_uMatEmissive, c);
  SetFloat(k_uMatPower, s.material.Power);
}

// Turns the texture stages into uniform arrays for the generic program and stage keys for
// specialised ones, and binds the textures the stages really read.
void GlPipeline::ApplyStages(const DrawContext& c) {
  const DeviceStates& s = *c.states;
  int colour[32] = {}, alpha[32] = {};
  float texMap[32] = {};
  int count = 0;
  // Stages after the end of the chain have to be zero, or leftovers from an earlier draw would
  // make equal states look like different keys.
  key_.stages = {};
  for (uint32_t i = 0; i < kTextureStageCount; ++i) {
    const auto& st = s.stage[i];
    DWORD cop = st[D3DTSS_COLOROP];
    // The first disabled stage ends the chain.
    if (cop == D3DTOP_DISABLE || cop == 0) break;
    DWORD c1 = st[D3DTSS_COLORARG1], c2 = st[D3DTSS_COLORARG2], c0 = st[D3DTSS_COLORARG0];
    DWORD aop = st[D3DTSS_ALPHAOP], a1 = st[D3DTSS_ALPHAARG1], a2 = st[D3DTSS_ALPHAARG2], a0 = st[D3DTSS_ALPHAARG0];
    // Textures bound here have to be GlTexture objects, as the cast does not check.
    const auto* texture = static_cast<const GlTexture*>((*c.textures)[i].get());
    // A stage reading a texture that is not there passes the colour on.
    if (texture == nullptr) {
      if (ReadsTexture(cop, c1, c2, c0)) cop = D3DTOP_SELECTARG1, c1 = D3DTA_CURRENT;
      // The alpha operation is judged separately, so a stage may keep its colour operation and
      // replace only its alpha.
      if (aop != D3DTOP_DISABLE && ReadsTexture(aop, a1, a2, a0)) aop = D3DTOP_SELECTARG1, a1 = D3DTA_CURRENT;
    }
    // Evaluated after the replacement above, with the arguments that are really in force.
    const bool sampled = texture != nullptr &&
                         (ReadsTexture(cop, c1, c2, c0) || (aop != D3DTOP_DISABLE && ReadsTexture(aop, a1, a2, a0)));
    colour[i * 4 + 0] = static_cast<int>(cop);
    colour[i * 4 + 1] = static_cast<int>(c1);
    colour[i * 4 + 2] = static_cast<int>(c2);
    colour[i * 4 + 3] = static_cast<int>(c0);
    alpha[i * 4 + 0] = static_cast<int>(aop == 0 ? D3DTOP_DISABLE : aop);
    alpha[i * 4 + 1] = static_cast<int>(a1);
    alpha[i * 4 + 2] = static_cast<int>(a2);
    alpha[i * 4 + 3] = static_cast<int>(a0);
    const bool flip = texture != nullptr && texture->renderTarget();
    // A render target drawn smaller is read in its drawn area: u scaled, v
    // scaled and flipped.
    const GlSurface* area = flip ? texture->targetSurface() : nullptr;
    const bool reduced = area != nullptr && area->Reduced();
    // A target of 800 x 600 drawn at 400 x 300 gives 0.5 for both scales, and a texMap entry of 1,
    // -0.5, the sampled flag and 0.5.
    const float su = reduced ? static_cast<float>(area->DrawnWidth()) / static_cast<float>(area->desc().Width) : 1.0f;
    const float sv = reduced ? static_cast<float>(area->DrawnHeight()) / static_cast<float>(area->desc().Height) : 1.0f;
    texMap[i * 4 + 0] = flip ? 1.0f : 0.0f;
    texMap[i * 4 + 1] = flip ? -sv : 1.0f;
    texMap[i * 4 + 2] = sampled ? 1.0f : 0.0f;
    texMap[i * 4 + 3] = su;
    // A stage that does not sample keeps its old binding, so a later stage setup reading the same
    // texture needs no new bind.
    if (sampled && boundTextures_[i] != texture->name()) {
      glBindTextureUnit(i, texture->id());
      boundTextures_[i] = texture->name();
    }
    // Arguments the operations cannot read stay out of the key.
    StageKey& k = key_.stages[i];
    // States that differ only in an unread argument thus share a program. Selecting arg1, for
    // example, leaves the other two at 0.
    const int colourReads = ArgumentsRead(cop);
    k.colourOp = Operation(cop);
    k.colourArg1 = (colourReads & 1) != 0 ? Argument(c1) : 0;
    k.colourArg2 = (colourReads & 2) != 0 ? Argument(c2) : 0;
    k.colourArg0 = (colourReads & 4) != 0 ? Argument(c0) : 0;
    k.alphaOp = aop == 0 ? static_cast<uint8_t>(D3DTOP_DISABLE) : Operation(aop);
    // With alpha disabled its arguments stay 0 from the reset above.
    if (k.alphaOp != D3DTOP_DISABLE) {
      const int alphaReads = ArgumentsRead(aop);
      k.alphaArg1 = (alphaReads & 1) != 0 ? Argument(a1) : 0;
      k.alphaArg2 = (alphaReads & 2) != 0 ? Argument(a2) : 0;
      k.alphaArg0 = (alphaReads & 4) != 0 ? Argument(a0) : 0;
    }
    k.sampled = sampled ? 1 : 0;
    // Coordinates pass unchanged unless a render target is sampled; then they are flipped, and
    // also scaled if it was drawn smaller.
    k.mapping = !sampled || !flip ? kTexAsGiven : reduced ? kTexAreaInFragment : kTexFlipped;
    ++count;
  }
  key_.stageCount = static_cast<uint8_t>(count);
  // The only texture of a draw maps its coordinates once per vertex (a
  // fragment program reading them as they come is what a software
  // renderer's fastest paths want).
  key_.vertexTexMap = 0;
  int sampledStages = 0, areaStage = -1;
  for (int i = 0; i < count; ++i) {
    sampledStages += key_.stages[static_cast<size_t>(i)].sampled;
    if (key_.stages[static_cast<size_t>(i)].mapping == kTexAreaInFragment) areaStage = i;
  }
  // With one sampled stage the vertex program can do the scaling. With more, each stage may need
  // its own mapping, so the work stays in the fragment program.
  if (sampledStages == 1 && areaStage >= 0) {
    key_.stages[static_cast<size_t>(areaStage)].mapping = kTexAreaInVertex;
    // One more than the stage number, leaving 0 for none: stage 0 is stored as 1.
    key_.vertexTexMap = static_cast<uint8_t>(areaStage + 1);
  }
  SetInt(k_uStageCount, count);
  if (count > 0) {
    SetIvec4(k_uColourOp, colour, count);
    SetIvec4(k_uAlphaOp, alpha, count);
    SetVec4(k_uTexMap, texMap, count);
  }
}

// The program for the switches in force; the generic one when
// specialisation is off or the key has no program of its own.
void GlPipeline::SelectProgram() {
  // Works on a copy because key_ must keep the raw switches. Going from pre-transformed to lit
  // vertices may rerun ApplyFvfStates alone, and litSpecular has to be still there.
  ShaderKey key = key_;
  // Switches that the others make meaningless.
  if (key.lighting == 0) key.litSpecular = 0;
  if (key.vertexFog == 0) key.rangeFog = 0;
  // Most state changes (a new world matrix, another texture) keep the key.
  if (specialised_ == gSpecialisedShaders && std::memcmp(&key, &programKey_, sizeof key) == 0) return;
  specialised_ = gSpecialisedShaders;
  programKey_ = key;
  Program* program = specialised_ ? ProgramFor(key) : &generic_;
  // Different keys may lead to the same program, such as the generic one, and then nothing needs
  // binding.
  if (program != program_) {
    glUseProgram(program->id);
    program_ = program;
  }
}

void GlPipeline::ApplySamplers(const DeviceStates& s) {
  for (uint32_t i = 0; i < kTextureStageCount; ++i) {
    const auto& sm = s.sampler[i];
    const std::array<DWORD, 5> now{sm[D3DSAMP_MAGFILTER], sm[D3DSAMP_MINFILTER], sm[D3DSAMP_MIPFILTER],
                                   sm[D3DSAMP_ADDRESSU], sm[D3DSAMP_ADDRESSV]};
    // Compares all five states of a stage at once; one difference sends all five.
    if (now == samplerStates_[i]) continue;
    samplerStates_[i] = now;
    const GLuint id = samplers_[i];
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, now[0] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(MinFilter(now[1], now[2])));
    glSamplerParameteri(id, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(now[3])));
    glSamplerParameteri(id, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(now[4])));
  }
}

// One vertex array per vertex format, created on first use and kept. The stride is not part of it,
// as Draw sets that separately.
GLuint GlPipeline::VertexArrayFor(DWORD fvf) {
  const auto found = vertexArrays_.find(fvf);
  if (found != vertexArrays_.end()) return found->second;
  GLuint vao = 0;
  glCreateVertexArrays(1, &vao);
  auto attribute = [vao](GLuint location, GLint size, GLenum type, GLboolean normalised, GLuint offset) {
    glEnableVertexArrayAttrib(vao, location);
    glVertexArrayAttribFormat(vao, location, size, type, normalised, offset);
    glVertexArrayAttribBinding(vao, location, 0);
  };
  GLuint offset = 0;
  const bool rhw = (fvf & kFvfPositionMask) == D3DFVF_XYZRHW;
  attribute(kPosition, rhw ? 4 : 3, GL_FLOAT, GL_FALSE, 0);
  offset = rhw ? 16 : 12;
  if (fvf & D3DFVF_NORMAL) attribute(kNormal, 3, GL_FLOAT, GL_FALSE, offset), offset += 12;
  // Moves past the point size so that the colours after it are read from the right place.
  if (fvf & kFvfPsize) offset += 4;
  // 0xAARRGGBB colours are B, G, R, A bytes.
  if (fvf & D3DFVF_DIFFUSE) attribute(kDiffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, offset), offset += 4;
  if (fvf & D3DFVF_SPECULAR) attribute(kSpecular, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, offset), offset += 4;
  if (((fvf >> 8) & 0xF) > 0) {
    static constexpr GLint kFloats[4] = {2, 3, 4, 1};
    // Feeds the first coordinate set only, and at most two floats of it. For 0x112 it starts at
    // byte 24, after position and normal.
    attribute(kTexCoord, std::min(2, kFloats[(fvf >> 16) & 3]), GL_FLOAT, GL_FALSE, offset);
  }
  // The index buffer binding belongs to the vertex array. Vertices and indices share one buffer,
  // whose name stays the same when Reserve replaces its storage.
  glVertexArrayElementBuffer(vao, buffer_);
  vertexArrays_[fvf] = vao;
  return vao;
}

// Maps room for bytes in the stream and returns the pointer with its offset, or null if mapping
// fails. The caller has to unmap the buffer before drawing from it.
void* GlPipeline::Reserve(size_t bytes, size_t align, GLintptr* offset) {
  // Rounds up to a multiple of align, which is a vertex stride and need not be a power of two.
  // Head 100 with stride 32 becomes 128.
  size_t head = (bufferHead_ + align - 1) / align * align;
  // Unsynchronised mapping skips waiting for the GPU. It relies on the head moving only forward,
  // so a range that queued draws may still read is not written again before the storage is
  // replaced.
  GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
  if (bytes > bufferSize_) {
    // Grows only for a draw larger than any before.
    while (bufferSize_ < bytes) bufferSize_ *= 2;
    // Fresh storage under the same name: a first draw of 3 MiB takes the size from 1 MiB to 4 MiB.
    // Draws already queued keep the old storage.
    glNamedBufferData(buffer_, static_cast<GLsizeiptr>(bufferSize_), nullptr, GL_STREAM_DRAW);
    head = 0;
  } else if (head + bytes > bufferSize_) {
    // Full: orphan the storage and start again at the front.
    head = 0;
    // Unsynchronised access is dropped here. Invalidating the whole buffer lets the driver supply
    // new storage while earlier draws finish with the old.
    access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
  }
  void* p = glMapNamedBufferRange(buffer_, static_cast<GLintptr>(head), static_cast<GLsizeiptr>(bytes), access);
  if (p == nullptr) return nullptr;
  *offset = static_cast<GLintptr>(head);
  bufferHead_ = head + bytes;
  return p;
}

// Returns false for a vertex format, stride or primitive type it cannot draw, for null vertices or
// when mapping fails. An empty draw succeeds without doing anything.
bool GlPipeline::Draw(const DrawContext& c, const DrawCall& call) {
  const DeviceStates& s = *c.states;
  const uint32_t size = VertexSize(s.fvf);
  if (size == 0 || call.stride < size || call.vertices == nullptr) return false;
  GLenum mode = 0;
  uint32_t count = 0;
  // Converts primitives to vertices, or to indices for an indexed draw: 10 triangles take 30 as a
  // list and 12 as a strip or fan.
  switch (call.primitiveType) {
    case 1:
      mode = GL_POINTS, count = call.primitiveCount;
      break;
    case D3DPT_LINELIST:
      mode = GL_LINES, count = call.primitiveCount * 2;
      break;
    case 3:
      mode = GL_LINE_STRIP, count = call.primitiveCount + 1;
      break;
    case D3DPT_TRIANGLELIST:
      mode = GL_TRIANGLES, count = call.primitiveCount * 3;
      break;
    case D3DPT_TRIANGLESTRIP:
      mode = GL_TRIANGLE_STRIP, count = call.primitiveCount + 2;
      break;
    case 6:
      mode = GL_TRIANGLE_FAN, count = call.primitiveCount + 2;
      break;
    default:
      return false;
  }
  // Leaves before the dirty bits are touched, so pending changes wait for the next real draw.
  if (call.primitiveCount == 0) return true;

  // A format change is noticed here, by comparison with the last draw.
  if (s.fvf != lastFvf_) {
    dirty_ |= kDirtyFvf;
    lastFvf_ = s.fvf;
  }
  // A copy, because dirty_ is cleared before the program is selected and that decision needs the
  // same bits.
  const uint32_t d = dirty_;
  if (d & kDirtyViewport) {
    const D3DVIEWPORT9& v = c.viewport;
    gl_.Viewport(c.targetRect.x, c.targetRect.y, c.targetRect.width, c.targetRect.height);
    gl_.DepthRange(v.MinZ, v.MaxZ);
    // Origin and scale for pre-transformed vertices: at a width of 640 the scale is 0.003125, so
    // 640 pixels span the 2 units of clip space.
    const float vp[4] = {static_cast<float>(v.X), static_cast<float>(v.Y),
                         v.Width > 0 ? 2.0f / static_cast<float>(v.Width) : 0.0f,
                         v.Height > 0 ? 2.0f / static_cast<float>(v.Height) : 0.0f};
    SetVec4(k_uViewport, vp);
  }
  if (d & kDirtyRender) ApplyRender(s);
  // Vertex-format states also read the lighting and fog render states and the projection, hence
  // three triggers.
  if (d & (kDirtyRender | kDirtyFvf | kDirtyTransforms)) ApplyFvfStates(s);
  if (d & kDirtyTransforms) ApplyTransforms(s);
  if (d & (kDirtyLights | kDirtyTransforms)) ApplyLights(s);
  if (d & (kDirtyStages | kDirtyTextures)) ApplyStages(c);
  if (d & kDirtySamplers) ApplySamplers(s);
  dirty_ = 0;
  // Draws run without a scissor. The cache makes this free when it is already off.
  gl_.Enable(GL_SCISSOR_TEST, false);

  if (d & (kDirtyRender | kDirtyFvf | kDirtyTransforms | kDirtyStages | kDirtyTextures) ||
      specialised_ != gSpecialisedShaders) {
    SelectProgram();
  }
  // Has to follow SelectProgram, since the values go to the program that will draw. It runs even
  // with no dirty bits, because a value may have changed while another program was in use.
  Upload(*program_);

  const GLuint vao = VertexArrayFor(s.fvf);
  if (vao != boundVertexArray_) {
    glBindVertexArray(vao);
    boundVertexArray_ = vao;
  }
  // The buffer stays bound at offset 0 (moving the binding costs a software
  // rasteriser more than the draw itself); vertices start on a multiple of
  // the stride and the draw addresses them by number.
  if (vertexArrayStrides_[vao] != call.stride) {
    // The stride is remembered per vertex array, so the same format with extra padding per vertex
    // reuses the array and only rebinds.
    glVertexArrayVertexBuffer(vao, 0, buffer_, 0, static_cast<GLsizei>(call.stride));
    vertexArrayStrides_[vao] = call.stride;
  }
  GLintptr offset = 0;
  if (call.indices == nullptr) {
    const size_t bytes = static_cast<size_t>(count) * call.stride;
    // Aligning to the stride makes the offset a whole number of vertices: offset 320 with stride
    // 32 is vertex 10.
    void* p = Reserve(bytes, call.stride, &offset);
    if (p == nullptr) return false;
    std::memcpy(p, call.vertices, bytes);
    glUnmapNamedBuffer(buffer_);
    glDrawArrays(mode, static_cast<GLint>(offset / call.stride), static_cast<GLsizei>(count));
    return true;
  }
  // An indexed draw that names no vertices has nothing to copy.
  if (call.vertexCount == 0) return true;
  // Vertices and their indices go into one piece of the stream.
  const size_t vertexBytes = static_cast<size_t>(call.vertexCount) * call.stride;
  // Rounds the index start up to a multiple of 4 within the piece, enough for 32-bit indices: 30
  // vertex bytes put them at 32.
  const size_t indexStart = (vertexBytes + 3) / 4 * 4;
  const size_t indexBytes = static_cast<size_t>(count) * (call.indices32 ? 4 : 2);
  auto* p = static_cast<unsigned char*>(Reserve(indexStart + indexBytes, call.stride, &offset));
  if (p == nullptr) return false;
  // Copies just the range the draw uses, starting at firstVertex, and not the caller's whole
  // array.
  std::memcpy(p, static_cast<const unsigned char*>(call.vertices) + static_cast<size_t>(call.firstVertex) * call.stride,
              vertexBytes);
  std::memcpy(p + indexStart, call.indices, indexBytes);
  glUnmapNamedBuffer(buffer_);
  // Indices count from the start of the caller's array, but only the part from firstVertex was
  // copied. If that is 100 and the copy lands at vertex 40, base is -60 and index 100 reads vertex
  // 40. A negative base is normal.
  const GLint base = static_cast<GLint>(offset / call.stride) - static_cast<GLint>(call.firstVertex);
  // With an index buffer bound, the pointer argument is a byte offset into that buffer.
  glDrawElementsBaseVertex(mode, static_cast<GLsizei>(count), call.indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(offset + static_cast<GLintptr>(indexStart)), base);
  return true;
}

// Programs already built stay cached, so switching off and on again does not compile them anew.
void UseSpecialisedShaders(bool on) { gSpecialisedShaders = on; }

}  // namespace plat
