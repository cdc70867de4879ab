/*
 * Backs the Direct3D-style texture interface with GL texture names. A render-target texture wraps
 * one existing surface and shares its name, while a managed texture allocates GL storage for its
 * levels and keeps a system-memory copy of each. Texel writes go through that copy: LockRect hands
 * out its pointer, the caller edits it, and UnlockRect uploads the level.
 */
#include "platform/gfx/opengl/GlResources.h"

#include <algorithm>

namespace plat {

// Members initialise in declaration order, so name_ reads level0 before the move empties it;
// declaring level0_ ahead of name_ would dereference null.
GlTexture::GlTexture(std::shared_ptr<GlSurface> level0)
    : name_(level0->name()), level0_(std::move(level0)), renderTarget_(true) {
  levels_.push_back({level0_->desc(), {}, false});
}

GlTexture::GlTexture(const std::shared_ptr<void>& context, uint32_t width, uint32_t height, uint32_t levels,
                     D3DFORMAT format) {
  // Counts levels until both sides shift to zero: 256 x 64 gives 9, the last being 1 x 1.
  uint32_t full = 1;
  while ((width >> full) > 0 || (height >> full) > 0) ++full;
  const uint32_t count = levels == 0 ? full : std::min(levels, full);
  name_ = std::make_shared<GlName>();
  name_->context = context;
  glCreateTextures(GL_TEXTURE_2D, 1, &name_->id);
  // Texels are plain bytes: never sRGB.
  glTextureStorage2D(name_->id, static_cast<GLsizei>(count), GL_RGBA8, static_cast<GLsizei>(width),
                     static_cast<GLsizei>(height));
  glTextureParameteri(name_->id, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(count - 1));
  // The storage has an alpha channel whatever the format, so sampling must ignore the unused byte.
  if (HasNoAlpha(format)) glTextureParameteri(name_->id, GL_TEXTURE_SWIZZLE_A, GL_ONE);
  for (uint32_t l = 0; l < count; ++l) {
    const uint32_t w = std::max(1u, width >> l), h = std::max(1u, height >> l);
    levels_.push_back({D3DSURFACE_DESC{format, 0, w, h}, std::vector<uint32_t>(static_cast<size_t>(w) * h), false});
  }
}

HRESULT GlTexture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) {
  if (desc == nullptr || level >= levels_.size()) return D3DERR_INVALIDCALL;
  *desc = levels_[level].desc;
  return D3D_OK;
}

HRESULT GlTexture::GetSurfaceLevel(uint32_t level, SurfacePtr* surface) {
  if (surface == nullptr || level >= levels_.size()) return D3DERR_INVALIDCALL;
  if (level0_) {
    *surface = level0_;
    return D3D_OK;
  }
  *surface = std::make_shared<GlSurface>(name_, levels_[level].desc, level);
  return D3D_OK;
}

HRESULT GlTexture::LockRect(uint32_t level, D3DLOCKED_RECT* locked, DWORD flags) {
  if (renderTarget_ || locked == nullptr || level >= levels_.size() || levels_[level].locked) {
    return D3DERR_INVALIDCALL;
  }
  Level& l = levels_[level];
  l.locked = true;
  l.readOnly = (flags & D3DLOCK_READONLY) != 0;
  locked->Pitch = static_cast<int32_t>(l.desc.Width * 4);
  locked->pBits = l.texels.data();
  return D3D_OK;
}

HRESULT GlTexture::UnlockRect(uint32_t level) {
  if (renderTarget_ || level >= levels_.size() || !levels_[level].locked) return D3DERR_INVALIDCALL;
  Level& l = levels_[level];
  l.locked = false;
  // The lock is released even when nothing is uploaded.
  if (l.readOnly || name_->context.expired()) return D3D_OK;
  // Rows are packed without padding, and unpack state left by other uploads would skew them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // 0xAARRGGBB words are B, G, R, A bytes in memory.
  glTextureSubImage2D(name_->id, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(l.desc.Width),
                      static_cast<GLsizei>(l.desc.Height), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, l.texels.data());
  return D3D_OK;
}

}  // namespace plat
