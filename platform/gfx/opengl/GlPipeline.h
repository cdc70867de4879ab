#pragma once
// Drawing with OpenGL the way the game's fixed-function device drew: shader
// programs specialised on the fixed-function switches in force (stage
// operations and arguments, textures, fog, alpha test, lighting), built on
// first use and kept by their key, with one generic program that reads the
// switches from uniforms for whatever the cache does not hold; one streaming
// vertex buffer, and GL state set only where it changed since the last draw.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/gfx/d3d/States.h"
#include "platform/gfx/opengl/GlResources.h"

namespace plat {

// What changed on the device since the last draw.
enum DirtyBits : uint32_t {
  kDirtyRender = 1u << 0,
  kDirtyStages = 1u << 1,
  kDirtySamplers = 1u << 2,
  kDirtyTransforms = 1u << 3,
  kDirtyLights = 1u << 4,
  kDirtyTextures = 1u << 5,
  kDirtyFvf = 1u << 6,
  kDirtyViewport = 1u << 7,
  kDirtyAll = 0xFFu,
};

// GL state that both the device's own operations (clear, present, copies)
// and drawing touch; each call reaches GL only when the value changes.
class GlStateCache {
 public:
  void Invalidate();
  void Enable(GLenum cap, bool on);
  void ColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
  void DepthMask(GLboolean on);
  void StencilMask(GLuint mask);
  void BlendFunc(GLenum source, GLenum destination);
  void BlendEquation(GLenum equation);
  void BlendColor(uint32_t argb);
  void DepthFunc(GLenum func);
  void CullFace(GLenum face);
  void PolygonMode(GLenum mode);
  void Viewport(GLint x, GLint y, GLsizei w, GLsizei h);
  void DepthRange(float n, float f);
  void Scissor(GLint x, GLint y, GLsizei w, GLsizei h);

 private:
  enum Cap { kBlend, kDepthTest, kCull, kScissor, kCapCount };
  std::array<int, kCapCount> caps_{};
  uint32_t colorMask_ = ~0u;
  int depthMask_ = -1;
  int64_t stencilMask_ = -1;
  GLenum blendSrc_ = 0, blendDst_ = 0, blendEq_ = 0, depthFunc_ = 0, cullFace_ = 0, polygonMode_ = 0;
  int64_t blendColor_ = -1;
  std::array<GLint, 4> viewport_{-1, -1, -1, -1};
  std::array<GLint, 4> scissor_{-1, -1, -1, -1};
  std::array<float, 2> depthRange_{-1.0f, -1.0f};
};

// The switches of one texture stage as a specialised program bakes them in.
// Arguments keep their low six bits (source, complement, alpha replicate);
// operations above the last known one read as unknown.
struct StageKey {
  uint8_t colourOp = 0, colourArg1 = 0, colourArg2 = 0, colourArg0 = 0;
  uint8_t alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0, alphaArg0 = 0;
  uint8_t sampled = 0;  // the stage reads its texture
  uint8_t mapping = 0;  // of its texture coordinates, a TexMapping
};

// How a stage's texture coordinates reach its texture.
enum TexMapping : uint8_t {
  kTexAsGiven = 0,
  kTexFlipped = 1,  // a render target: rows bottom up, v flipped
  // A render target drawn in a smaller area (SetDrawnArea): coordinates
  // scaled into the area and v flipped, by uTexMap in the fragment program,
  // or once per vertex when the stage is the draw's only sampled one.
  kTexAreaInFragment = 2,
  kTexAreaInVertex = 3,
};

// Every switch that changes the code of a draw's program. Bytes only, each
// one normalised (a switch that cannot matter is 0), so that equal keys mean
// equal programs and the key compares as its bytes.
struct ShaderKey {
  // Vertex side; vertexTexMap is 1 + the stage whose coordinate mapping
  // the vertex program applies (kTexAreaInVertex), 0 for none.
  uint8_t rhw = 0, lighting = 0, litSpecular = 0, vertexFog = 0, rangeFog = 0, vertexTexMap = 0;
  // Fragment side: fog kind 0 none, 1 per vertex, 2 per pixel; alpha
  // function 8 when there is no alpha test.
  uint8_t flat = 0, specularAdd = 0, fogKind = 0, tableFog = 0, fogUsesW = 0, alphaFunc = 8;
  uint8_t stageCount = 0;
  std::array<StageKey, kTextureStageCount> stages{};
};
static_assert(std::has_unique_object_representations_v<ShaderKey>, "keys compare as their bytes");

// A rectangle of a render target as GL addresses it (bottom row 0).
struct GlRect {
  GLint x = 0, y = 0;
  GLsizei width = 0, height = 0;
};

// One draw's view of the device.
struct DrawContext {
  const DeviceStates* states = nullptr;
  const std::array<TexturePtr, kSamplerCount>* textures = nullptr;
  D3DVIEWPORT9 viewport{};  // in the target's coordinates
  GlRect targetRect;        // the viewport where GL draws it
};

struct DrawCall {
  DWORD primitiveType = 0;
  uint32_t primitiveCount = 0;
  const void* vertices = nullptr;
  uint32_t stride = 0;
  uint32_t firstVertex = 0;  // the lowest index used
  uint32_t vertexCount = 0;  // vertices from firstVertex on
  const void* indices = nullptr;
  bool indices32 = false;
};

class GlPipeline {
 public:
  GlPipeline() = default;
  GlPipeline(const GlPipeline&) = delete;
  GlPipeline& operator=(const GlPipeline&) = delete;
  ~GlPipeline();

  // Compiles the program and creates the buffers; false (with a line on
  // stderr) when the driver refuses.
  bool Init();
  GlStateCache& gl() { return gl_; }
  void MarkDirty(uint32_t bits) { dirty_ |= bits; }
  // False for a vertex format or primitive the pipeline cannot draw.
  bool Draw(const DrawContext& context, const DrawCall& call);

  // Vertices of the FVF, or 0 when the pipeline does not know the format.
  static uint32_t VertexSize(DWORD fvf);

 private:
  enum Type { kInt, kFloat, kMat3, kMat4 };
  // A uniform's value as the draws want it; the version grows with each change.
  struct UniformValue {
    Type type = kInt;
    int count = 1;
    std::vector<uint32_t> data;
    uint32_t version = 0;
  };
  struct Program {
    GLuint id = 0;
    std::vector<GLint> locations;    // by uniform id; -1 where the program has none
    std::vector<uint32_t> versions;  // of the values GL holds for this program
    uint32_t synced = 0;             // the last version counter it was brought up to
  };

  bool Build(Program& program, const ShaderKey* key);
  Program* ProgramFor(const ShaderKey& key);
  void SelectProgram();
  void Upload(Program& program);
  void Set(int id, Type type, int count, const void* data, size_t bytes);
  void SetInt(int id, int v);
  void SetFloat(int id, float v);
  void SetVec4(int id, const float* v, int count = 1);
  void SetIvec4(int id, const int* v, int count = 1);
  void SetMat(int id, const float* m, bool four);

  void ApplyRender(const DeviceStates& s);
  void ApplyStages(const DrawContext& c);
  void ApplySamplers(const DeviceStates& s);
  void ApplyTransforms(const DeviceStates& s);
  void ApplyLights(const DeviceStates& s);
  void ApplyFvfStates(const DeviceStates& s);
  GLuint VertexArrayFor(DWORD fvf);
  // Room for one draw's data in the stream, mapped; the caller unmaps.
  void* Reserve(size_t bytes, size_t align, GLintptr* offset);

  GlStateCache gl_;
  Program generic_;
  std::unordered_map<std::string, std::unique_ptr<Program>> programs_;  // by key bytes; null when refused
  Program* program_ = nullptr;                                          // in use
  ShaderKey key_;
  ShaderKey programKey_;      // what program_ was chosen for
  bool specialised_ = false;  // program_ chosen with specialisation on (not yet at the start)
  uint32_t version_ = 0;
  GLuint buffer_ = 0;
  size_t bufferSize_ = 0;
  size_t bufferHead_ = 0;
  std::map<DWORD, GLuint> vertexArrays_;
  std::map<GLuint, uint32_t> vertexArrayStrides_;
  GLuint boundVertexArray_ = 0;
  std::array<GLuint, kTextureStageCount> samplers_{};
  std::array<std::shared_ptr<GlName>, kTextureStageCount> boundTextures_{};
  std::array<std::array<DWORD, 5>, kTextureStageCount> samplerStates_{};
  std::vector<UniformValue> values_;
  uint32_t dirty_ = kDirtyAll;
  DWORD lastFvf_ = ~0u;
};

// The shader sources: the generic program's without a key.
std::string PipelineVertexShader(const ShaderKey* key);
std::string PipelineFragmentShader(const ShaderKey* key);

}  // namespace plat
