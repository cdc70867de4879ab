#pragma once
// Textures made from image files, kept with the bytes they were made from and
// the way they were made. A scene that comes back (the title after a game)
// finds its large images ready instead of decoding them and building their
// mip levels again, and an image loaded the same way into several slots is
// made once. Textures loaded from files are never written afterwards, so
// one device texture serves every slot that asks for it. A kept texture that
// no slot holds any more costs only memory: past a budget of such idle bytes
// the least recently asked for go first.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/d3d/D3dxTexture.h"

namespace zet {

// How a texture is made from its file, besides the settings every file
// texture shares (A8R8G8B8, managed, linear mip filter).
struct TextureMaking {
  uint32_t mipLevels = 0;
  plat::D3DCOLOR colourKey = 0;
  bool operator==(const TextureMaking&) const = default;
};

// Texels (every level) and file bytes of the textures no slot holds that
// stay kept: the title's and the opening's together (about 27 MB) fit. The
// device keeps a copy of its own, so the memory is about twice this.
inline constexpr size_t kIdleTextureBytes = size_t{32} << 20;

class TextureCache {
 public:
  explicit TextureCache(size_t idleBudget = kIdleTextureBytes) : idleBudget_(idleBudget) {}

  // The texture made from these file bytes this way, with its image info;
  // null when none is kept.
  plat::TexturePtr Find(std::span<const uint8_t> file, const TextureMaking& making, plat::D3DXIMAGE_INFO& info);
  // Keeps a texture just made from these file bytes; then lets idle
  // textures go, least recently asked for first, down to the budget.
  void Keep(std::vector<uint8_t> file, const TextureMaking& making, plat::TexturePtr texture,
            const plat::D3DXIMAGE_INFO& info);
  void Clear() { entries_.clear(); }

  size_t Count() const { return entries_.size(); }
  // The bytes of the kept textures that only the cache holds.
  size_t IdleBytes() const;

 private:
  struct Entry {
    std::vector<uint8_t> file;
    TextureMaking making;
    plat::TexturePtr texture;
    plat::D3DXIMAGE_INFO info;
    size_t bytes = 0;  // texels of every level and the file
    uint64_t lastAsked = 0;
    bool Idle() const { return texture.use_count() == 1; }
  };
  void DropIdlePastBudget();

  std::vector<Entry> entries_;
  uint64_t asks_ = 0;
  size_t idleBudget_;
};

// The running canvas's cache, null without a canvas (the canvas answers:
// its textures belong to its device).
TextureCache* CurrentTextureCache();

}  // namespace zet
