#include "platform/gfx/d3d/D3dxTexture.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/formats/ImageDecode.h"

namespace plat {

namespace {

// More than any image within the decoder's limits can have.
constexpr int kWholeChain = 32;

bool SizeMatches(uint32_t requested, uint32_t actual) {
  return requested == D3DX_DEFAULT || requested == 0 || requested == actual;
}

}  // namespace

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size, uint32_t width,
                                            uint32_t height, uint32_t mipLevels, DWORD usage, D3DFORMAT format,
                                            DWORD pool, DWORD /*filter*/, DWORD /*mipFilter*/, D3DCOLOR colourKey,
                                            D3DXIMAGE_INFO* info, void* palette, TexturePtr* texture) {
  if (device == nullptr || data == nullptr || texture == nullptr || palette != nullptr) return D3DERR_INVALIDCALL;
  if (format != D3DFMT_A8R8G8B8 || (usage & D3DUSAGE_RENDERTARGET)) return D3DERR_INVALIDCALL;
  const int levels = mipLevels == D3DX_DEFAULT || mipLevels == 0 || mipLevels > kWholeChain
                         ? kWholeChain
                         : static_cast<int>(mipLevels);
  TextureImage image;
  if (!LoadTextureImage(static_cast<const uint8_t*>(data), size, levels, colourKey, image)) {
    return D3DXERR_INVALIDDATA;
  }
  if (!SizeMatches(width, image.sourceWidth) || !SizeMatches(height, image.sourceHeight)) return D3DERR_INVALIDCALL;

  TexturePtr made;
  const auto levelCount = static_cast<uint32_t>(image.levels.size());
  HRESULT hr = device->CreateTexture(image.sourceWidth, image.sourceHeight, levelCount, usage, format, pool, &made);
  if (FAILED(hr)) return hr;
  for (uint32_t level = 0; level < levelCount; ++level) {
    const ArgbImage& src = image.levels[level];
    D3DLOCKED_RECT locked;
    hr = made->LockRect(level, &locked, 0);
    if (FAILED(hr)) return hr;
    auto* row = static_cast<uint8_t*>(locked.pBits);
    for (uint32_t y = 0; y < src.height; ++y) {
      std::memcpy(row, src.pixels.data() + size_t{y} * src.width, size_t{src.width} * 4);
      row += locked.Pitch;
    }
    hr = made->UnlockRect(level);
    if (FAILED(hr)) return hr;
  }
  if (info != nullptr) {
    info->Width = image.sourceWidth;
    info->Height = image.sourceHeight;
    info->Depth = 1;
    info->MipLevels = 1;
    info->Format = D3DFMT_A8R8G8B8;
    info->ResourceType = D3DRTYPE_TEXTURE;
    info->ImageFileFormat = image.format == ImageFileFormat::Png ? D3DXIFF_PNG : D3DXIFF_BMP;
  }
  *texture = std::move(made);
  return D3D_OK;
}

HRESULT ReadTextureFile(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return D3DERR_NOTAVAILABLE;
  // The size first: a file larger than any image we accept is refused
  // without reading it into memory.
  const std::streamoff length = in.tellg();
  if (length < 0 || !in.seekg(0)) return D3DERR_NOTAVAILABLE;
  if (static_cast<uint64_t>(length) > kMaxTextureFileSize) return D3DXERR_INVALIDDATA;
  bytes.resize(static_cast<size_t>(length));
  if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length)) {
    bytes.clear();
    return D3DERR_NOTAVAILABLE;
  }
  return D3D_OK;
}

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height, uint32_t mipLevels, DWORD usage,
                          D3DFORMAT format, DWORD pool, TexturePtr* texture) {
  if (device == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
  TexturePtr made;
  const HRESULT hr = device->CreateTexture(width, height, mipLevels, usage, format, pool, &made);
  if (FAILED(hr)) return hr;
  *texture = std::move(made);
  return D3D_OK;
}

}  // namespace plat
