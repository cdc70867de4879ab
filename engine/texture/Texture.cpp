/*
 * Loads images into device textures, cuts them into pattern cells and finds which part of a cell
 * can show anything. Load tries the container and then the plain file through LoadFrom, which
 * takes the texture from the current cache or has D3DX make it. SplitPattern and
 * SplitPatternStepped need a texture and the imageInfo of a load, and must run again after each
 * reload, because Free empties the cells. OpaqueBoxOf reads the cells and the texture's texels and
 * remembers its answers. The slot arrays hold the textures and decide whether their end is logged.
 */
#include "engine/texture/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/CurrentDevice.h"
#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/files/Sec.h"
#include "engine/texture/TextureCache.h"
#include "engine/texture/TextureLoadMode.h"

namespace zet {

using namespace plat;

TextureSlots gSpriteTextures;
TextureSlots gModelTextures;
TextureSlots gPatternTextures;
TextureSlots gSpareTextures;

namespace {

// Nothing reads these before the first cut; they cover the whole texture.
PatternCell WholeTextureCell() { return {0, 0, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0}; }

}  // namespace

CzetTexture::CzetTexture() : cells(16, WholeTextureCell()) {}

CzetTexture::~CzetTexture() {
  if (Free() == 1) WriteLogF("Release Texture\tSuccessful;\tFILENAME: %s", name.c_str());
  texture.reset();
}

int CzetTexture::Load(const std::string& fileName, int colourKeyFlag, int filterKind) {
  std::string secName;
  MakeSecPath(fileName, secName);
  // A failed container attempt writes its own Failed line to the log, even when the plain file
  // then loads.
  if (LoadFrom(secName, kFromSec, colourKeyFlag, filterKind) == 1) return 1;
  return LoadFrom(fileName, kFromFile, colourKeyFlag, filterKind);
}

int CzetTexture::LoadFrom(const std::string& fileName, int source, int colourKeyFlag, int requestedKind) {
  name = fileName.substr(0, kTextureNameMax);
  const TextureLoadMode mode = TextureLoadModeFor(requestedKind);
  if (texture) Free();
  const D3DCOLOR colourKey = TextureColourKeyFor(colourKeyFlag);
  std::string path;
  MakeProgramPath(path, fileName);

  IDirect3DDevice9* device = GetDevice();
  std::vector<uint8_t> file;
  // Starts as a failure, so a missing device, an unknown source and an unreadable container all
  // reach the failure branch below.
  HRESULT hr = D3DERR_INVALIDCALL;
  if (device == nullptr) {
    // Nothing to make it on.
  } else if (source == kFromFile) {
    hr = ReadTextureFile(path, file);
  } else if (source == kFromSec) {
    SecOutput extracted;
    if (ReadSecArchive(path, extracted)) {
      // Cuts the buffer to the reported size when it is longer; the min keeps resize from padding
      // it with zeros when it is shorter.
      extracted.data.resize(std::min<size_t>(extracted.size, extracted.data.size()));
      file = std::move(extracted.data);
      hr = D3D_OK;
    }
  }
  TexturePtr made;
  D3DXIMAGE_INFO info;
  if (SUCCEEDED(hr)) {
    const TextureMaking making{static_cast<uint32_t>(mode.mipLevels), colourKey};
    TextureCache* kept = CurrentTextureCache();
    // A hit skips the creation below, so the image info stored with the texture has to come from
    // Find.
    if (kept != nullptr) made = kept->Find(file, making, info);
    if (!made) {
      // OpaqueBoxOf relies on this format and on the managed pool: it tests for A8R8G8B8 and locks
      // the levels to read them.
      hr = D3DXCreateTextureFromFileInMemoryEx(device, file.data(), static_cast<uint32_t>(file.size()), D3DX_DEFAULT,
                                               D3DX_DEFAULT, making.mipLevels, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                               D3DX_FILTER_NONE, D3DX_FILTER_LINEAR, colourKey, &info, nullptr, &made);
      // The file bytes are moved into the cache here, so nothing after this line may read them.
      if (SUCCEEDED(hr) && made && kept != nullptr) kept->Keep(std::move(file), making, made, info);
    }
  }
  if (FAILED(hr) || !made) {
    loaded = 0;
    WriteLogF("LoadTexture\tFailed;\tFILENAME: %s", name.c_str());
    return 0;
  }
  texture = std::move(made);
  imageInfo = info;
  filterKind = mode.filterKind;
  loaded = 1;
  // Kinds 0 to 2 set all three sampler filters alike; any other kind leaves them as they were.
  if (filterKind >= 0 && filterKind <= 2) magFilter = minFilter = mipFilter = filterKind;
  format = static_cast<int32_t>(D3DFMT_A8R8G8B8);
  WriteLogF("LoadTexture\tSuccessful;\tFILENAME: %s", name.c_str());
  return 1;
}

// A default-pool texture must be released before a Direct3D 9 device can be reset, unlike the
// managed ones LoadFrom makes.
int CzetTexture::Create(uint32_t width, uint32_t height, D3DFORMAT textureFormat) {
  TexturePtr made;
  IDirect3DDevice9* device = GetDevice();
  if (device == nullptr || FAILED(D3DXCreateTexture(device, width, height, 1, D3DUSAGE_RENDERTARGET, textureFormat,
                                                    D3DPOOL_DEFAULT, &made))) {
    loaded = 0;
    WriteLog("CreateTexture\tFailed;");
    return 0;
  }
  texture = std::move(made);
  return 1;
}

int CzetTexture::Free() {
  cells.clear();
  loaded = 0;
  // The name decides the result and the log line: without one, the cells are still emptied but
  // nothing is written.
  if (name.empty()) return 0;
  WriteLogF("FreeTexture and Pattern\tTRUE\tFILENAME: %s", name.c_str());
  return 1;
}

OpaqueBox CzetTexture::OpaqueBoxOf(size_t index, float pixelsAcross, float pixelsDown) {
  if (index >= cells.size() || !texture) return {};
  const PatternCell& cell = cells[index];
  OpaqueBox whole;
  whole.left = std::min(cell.leftTopU, cell.rightTopU);
  whole.right = std::max(cell.leftTopU, cell.rightTopU);
  whole.top = std::min(cell.leftTopV, cell.leftBottomV);
  whole.bottom = std::max(cell.leftTopV, cell.leftBottomV);
  // Boxes belong to one device texture; when another has taken its place, all of them are found
  // anew.
  if (boxesOf_ != texture.get()) {
    boxes_.clear();
    boxesOf_ = texture.get();
  }
  if (boxes_.size() < cells.size()) boxes_.resize(cells.size());
  KnownBox& known = boxes_[index];
  // PatternCell is eleven 32-bit words without padding, so comparing bytes compares just the
  // fields. A new cut that yields the same cell keeps its boxes.
  if (!known.known || std::memcmp(&known.cell, &cell, sizeof cell) != 0) {
    known.cell = cell;
    // Marked before the texels are read, so a texture that cannot be read is not tried again at
    // every draw; its empty list means the whole cell.
    known.known = true;
    known.boxes.clear();
    // Only a managed texture with alpha can be read and has transparent texels.
    plat::D3DSURFACE_DESC desc{};
    if (SUCCEEDED(texture->GetLevelDesc(0, &desc)) && desc.Format == plat::D3DFMT_A8R8G8B8) {
      const uint32_t count = texture->GetLevelCount();
      std::vector<TexelLevel> levels;
      uint32_t locked = 0;
      // After the loop, locked is the number of levels really locked, also when it broke off
      // early, and the unlock loop below undoes exactly those.
      for (; locked < count; ++locked) {
        plat::D3DLOCKED_RECT rect{};
        if (FAILED(texture->GetLevelDesc(locked, &desc)) ||
            FAILED(texture->LockRect(locked, &rect, plat::D3DLOCK_READONLY))) {
          break;
        }
        // Pitch is in bytes and TexelLevel counts 32-bit words: 1024 bytes are 256 words.
        levels.push_back({static_cast<const uint32_t*>(rect.pBits), desc.Width, desc.Height,
                          static_cast<uint32_t>(rect.Pitch) / 4u});
      }
      // A partial set of levels is not used, since a missing level could show texels outside the
      // box.
      if (locked == count) {
        for (size_t n = 1; n <= levels.size(); ++n) {
          known.boxes.push_back(FindOpaqueBox(cell, std::span<const TexelLevel>(levels.data(), n)));
        }
      }
      for (uint32_t level = 0; level < locked; ++level) texture->UnlockRect(level);
    }
  }
  if (known.boxes.empty()) return whole;
  // The level the filter picks for the quad's most squeezed side (texels a
  // pixel, log 2), one more for the blend between levels and one for the
  // perspective within the quad.
  plat::D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  const float texelsAcross = (whole.right - whole.left) * static_cast<float>(desc.Width);
  const float texelsDown = (whole.bottom - whole.top) * static_cast<float>(desc.Height);
  const float squeeze = std::max(texelsAcross / pixelsAcross, texelsDown / pixelsDown);
  size_t last = known.boxes.size() - 1;
  // A zero or invalid pixel size makes squeeze infinite, NaN or negative; the test then fails and
  // the box over all levels, the widest, is used.
  if (squeeze >= 0.0f && squeeze < 1e6f) {
    // 256 texels over 64 pixels squeeze by 4, log 2 of which is 2, so with the margin the box at
    // index 4 (levels 0 to 4) is used. A magnified cell counts as 1 and gives index 2.
    const auto level = static_cast<size_t>(std::max(0.0f, std::ceil(std::log2(std::max(squeeze, 1.0f))))) + 2;
    last = std::min(last, level);
  }
  return known.boxes[last];
}

int CzetTexture::SplitPattern(int cellWidth, int cellHeight, int count) {
  if (!texture) return 0;
  // Cells are measured in pixels of the source image, as the loader reported it, not in texels of
  // the device texture.
  return CutPatternGrid(imageInfo.Width, imageInfo.Height, cellWidth, cellHeight, count, cells) ? 1 : 0;
}

int CzetTexture::SplitPatternStepped(int cellWidth, int cellHeight, int stepX, int stepY, int count) {
  if (!texture) return 0;
  return CutPatternStepped(imageInfo.Width, imageInfo.Height, cellWidth, cellHeight, stepX, stepY, count, cells) ? 1
                                                                                                                 : 0;
}

// --- slot arrays ---

TextureSlots::~TextureSlots() {
  if (!slots_) return;
  // Without a name, Free returns 0 and the texture destructor writes no log line.
  for (CzetTexture& t : *slots_) t.name.clear();
  slots_.reset();
}

CzetTexture& TextureSlots::operator[](size_t slot) {
  // The first use makes all 1024 textures at once. The slot must be below kCount, and a reference
  // taken before Release is invalid after it.
  if (!slots_) slots_ = std::make_unique<std::array<CzetTexture, kCount>>();
  return (*slots_)[slot];
}

// The names are kept here, so each named texture logs its release; the log must still be running.
void TextureSlots::Release() { slots_.reset(); }

void ReleaseTextureSlots() {
  gSpriteTextures.Release();
  gModelTextures.Release();
  gPatternTextures.Release();
  gSpareTextures.Release();
}

}  // namespace zet
