// The device over OpenGL. The window's "back buffer" is a framebuffer object
// of our own: later effects need the previous frame, and tests read it back.
// Present blits it to the window, scaled with its aspect kept to the size the
// window really has (full screen asks for a desktop-sized window, never a
// mode switch; where no window manager obeys, the window keeps its size).
// A frame whose back buffer needs no keeping and that the window shows
// unscaled is drawn straight into the window instead, and Present only swaps.
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gfx/d3d/Device.h"
#include "platform/gfx/opengl/GlPipeline.h"
#include "platform/gfx/opengl/GlResources.h"
#include "platform/gfx/opengl/RendererName.h"
#include "platform/window/WindowImpl.h"

namespace plat {
namespace {

DeviceFaults gFaults;
DeviceCounters gCounters;
bool gCaptureFrames = false;
bool gCountFragments = false;
std::function<Direct3DPtr()> gFactory;

// Lives as long as the GL context; GL names are deleted only while it does.
struct Context {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  ~Context() {
    if (gl != nullptr) SDL_GL_DeleteContext(gl);
  }
};

bool IsDepthFormat(D3DFORMAT f) { return f == D3DFMT_D24S8; }

// The software renderer writes a copy of the shading state (some 33 KB) into
// the frame's command memory at every draw whose state changed, and frees
// that memory once the frame is shaded: a giant blast's thousand draws take
// some 30 MB a frame. The C library handed the freed top of the heap back to
// the kernel past 128 KB, so each frame faulted those pages in again, zeroed,
// on the main thread (two thirds of it under the blasts). Freed heap up to
// this much stays with the process instead; blocks up to the largest mmap
// threshold come from the heap, kept too, not mapped and unmapped each time.
constexpr int kKeptFreeHeap = 256 << 20;
constexpr int kLargestHeapBlock = 32 << 20;

void KeepFreedHeap() {
  mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
}

std::shared_ptr<GlSurface> MakeColourSurface(const std::shared_ptr<Context>& ctx, uint32_t w, uint32_t h,
                                             D3DFORMAT format, DWORD usage) {
  auto name = std::make_shared<GlName>();
  name->context = ctx;
  glCreateTextures(GL_TEXTURE_2D, 1, &name->id);
  // Stored as blue, green, red, alpha bytes, the window's own order: an
  // unsized format given with data in that order makes the driver keep it
  // so (the sized GL_RGBA8 would be stored red first), and a software
  // renderer reads only that order on its fast paths. The unit's binding
  // comes back afterwards, so the pipeline's texture units stay as it left
  // them.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, name->id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  glTextureParameteri(name->id, GL_TEXTURE_MAX_LEVEL, 0);
  // A target without alpha reads alpha 1 when sampled.
  if (HasNoAlpha(format)) glTextureParameteri(name->id, GL_TEXTURE_SWIZZLE_A, GL_ONE);
  D3DSURFACE_DESC desc{format, usage, w, h};
  return std::make_shared<GlSurface>(name, desc);
}

std::shared_ptr<GlSurface> MakeDepthSurface(const std::shared_ptr<Context>& ctx, uint32_t w, uint32_t h) {
  auto name = std::make_shared<GlName>();
  name->context = ctx;
  name->renderbuffer = true;
  glGenRenderbuffers(1, &name->id);
  glBindRenderbuffer(GL_RENDERBUFFER, name->id);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  D3DSURFACE_DESC desc{D3DFMT_D24S8, D3DUSAGE_DEPTHSTENCIL, w, h};
  return std::make_shared<GlSurface>(name, desc);
}

class GlDevice final : public IDirect3DDevice9 {
 public:
  GlDevice(HWND window, std::shared_ptr<Context> ctx) : window_(window), ctx_(std::move(ctx)) {
    glGenFramebuffers(1, &drawFbo_);
    glGenFramebuffers(1, &readFbo_);
  }

  bool StartPipeline() {
    pipeline_ = std::make_unique<GlPipeline>();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software_ = renderer != nullptr && IsSoftwareRenderer(renderer);
    if (software_) KeepFreedHeap();
    return pipeline_->Init();
  }

  ~GlDevice() override {
    if (fragmentQuery_ != 0) {
      if (queryRunning_) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS);
      glDeleteQueries(1, &fragmentQuery_);
    }
    pipeline_.reset();  // while the context is still current
    boundTarget_.reset();
    boundDepth_.reset();
    renderTarget_.reset();
    depthStencil_.reset();
    backBuffer_.reset();
    autoDepth_.reset();
    textures_ = {};
    glDeleteFramebuffers(1, &drawFbo_);
    glDeleteFramebuffers(1, &readFbo_);
    if (window_ != nullptr && window_->sdl != nullptr) {
      SDL_SetWindowFullscreen(window_->sdl, 0);
      RefreshWindowSize(window_);
    }
    SDL_GL_MakeCurrent(window_ != nullptr ? window_->sdl : nullptr, nullptr);
  }

  // Builds the back buffer and the start states for the parameters.
  bool Configure(const D3DPRESENT_PARAMETERS& pp) {
    if (pp.BackBufferWidth == 0 || pp.BackBufferHeight == 0 || window_ == nullptr || window_->sdl == nullptr) {
      return false;
    }
    pp_ = pp;
    SDL_SetWindowFullscreen(window_->sdl, pp.Windowed != 0 ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // What the window got, which is not always the desktop's size: with no
    // window manager to obey the request it keeps the size it had. A window
    // manager that obeys later says so in a size event.
    RefreshWindowSize(window_);
    SDL_GL_SetSwapInterval(pp.PresentationInterval == D3DPRESENT_INTERVAL_ONE ? 1 : 0);
    const D3DFORMAT format = pp.BackBufferFormat == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8 : pp.BackBufferFormat;
    backBuffer_ = MakeColourSurface(ctx_, pp.BackBufferWidth, pp.BackBufferHeight, format, D3DUSAGE_RENDERTARGET);
    autoDepth_ =
        pp.EnableAutoDepthStencil != 0 ? MakeDepthSurface(ctx_, pp.BackBufferWidth, pp.BackBufferHeight) : nullptr;
    renderTarget_ = backBuffer_;
    depthStencil_ = autoDepth_;
    textures_ = {};
    states_.SetDefaults(pp.EnableAutoDepthStencil != 0);
    ViewportToTarget();
    if (pipeline_) pipeline_->MarkDirty(kDirtyAll);
    // A scene cut short by a reset counts nothing.
    if (queryRunning_) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS);
    queryRunning_ = countScene_ = false;
    inScene_ = false;
    needsReset_ = false;
    discardAtPresent_ = backBufferTouched_ = inWindow_ = false;
    return true;
  }

  HRESULT TestCooperativeLevel() override {
    if (!gFaults.cooperative.empty()) {
      const HRESULT hr = gFaults.cooperative.front();
      gFaults.cooperative.pop_front();
      if (hr == D3DERR_DEVICELOST || hr == D3DERR_DEVICENOTRESET) needsReset_ = true;
      return hr;
    }
    return needsReset_ ? D3DERR_DEVICENOTRESET : D3D_OK;
  }

  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override {
    if (parameters == nullptr) return D3DERR_INVALIDCALL;
    renderTarget_.reset();
    depthStencil_.reset();
    textures_ = {};
    pipeline_->MarkDirty(kDirtyTextures);
    // Resources of the default pool must all be released before a reset.
    const bool held = backBuffer_.use_count() > 1 || (autoDepth_ && autoDepth_.use_count() > 1);
    if (held || gFaults.failReset > 0) {
      if (gFaults.failReset > 0) --gFaults.failReset;
      renderTarget_ = backBuffer_;
      depthStencil_ = autoDepth_;
      needsReset_ = true;
      return D3DERR_INVALIDCALL;
    }
    backBuffer_.reset();
    autoDepth_.reset();
    if (!Configure(*parameters)) {
      needsReset_ = true;
      return D3DERR_INVALIDCALL;
    }
    ++gCounters.resets;
    return D3D_OK;
  }

  HRESULT BeginScene() override {
    if (inScene_) {
      ++gCounters.sceneErrors;
      return D3DERR_INVALIDCALL;
    }
    inScene_ = true;
    countScene_ = gCountFragments && FragmentQueries();
    return D3D_OK;
  }

  HRESULT EndScene() override {
    if (!inScene_) {
      ++gCounters.sceneErrors;
      return D3DERR_INVALIDCALL;
    }
    inScene_ = false;
    const bool counted = countScene_;
    countScene_ = false;
    if (counted) ++gCounters.countedScenes;
    if (queryRunning_) {
      glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS);
      queryRunning_ = false;
      GLuint64 shaded = 0;
      glGetQueryObjectui64v(fragmentQuery_, GL_QUERY_RESULT, &shaded);
      gCounters.fragments += static_cast<int64_t>(shaded);
    }
    return D3D_OK;
  }

  // Pipeline statistics: core from 4.6, an extension before.
  static bool FragmentQueries() {
    static const bool supported = [] {
      GLint major = 0, minor = 0;
      glGetIntegerv(GL_MAJOR_VERSION, &major);
      glGetIntegerv(GL_MINOR_VERSION, &minor);
      return major > 4 || (major == 4 && minor >= 6) || SDL_GL_ExtensionSupported("GL_ARB_pipeline_statistics_query");
    }();
    return supported;
  }

  HRESULT Clear(DWORD, const D3DRECT*, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override {
    if (needsReset_) return D3DERR_INVALIDCALL;
    if (!BindTargets()) return D3DERR_INVALIDCALL;
    GLbitfield mask = 0;
    if ((flags & D3DCLEAR_TARGET) != 0 && renderTarget_) {
      glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                   ((color >> 24) & 0xFF) / 255.0f);
      gl().ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & D3DCLEAR_ZBUFFER) != 0 && depthStencil_) {
      glClearDepth(z);
      gl().DepthMask(GL_TRUE);
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    // No draw tests or writes stencil, so its bits are never read: clearing
    // them with the depth lets the rasteriser fill the buffer instead of
    // keeping every stencil byte it clears around.
    if ((flags & (D3DCLEAR_STENCIL | D3DCLEAR_ZBUFFER)) != 0 && depthStencil_) {
      glClearStencil(static_cast<GLint>(stencil));
      gl().StencilMask(0xFF);
      mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Clears cover the viewport, as the game expects.
    gl().Enable(GL_SCISSOR_TEST, true);
    const GlRect r = TargetRect(viewport_);
    gl().Scissor(r.x, r.y, r.width, r.height);
    // The window has no depth of its own.
    if (boundDraw_ == kWindowBound) mask &= GL_COLOR_BUFFER_BIT;
    if (mask != 0) glClear(mask);
    // The masks the draws want come back at the next draw.
    pipeline_->MarkDirty(kDirtyRender);
    return D3D_OK;
  }

  HRESULT Present() override {
    if (!gFaults.present.empty()) {
      const HRESULT hr = gFaults.present.front();
      gFaults.present.pop_front();
      if (FAILED(hr)) {
        needsReset_ = true;
        return hr;
      }
    }
    if (needsReset_) return D3DERR_DEVICELOST;
    discardAtPresent_ = false;
    backBufferTouched_ = false;
    if (inWindow_) {
      inWindow_ = false;
      if (gCaptureFrames) CopyWindowToBackBuffer();
      SDL_GL_SwapWindow(window_->sdl);
      ++gCounters.presents;
      ++gCounters.windowFrames;
      return D3D_OK;
    }
    const auto bw = static_cast<int>(pp_.BackBufferWidth), bh = static_cast<int>(pp_.BackBufferHeight);
    const int w = window_->drawableWidth > 0 ? window_->drawableWidth : bw;
    const int h = window_->drawableHeight > 0 ? window_->drawableHeight : bh;
    // Fit the back buffer inside the window's real drawing surface with its
    // aspect kept; bars around.
    int dw = w, dh = bh * w / std::max(bw, 1);
    if (dh > h) dh = h, dw = bw * h / std::max(bh, 1);
    const int dx = (w - dw) / 2, dy = (h - dh) / 2;
    BindDraw(kWindowBound);
    gl().Enable(GL_SCISSOR_TEST, false);
    gl().ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    pipeline_->MarkDirty(kDirtyRender);
    if (dw != w || dh != h) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backBuffer_->id(), 0);
    glBlitFramebuffer(0, 0, bw, bh, dx, dy, dx + dw, dy + dh, GL_COLOR_BUFFER_BIT,
                      (dw == bw && dh == bh) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_->sdl);
    ++gCounters.presents;
    return D3D_OK;
  }

  HRESULT GetBackBuffer(uint32_t, uint32_t index, DWORD, SurfacePtr* surface) override {
    if (surface == nullptr || index != 0 || !backBuffer_) return D3DERR_INVALIDCALL;
    *surface = backBuffer_;
    return D3D_OK;
  }
  HRESULT GetRenderTarget(DWORD index, SurfacePtr* surface) override {
    if (surface == nullptr || index != 0 || !renderTarget_) return D3DERR_INVALIDCALL;
    *surface = renderTarget_;
    return D3D_OK;
  }
  HRESULT SetRenderTarget(DWORD index, const SurfacePtr& surface) override {
    auto s = std::dynamic_pointer_cast<GlSurface>(surface);
    if (index != 0 || !s || s->depth()) return D3DERR_INVALIDCALL;
    renderTarget_ = s;
    ViewportToTarget();
    return D3D_OK;
  }
  HRESULT GetDepthStencilSurface(SurfacePtr* surface) override {
    if (surface == nullptr || !depthStencil_) return D3DERR_INVALIDCALL;
    *surface = depthStencil_;
    return D3D_OK;
  }
  HRESULT SetDepthStencilSurface(const SurfacePtr& surface) override {
    auto s = std::dynamic_pointer_cast<GlSurface>(surface);
    if (surface && (!s || !s->depth())) return D3DERR_INVALIDCALL;
    depthStencil_ = s;
    return D3D_OK;
  }
  HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format, DWORD, DWORD, bool,
                                    SurfacePtr* surface) override {
    if (surface == nullptr || width == 0 || height == 0 || !IsDepthFormat(format)) return D3DERR_INVALIDCALL;
    *surface = MakeDepthSurface(ctx_, width, height);
    return D3D_OK;
  }
  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, DWORD usage, D3DFORMAT format, DWORD,
                        TexturePtr* texture) override {
    if (texture == nullptr || width == 0 || height == 0 || IsDepthFormat(format)) return D3DERR_INVALIDCALL;
    if ((usage & D3DUSAGE_RENDERTARGET) != 0) {
      if (gFaults.failRenderTargetTextures) return D3DERR_OUTOFVIDEOMEMORY;
      *texture = std::make_shared<GlTexture>(MakeColourSurface(ctx_, width, height, format, usage));
      return D3D_OK;
    }
    // Every other texture keeps a system copy of its levels, as the managed pool does.
    *texture = std::make_shared<GlTexture>(std::static_pointer_cast<void>(ctx_), width, height, levels, format);
    return D3D_OK;
  }
  HRESULT StretchRect(const SurfacePtr& source, const SurfacePtr& destination) override {
    auto s = std::dynamic_pointer_cast<GlSurface>(source);
    auto d = std::dynamic_pointer_cast<GlSurface>(destination);
    if (!s || !d || s->depth() || d->depth()) return D3DERR_INVALIDCALL;
    // A back buffer drawn in the window this frame is read and written there.
    if (inWindow_ && s == backBuffer_) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    } else {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
      glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->id(),
                             static_cast<GLint>(s->level()));
    }
    if (inWindow_ && d == backBuffer_) {
      BindDraw(kWindowBound);
    } else {
      if (d == backBuffer_) backBufferTouched_ = true;
      BindDraw(kFboBound);
      glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, d->id(),
                             static_cast<GLint>(d->level()));
      glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
    gl().Enable(GL_SCISSOR_TEST, false);
    glBlitFramebuffer(
        0, 0, static_cast<GLint>(s->desc().Width), static_cast<GLint>(s->desc().Height), 0, 0,
        static_cast<GLint>(d->desc().Width), static_cast<GLint>(d->desc().Height), GL_COLOR_BUFFER_BIT,
        s->desc().Width == d->desc().Width && s->desc().Height == d->desc().Height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The draw framebuffer's attachments changed.
    boundTarget_.reset();
    boundDepth_.reset();
    boundTargetSet_ = false;
    return D3D_OK;
  }

  HRESULT GetViewport(D3DVIEWPORT9* viewport) override {
    if (viewport == nullptr) return D3DERR_INVALIDCALL;
    *viewport = viewport_;
    return D3D_OK;
  }
  HRESULT SetViewport(const D3DVIEWPORT9* viewport) override {
    if (viewport == nullptr) return D3DERR_INVALIDCALL;
    viewport_ = *viewport;
    pipeline_->MarkDirty(kDirtyViewport);
    return D3D_OK;
  }

  HRESULT SetRenderState(uint32_t s, DWORD v) override { return Dirty(states_.SetRenderState(s, v), kDirtyRender); }
  HRESULT GetRenderState(uint32_t s, DWORD* v) override { return Ok(states_.GetRenderState(s, v)); }
  HRESULT SetTextureStageState(uint32_t st, uint32_t t, DWORD v) override {
    return Dirty(states_.SetTextureStageState(st, t, v), kDirtyStages);
  }
  HRESULT GetTextureStageState(uint32_t st, uint32_t t, DWORD* v) override {
    return Ok(states_.GetTextureStageState(st, t, v));
  }
  HRESULT SetSamplerState(uint32_t s, uint32_t t, DWORD v) override {
    return Dirty(states_.SetSamplerState(s, t, v), kDirtySamplers);
  }
  HRESULT GetSamplerState(uint32_t s, uint32_t t, DWORD* v) override { return Ok(states_.GetSamplerState(s, t, v)); }
  HRESULT SetTransform(uint32_t slot, const D3DMATRIX* m) override {
    if (m == nullptr) return D3DERR_INVALIDCALL;
    states_.SetTransform(slot, *m);
    pipeline_->MarkDirty(kDirtyTransforms);
    return D3D_OK;
  }
  HRESULT GetTransform(uint32_t slot, D3DMATRIX* m) override {
    if (m == nullptr) return D3DERR_INVALIDCALL;
    *m = states_.GetTransform(slot);
    return D3D_OK;
  }
  HRESULT SetLight(uint32_t i, const D3DLIGHT9* light) override {
    if (light == nullptr) return D3DERR_INVALIDCALL;
    states_.lights[i] = *light;
    pipeline_->MarkDirty(kDirtyLights);
    return D3D_OK;
  }
  HRESULT GetLight(uint32_t i, D3DLIGHT9* light) override {
    const auto it = states_.lights.find(i);
    if (light == nullptr || it == states_.lights.end()) return D3DERR_INVALIDCALL;
    *light = it->second;
    return D3D_OK;
  }
  HRESULT LightEnable(uint32_t i, bool enable) override {
    // Enabling a light never set gives it the default light, as the game's
    // device did.
    if (enable && states_.lights.count(i) == 0) states_.lights[i] = DefaultLight();
    states_.lightEnabled[i] = enable;
    pipeline_->MarkDirty(kDirtyLights);
    return D3D_OK;
  }
  HRESULT GetLightEnable(uint32_t i, bool* enable) override {
    if (enable == nullptr || states_.lights.count(i) == 0) return D3DERR_INVALIDCALL;
    *enable = states_.lightEnabled[i];
    return D3D_OK;
  }
  HRESULT SetMaterial(const D3DMATERIAL9* material) override {
    if (material == nullptr) return D3DERR_INVALIDCALL;
    states_.material = *material;
    pipeline_->MarkDirty(kDirtyLights);
    return D3D_OK;
  }
  HRESULT GetMaterial(D3DMATERIAL9* material) override {
    if (material == nullptr) return D3DERR_INVALIDCALL;
    *material = states_.material;
    return D3D_OK;
  }
  HRESULT SetTexture(uint32_t stage, const TexturePtr& texture) override {
    if (stage >= textures_.size() || (texture && !std::dynamic_pointer_cast<GlTexture>(texture))) {
      return D3DERR_INVALIDCALL;
    }
    textures_[stage] = texture;
    pipeline_->MarkDirty(kDirtyTextures);
    return D3D_OK;
  }
  HRESULT GetTexture(uint32_t stage, TexturePtr* texture) override {
    if (texture == nullptr || stage >= textures_.size()) return D3DERR_INVALIDCALL;
    *texture = textures_[stage];
    return D3D_OK;
  }
  HRESULT SetFVF(DWORD fvf) override {
    states_.fvf = fvf;
    return D3D_OK;
  }
  HRESULT GetFVF(DWORD* fvf) override {
    if (fvf == nullptr) return D3DERR_INVALIDCALL;
    *fvf = states_.fvf;
    return D3D_OK;
  }
  HRESULT DrawIndexedPrimitiveUP(DWORD primitiveType, uint32_t minVertexIndex, uint32_t numVertices,
                                 uint32_t primitiveCount, const void* indexData, D3DFORMAT indexFormat,
                                 const void* vertexData, uint32_t vertexStride) override {
    if (indexData == nullptr || (indexFormat != D3DFMT_INDEX16 && indexFormat != kIndex32)) return D3DERR_INVALIDCALL;
    DrawCall call;
    call.primitiveType = primitiveType;
    call.primitiveCount = primitiveCount;
    call.vertices = vertexData;
    call.stride = vertexStride;
    call.firstVertex = minVertexIndex;
    call.vertexCount = numVertices;
    call.indices = indexData;
    call.indices32 = indexFormat == kIndex32;
    return Draw(call);
  }
  HRESULT DrawPrimitiveUP(DWORD primitiveType, uint32_t primitiveCount, const void* vertexData,
                          uint32_t vertexStride) override {
    DrawCall call;
    call.primitiveType = primitiveType;
    call.primitiveCount = primitiveCount;
    call.vertices = vertexData;
    call.stride = vertexStride;
    return Draw(call);
  }
  void DiscardBackBufferAtPresent() override { discardAtPresent_ = true; }
  bool RasterizesInSoftware() override { return software_; }
  bool SetDrawnArea(const SurfacePtr& target, uint32_t width, uint32_t height) override {
    auto s = std::dynamic_pointer_cast<GlSurface>(target);
    if (!s || s->depth() || width > s->desc().Width || height > s->desc().Height) return false;
    if (width == 0 || height == 0) width = s->desc().Width, height = s->desc().Height;
    if (width == s->DrawnWidth() && height == s->DrawnHeight()) return true;
    s->SetDrawnArea(width, height);
    // The viewport of a target drawn now changes; a texture sampled now maps anew.
    pipeline_->MarkDirty(kDirtyViewport | kDirtyTextures);
    return true;
  }

 private:
  static constexpr D3DFORMAT kIndex32 = 102;

  static HRESULT Ok(bool ok) { return ok ? D3D_OK : D3DERR_INVALIDCALL; }
  HRESULT Dirty(bool ok, uint32_t bits) {
    if (ok) pipeline_->MarkDirty(bits);
    return Ok(ok);
  }
  GlStateCache& gl() { return pipeline_->gl(); }

  HRESULT Draw(const DrawCall& call) {
    if (needsReset_ || !BindTargets()) return D3DERR_INVALIDCALL;
    if (countScene_ && !queryRunning_) {
      // From the scene's first draw, with its target bound.
      if (fragmentQuery_ == 0) glGenQueries(1, &fragmentQuery_);
      glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS, fragmentQuery_);
      queryRunning_ = true;
    }
    DrawContext context;
    context.states = &states_;
    context.textures = &textures_;
    context.viewport = viewport_;
    context.targetRect = TargetRect(viewport_);
    return pipeline_->Draw(context, call) ? D3D_OK : D3DERR_INVALIDCALL;
  }

  // A rectangle of the current target in the target's coordinates (top row
  // 0) as GL addresses it (bottom row 0), scaled into the area drawn.
  GlRect TargetRect(const D3DVIEWPORT9& v) const {
    const D3DSURFACE_DESC& d = TargetDesc();
    if (!renderTarget_ || !renderTarget_->Reduced()) {
      return {static_cast<GLint>(v.X), static_cast<GLint>(d.Height) - static_cast<GLint>(v.Y + v.Height),
              static_cast<GLsizei>(v.Width), static_cast<GLsizei>(v.Height)};
    }
    const auto scale = [](uint32_t at, uint32_t drawn, uint32_t whole) {
      return static_cast<GLint>((static_cast<uint64_t>(at) * drawn + whole / 2) / whole);
    };
    const uint32_t dw = renderTarget_->DrawnWidth(), dh = renderTarget_->DrawnHeight();
    const GLint x0 = scale(v.X, dw, d.Width), x1 = scale(v.X + v.Width, dw, d.Width);
    const GLint y0 = scale(v.Y, dh, d.Height), y1 = scale(v.Y + v.Height, dh, d.Height);
    return {x0, static_cast<GLint>(d.Height) - y1, x1 - x0, y1 - y0};
  }

  static D3DLIGHT9 DefaultLight() {
    D3DLIGHT9 l;
    l.Type = D3DLIGHT_DIRECTIONAL;
    l.Diffuse = {1, 1, 1, 0};
    l.Direction = {0, 0, 1};
    return l;
  }

  const D3DSURFACE_DESC& TargetDesc() const {
    static const D3DSURFACE_DESC none;
    return renderTarget_ ? renderTarget_->desc() : none;
  }

  void ViewportToTarget() {
    const D3DSURFACE_DESC& d = TargetDesc();
    viewport_ = {0, 0, d.Width, d.Height, 0.0f, 1.0f};
    if (pipeline_) pipeline_->MarkDirty(kDirtyViewport);
  }

  // Rebinding, even the same framebuffer, makes a software rasteriser finish
  // what it has queued; bind only when something else was bound.
  enum DrawBinding { kNothingBound, kFboBound, kWindowBound };
  void BindDraw(DrawBinding binding) {
    if (boundDraw_ == binding) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, binding == kWindowBound ? 0 : drawFbo_);
    boundDraw_ = binding;
  }

  // Whether the back buffer goes to the window this frame: promised to need
  // no keeping, not drawn into its texture yet, and shown unscaled.
  bool BackBufferInWindow() {
    if (inWindow_) return true;
    if (!discardAtPresent_ || backBufferTouched_) return false;
    inWindow_ = static_cast<uint32_t>(window_->drawableWidth) == pp_.BackBufferWidth &&
                static_cast<uint32_t>(window_->drawableHeight) == pp_.BackBufferHeight;
    return inWindow_;
  }

  // The frame drawn in the window, kept in the back buffer for readers.
  void CopyWindowToBackBuffer() {
    const auto w = static_cast<GLint>(pp_.BackBufferWidth), h = static_cast<GLint>(pp_.BackBufferHeight);
    BindDraw(kFboBound);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backBuffer_->id(), 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl().Enable(GL_SCISSOR_TEST, false);
    gl().ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    pipeline_->MarkDirty(kDirtyRender);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    boundTarget_.reset();
    boundDepth_.reset();
    boundTargetSet_ = false;
  }

  bool BindTargets() {
    if (renderTarget_ && renderTarget_ == backBuffer_) {
      if (BackBufferInWindow()) {
        BindDraw(kWindowBound);
        return true;
      }
      backBufferTouched_ = true;
    }
    BindDraw(kFboBound);
    // The records hold the names, so that a name cannot be deleted and reused
    // while it still looks attached.
    const std::shared_ptr<GlName> colour = renderTarget_ ? renderTarget_->name() : nullptr;
    const std::shared_ptr<GlName> depth = depthStencil_ ? depthStencil_->name() : nullptr;
    bool changed = false;
    if (!boundTargetSet_ || colour != boundTarget_ || (renderTarget_ && renderTarget_->level() != boundLevel_)) {
      glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour ? colour->id : 0,
                             renderTarget_ ? static_cast<GLint>(renderTarget_->level()) : 0);
      boundTarget_ = colour;
      boundLevel_ = renderTarget_ ? renderTarget_->level() : 0;
      changed = true;
    }
    if (!boundTargetSet_ || depth != boundDepth_) {
      glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depth ? depth->id : 0);
      boundDepth_ = depth;
      changed = true;
    }
    boundTargetSet_ = true;
    if (changed) framebufferComplete_ = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return framebufferComplete_;
  }

  HWND window_;
  std::shared_ptr<Context> ctx_;
  D3DPRESENT_PARAMETERS pp_{};
  DeviceStates states_;
  D3DVIEWPORT9 viewport_{};
  std::shared_ptr<GlSurface> backBuffer_, autoDepth_, renderTarget_, depthStencil_;
  std::array<TexturePtr, kSamplerCount> textures_{};
  GLuint drawFbo_ = 0, readFbo_ = 0;
  GLuint fragmentQuery_ = 0;
  bool countScene_ = false;  // this scene's draws are counted
  bool queryRunning_ = false;
  std::shared_ptr<GlName> boundTarget_, boundDepth_;
  uint32_t boundLevel_ = 0;
  bool boundTargetSet_ = false;
  DrawBinding boundDraw_ = kNothingBound;
  bool discardAtPresent_ = false;   // promised for this frame
  bool backBufferTouched_ = false;  // its texture drawn into since the last present
  bool inWindow_ = false;           // this frame's back buffer is the window's
  bool framebufferComplete_ = false;
  std::unique_ptr<GlPipeline> pipeline_;
  bool inScene_ = false;
  bool needsReset_ = false;
  bool software_ = false;  // the renderer rasterises on the processor
};

// The sizes offered besides the desktop's: the usual 4:3 and 16:9 ones.
constexpr std::array<std::pair<uint32_t, uint32_t>, 15> kCommonSizes{{{640, 480},
                                                                      {800, 600},
                                                                      {1024, 768},
                                                                      {1152, 864},
                                                                      {1280, 960},
                                                                      {1400, 1050},
                                                                      {1600, 1200},
                                                                      {1920, 1440},
                                                                      {1280, 720},
                                                                      {1366, 768},
                                                                      {1600, 900},
                                                                      {1920, 1080},
                                                                      {2560, 1440},
                                                                      {3200, 1800},
                                                                      {3840, 2160}}};

class GlDirect3D final : public IDirect3D9 {
 public:
  GlDirect3D() {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      desktopW_ = static_cast<uint32_t>(desktop.w);
      desktopH_ = static_cast<uint32_t>(desktop.h);
    }
    sizes_.push_back({desktopW_, desktopH_});
    for (const auto& s : kCommonSizes) {
      if (s.first <= desktopW_ && s.second <= desktopH_ && (s.first != desktopW_ || s.second != desktopH_)) {
        sizes_.push_back(s);
      }
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* display = SDL_GetDisplayName(0);
    std::snprintf(description_, sizeof description_, "OpenGL on %s display %s", driver ? driver : "unknown",
                  display ? display : "0");
  }

  uint32_t GetAdapterCount() override { return 1; }

  HRESULT GetAdapterIdentifier(uint32_t adapter, DWORD, D3DADAPTER_IDENTIFIER9* id) override {
    if (adapter != 0 || id == nullptr) return D3DERR_INVALIDCALL;
    *id = {};
    std::snprintf(id->Driver, sizeof id->Driver, "SDL2 OpenGL");
    std::snprintf(id->Description, sizeof id->Description, "%s", description_);
    std::snprintf(id->DeviceName, sizeof id->DeviceName, "DISPLAY0");
    return D3D_OK;
  }

  uint32_t GetAdapterModeCount(uint32_t adapter, D3DFORMAT format) override {
    if (adapter != 0 || (format != D3DFMT_X8R8G8B8 && format != D3DFMT_R5G6B5)) return 0;
    return static_cast<uint32_t>(sizes_.size());
  }

  HRESULT EnumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t mode, D3DDISPLAYMODE* out) override {
    if (out == nullptr || mode >= GetAdapterModeCount(adapter, format)) return D3DERR_INVALIDCALL;
    *out = {sizes_[mode].first, sizes_[mode].second, 60, format};
    return D3D_OK;
  }

  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override {
    if (adapter != 0 || mode == nullptr) return D3DERR_INVALIDCALL;
    *mode = {desktopW_, desktopH_, 60, D3DFMT_X8R8G8B8};
    return D3D_OK;
  }

  HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) override {
    if (adapter != 0 || caps == nullptr) return D3DERR_INVALIDCALL;
    *caps = {};
    caps->DeviceType = type;
    caps->DevCaps = D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps->MaxActiveLights = 8;
    return D3D_OK;
  }

  HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE, HWND window, DWORD, D3DPRESENT_PARAMETERS* pp,
                       DevicePtr* device) override {
    if (device == nullptr || pp == nullptr || adapter != 0 || window == nullptr || window->sdl == nullptr) {
      return D3DERR_INVALIDCALL;
    }
    if (gFaults.failCreateDevice > 0) {
      --gFaults.failCreateDevice;
      return D3DERR_NOTAVAILABLE;
    }
    auto ctx = std::make_shared<Context>();
    ctx->window = window->sdl;
    ctx->gl = SDL_GL_CreateContext(window->sdl);
    if (ctx->gl == nullptr) return D3DERR_NOTAVAILABLE;
    SDL_GL_MakeCurrent(window->sdl, ctx->gl);
    auto dev = std::make_shared<GlDevice>(window, ctx);
    if (!dev->StartPipeline()) return D3DERR_NOTAVAILABLE;
    if (!dev->Configure(*pp)) return D3DERR_INVALIDCALL;
    *device = dev;
    return D3D_OK;
  }

 private:
  uint32_t desktopW_ = 800, desktopH_ = 600;
  std::vector<std::pair<uint32_t, uint32_t>> sizes_;
  char description_[256] = {};
};

// Reads the framebuffer bound for reading, width x height of `format` and
// `type`, into `out` top row first (GL reads bottom row first).
template <typename T>
void ReadBoundRowsTopFirst(uint32_t width, uint32_t height, GLenum format, GLenum type, std::vector<T>& out) {
  glFinish();
  std::vector<T> raw(static_cast<size_t>(width) * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), format, type, raw.data());
  out.resize(raw.size());
  for (uint32_t y = 0; y < height; ++y) {
    std::memcpy(&out[static_cast<size_t>(y) * width], &raw[static_cast<size_t>(height - 1 - y) * width],
                width * sizeof(T));
  }
}

}  // namespace

Direct3DPtr Direct3DCreate9(uint32_t) {
  if (gFactory) return gFactory();
  if (!EnsureSdlVideo()) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  return std::make_shared<GlDirect3D>();
}

void SetDirect3DFactory(std::function<Direct3DPtr()> factory) { gFactory = std::move(factory); }

DeviceFaults& InjectedDeviceFaults() { return gFaults; }
DeviceCounters& OpenGlDeviceCounters() { return gCounters; }
void CaptureFrames(bool on) { gCaptureFrames = on; }
void CountFragments(bool on) { gCountFragments = on; }

bool ReadSurfacePixels(const SurfacePtr& surface, std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height) {
  auto s = std::dynamic_pointer_cast<GlSurface>(surface);
  if (!s || s->depth()) return false;
  width = s->desc().Width;
  height = s->desc().Height;
  // Any framebuffer of the current context can read the surface.
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->id(),
                         static_cast<GLint>(s->level()));
  ReadBoundRowsTopFirst(width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  return glGetError() == GL_NO_ERROR;
}

bool ReadSurfaceDepth(const SurfacePtr& surface, std::vector<float>& depths, uint32_t& width, uint32_t& height) {
  auto s = std::dynamic_pointer_cast<GlSurface>(surface);
  if (!s || !s->depth()) return false;
  width = s->desc().Width;
  height = s->desc().Height;
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s->id());
  // Depth alone: no colour to read from.
  glReadBuffer(GL_NONE);
  ReadBoundRowsTopFirst(width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depths);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace plat
