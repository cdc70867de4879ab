#pragma once
// One texture slot: a device texture loaded from an image file or from the
// ".sec" container of the same name, what the loader reported about the
// source image, the name, the filter kind and the pattern cells that sprites,
// billboards, bullets and the fonts draw by index.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture/OpaqueBox.h"
#include "engine/texture/PatternCells.h"
#include "platform/gfx/d3d/D3dxTexture.h"

namespace zet {

class CzetTexture {
 public:
  // Logs nothing: the slot arrays exist before the log is started.
  CzetTexture();
  // Frees (logging the free and release lines for a named texture) and
  // releases the device texture.
  ~CzetTexture();
  CzetTexture(const CzetTexture&) = delete;
  CzetTexture& operator=(const CzetTexture&) = delete;

  enum Source { kFromFile = 1, kFromSec = 2 };

  // The ".sec" container of the name first, then the plain file; the name
  // is relative to the program's folder. 1 on success.
  int Load(const std::string& fileName, int colourKeyFlag, int filterKind);
  // One attempt from one source. A failure keeps the previous device texture
  // (with loaded 0).
  int LoadFrom(const std::string& fileName, int source, int colourKeyFlag, int filterKind);
  // An empty render-target texture in the default pool.
  int Create(uint32_t width, uint32_t height, plat::D3DFORMAT format);
  // Empties the cells and clears loaded; the device texture and the name
  // stay. 1 when the texture has a name.
  int Free();
  int SplitPattern(int cellWidth, int cellHeight, int count);
  int SplitPatternStepped(int cellWidth, int cellHeight, int stepX, int stepY, int count);

  plat::TexturePtr texture;
  plat::D3DXIMAGE_INFO imageInfo{};
  int32_t format = 0;
  std::string name;  // the name the last load attempt was given
  int32_t loaded = 0;
  std::vector<PatternCell> cells;
  int32_t filterKind = 1;
  int32_t magFilter = 1;  // sampler filters for the stage this texture is bound to
  int32_t minFilter = 1;
  int32_t mipFilter = 1;

  // The opaque box of a cell (see OpaqueBox.h) over the mip levels a draw
  // of it can sample, spanning about pixelsAcross x pixelsDown on the screen
  // at its smallest; found at the first need and kept while the cell and
  // texture stay. The whole cell for a cell out of range or a texture that
  // cannot be read.
  OpaqueBox OpaqueBoxOf(size_t cell, float pixelsAcross, float pixelsDown);

 private:
  struct KnownBox {
    PatternCell cell{};
    std::vector<OpaqueBox> boxes;  // over levels 0 to n, at n
    bool known = false;
  };
  std::vector<KnownBox> boxes_;
  const void* boxesOf_ = nullptr;  // the device texture the boxes were found in
};

// Longest name a texture keeps.
constexpr size_t kTextureNameMax = 255;

// 1024 texture slots, made on first use. Destroyed at process end by
// ReleaseTextureSlots (which logs a release line per named texture); one
// still alive at static destruction goes quietly, because the log and the
// device may be gone by then.
class TextureSlots {
 public:
  static constexpr size_t kCount = 1024;
  TextureSlots() = default;
  ~TextureSlots();
  TextureSlots(const TextureSlots&) = delete;
  TextureSlots& operator=(const TextureSlots&) = delete;

  CzetTexture& operator[](size_t slot);
  size_t size() const { return kCount; }
  bool Made() const { return slots_ != nullptr; }
  // Destroys every slot (so the next use makes fresh ones).
  void Release();

 private:
  std::unique_ptr<std::array<CzetTexture, kCount>> slots_;
};

extern TextureSlots gSpriteTextures;
extern TextureSlots gModelTextures;
extern TextureSlots gPatternTextures;
extern TextureSlots gSpareTextures;

// The four arrays' end, in the order they were declared.
void ReleaseTextureSlots();

}  // namespace zet
