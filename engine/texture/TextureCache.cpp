/*
 * Shares textures by comparing the whole source file and the way of making, with no hash or file
 * name involved. A loader calls Find first and, on null, makes the texture and passes it to Keep.
 * Both end up in DropIdlePastBudget, which relies on the reference count: an entry whose texture
 * has one owner is held by the cache alone. The counter asks_ stamps entries on each hit and each
 * Keep, so the lowest stamp marks the least recently used.
 */
#include "engine/texture/TextureCache.h"

#include <algorithm>
#include <cstring>

namespace zet {

namespace {

// Counts four bytes per texel. A level whose description fails adds nothing. Widening Width to
// size_t first keeps the product out of 32-bit arithmetic; a 256x256 level gives 262144 bytes.
size_t TexelBytes(plat::IDirect3DTexture9& texture) {
  size_t bytes = 0;
  for (uint32_t level = 0; level < texture.GetLevelCount(); ++level) {
    plat::D3DSURFACE_DESC desc{};
    if (plat::SUCCEEDED(texture.GetLevelDesc(level, &desc))) bytes += size_t{desc.Width} * desc.Height * 4;
  }
  return bytes;
}

}  // namespace

plat::TexturePtr TextureCache::Find(std::span<const uint8_t> file, const TextureMaking& making,
                                    plat::D3DXIMAGE_INFO& info) {
  // Slots that loaded something else since the last ask let their textures go.
  DropIdlePastBudget();
  for (Entry& entry : entries_) {
    // The sizes must match before memcmp, which reads file.size() bytes from both buffers. Two
    // empty files match without calling it, since their data pointers may be null.
    if (entry.making == making && entry.file.size() == file.size() &&
        (file.empty() || std::memcmp(entry.file.data(), file.data(), file.size()) == 0)) {
      entry.lastAsked = ++asks_;
      info = entry.info;
      return entry.texture;
    }
  }
  return nullptr;
}

// Does not look for an equal entry, so the caller should have had null from Find first. A null
// texture is ignored.
void TextureCache::Keep(std::vector<uint8_t> file, const TextureMaking& making, plat::TexturePtr texture,
                        const plat::D3DXIMAGE_INFO& info) {
  if (!texture) return;
  // Must be computed before the next line moves file and texture away.
  const size_t bytes = TexelBytes(*texture) + file.size();
  entries_.push_back({std::move(file), making, std::move(texture), info, bytes, ++asks_});
  DropIdlePastBudget();
}

size_t TextureCache::IdleBytes() const {
  size_t idle = 0;
  for (const Entry& entry : entries_) {
    if (entry.Idle()) idle += entry.bytes;
  }
  return idle;
}

// Erasing invalidates the iterators, so each round searches again from the start. With a budget of
// 32 MB and idle entries of 20, 10 and 6 MB, oldest first, the total of 36 drops to 16 after one
// erase and the loop stops. Textures still held elsewhere are neither counted nor dropped, and a
// single idle entry larger than the budget goes too.
void TextureCache::DropIdlePastBudget() {
  size_t idle = IdleBytes();
  while (idle > idleBudget_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->Idle() && (oldest == entries_.end() || it->lastAsked < oldest->lastAsked)) oldest = it;
    }
    if (oldest == entries_.end()) return;
    idle -= oldest->bytes;
    entries_.erase(oldest);
  }
}

}  // namespace zet
