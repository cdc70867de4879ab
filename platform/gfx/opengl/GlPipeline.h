#pragma once
// Drawing with OpenGL the way the game's fixed-function device drew: one
// shader program whose uniforms carry the render, texture-stage, light,
// material and fog states (no per-state variants: each compile takes tens of
// milliseconds on a software rasteriser), one streaming vertex buffer, and
// GL state set only where it changed since the last draw.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/opengl/GlResources.h"
#include "platform/gfx/d3d/States.h"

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

// One draw's view of the device.
struct DrawContext {
  const DeviceStates* states = nullptr;
  const std::array<TexturePtr, kSamplerCount>* textures = nullptr;
  D3DVIEWPORT9 viewport{};
  uint32_t targetHeight = 0;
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
  struct Uniform {
    GLint location = -1;
    std::vector<uint32_t> last;  // what GL holds, bit for bit
  };
  enum Type { kInt, kFloat, kMat3, kMat4 };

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
  GLuint program_ = 0;
  GLuint buffer_ = 0;
  size_t bufferSize_ = 0;
  size_t bufferHead_ = 0;
  std::map<DWORD, GLuint> vertexArrays_;
  std::map<GLuint, uint32_t> vertexArrayStrides_;
  GLuint boundVertexArray_ = 0;
  std::array<GLuint, kTextureStageCount> samplers_{};
  std::array<std::shared_ptr<GlName>, kTextureStageCount> boundTextures_{};
  std::array<std::array<DWORD, 5>, kTextureStageCount> samplerStates_{};
  std::vector<Uniform> uniforms_;
  uint32_t dirty_ = kDirtyAll;
  DWORD lastFvf_ = ~0u;
};

// The shader source, kept apart for reading.
const char* PipelineVertexShader();
std::string PipelineFragmentShader();

}  // namespace plat
