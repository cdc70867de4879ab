#pragma once
// The OpenGL objects behind surfaces and textures, shared by the device and
// its drawing pipeline. Only platform/gfx includes this.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/d3d/Device.h"

namespace plat {

// A texture or renderbuffer name; deleted only while its context lives.
struct GlName {
  GLuint id = 0;
  bool renderbuffer = false;
  std::weak_ptr<void> context;
  ~GlName() {
    if (id == 0 || context.expired()) return;
    if (renderbuffer) {
      glDeleteRenderbuffers(1, &id);
    } else {
      glDeleteTextures(1, &id);
    }
  }
};

inline bool HasNoAlpha(D3DFORMAT f) {
  return f == D3DFMT_X8R8G8B8 || f == D3DFMT_R8G8B8 || f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5;
}

class GlSurface final : public IDirect3DSurface9 {
 public:
  GlSurface(std::shared_ptr<GlName> name, const D3DSURFACE_DESC& desc, uint32_t level = 0)
      : name_(std::move(name)), desc_(desc), level_(level) {}
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override {
    if (desc == nullptr) return D3DERR_INVALIDCALL;
    *desc = desc_;
    return D3D_OK;
  }
  GLuint id() const { return name_->id; }
  const std::shared_ptr<GlName>& name() const { return name_; }
  bool depth() const { return name_->renderbuffer; }
  uint32_t level() const { return level_; }
  const D3DSURFACE_DESC& desc() const { return desc_; }

  // The area draws land in (IDirect3DDevice9::SetDrawnArea): the whole
  // surface unless Reduced().
  void SetDrawnArea(uint32_t width, uint32_t height) {
    drawnWidth_ = width;
    drawnHeight_ = height;
  }
  bool Reduced() const { return drawnWidth_ != desc_.Width || drawnHeight_ != desc_.Height; }
  uint32_t DrawnWidth() const { return drawnWidth_; }
  uint32_t DrawnHeight() const { return drawnHeight_; }

 private:
  std::shared_ptr<GlName> name_;
  D3DSURFACE_DESC desc_;
  uint32_t level_;
  uint32_t drawnWidth_ = desc_.Width, drawnHeight_ = desc_.Height;
};

// A render target (one level, drawn into) or a managed texture (up to a full
// mip chain, filled through locks from a system-memory copy of each level).
class GlTexture final : public IDirect3DTexture9 {
 public:
  // Render target: level 0 is the surface drawn into.
  explicit GlTexture(std::shared_ptr<GlSurface> level0);
  // Managed: the GL storage of all levels exists from the start.
  GlTexture(const std::shared_ptr<void>& context, uint32_t width, uint32_t height, uint32_t levels, D3DFORMAT format);

  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) override;
  HRESULT GetSurfaceLevel(uint32_t level, SurfacePtr* surface) override;
  uint32_t GetLevelCount() override { return static_cast<uint32_t>(levels_.size()); }
  HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, DWORD flags) override;
  HRESULT UnlockRect(uint32_t level) override;

  GLuint id() const { return name_->id; }
  const std::shared_ptr<GlName>& name() const { return name_; }
  // Render targets hold their top row at the top of GL's image, so sampling
  // them flips v; managed textures are uploaded top row first.
  bool renderTarget() const { return renderTarget_; }
  // A render target's surface (null for a managed texture).
  const GlSurface* targetSurface() const { return level0_.get(); }

 private:
  struct Level {
    D3DSURFACE_DESC desc;
    std::vector<uint32_t> texels;  // managed copy, 0xAARRGGBB
    bool locked = false;
    bool readOnly = false;  // locked only to read: nothing to upload
  };
  std::shared_ptr<GlName> name_;
  std::vector<Level> levels_;
  std::shared_ptr<GlSurface> level0_;  // render targets hand out the same surface each time
  bool renderTarget_ = false;
};

}  // namespace plat
