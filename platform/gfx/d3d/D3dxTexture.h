#pragma once
// Textures made the way the D3DX helpers make them: decode a PNG or BMP from
// memory (a file's bytes come from ReadTextureFile), key out a colour, build
// the mip chain and upload each level through a lock on the device's
// texture; render targets are plain CreateTexture calls with the
// render-target usage.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/d3d/Device.h"

namespace plat {

// "Take it from the image": for width, height and mip levels (the whole chain).
inline constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
inline constexpr DWORD D3DX_FILTER_NONE = 1;
inline constexpr DWORD D3DX_FILTER_LINEAR = 3;
inline constexpr DWORD D3DX_FILTER_BOX = 5;
inline constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

inline constexpr DWORD D3DRTYPE_TEXTURE = 3;
inline constexpr DWORD D3DXIFF_BMP = 0;
inline constexpr DWORD D3DXIFF_PNG = 3;

// What the loader reports about the source image (before any mip chain).
struct D3DXIMAGE_INFO {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t Depth = 0;
  uint32_t MipLevels = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  DWORD ResourceType = 0;
  DWORD ImageFileFormat = 0;
};

// The texture takes the image's size (width and height must be D3DX_DEFAULT,
// 0 or equal to the image's) and mipLevels levels at most (D3DX_DEFAULT or 0:
// down to 1 x 1). Only A8R8G8B8 is produced. The mip levels are always
// box-filtered and the top level is never scaled, whatever the filter
// arguments say. colourKey 0 keys nothing; palette must be null.
// D3DXERR_INVALIDDATA for an image that cannot be decoded; the device's error
// when it cannot make or lock the texture. texture is only set on success.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size, uint32_t width,
                                            uint32_t height, uint32_t mipLevels, DWORD usage, D3DFORMAT format,
                                            DWORD pool, DWORD filter, DWORD mipFilter, D3DCOLOR colourKey,
                                            D3DXIMAGE_INFO* info, void* palette, TexturePtr* texture);
// The largest image file read from a path: as large as the largest ".sec"
// container may unpack to, far beyond any image the decoder accepts.
inline constexpr uint64_t kMaxTextureFileSize = 256u * 1024u * 1024u;

// The bytes of the image file at a native path: D3DERR_NOTAVAILABLE for a
// file that cannot be read, D3DXERR_INVALIDDATA for one larger than
// kMaxTextureFileSize (it is not read); bytes is empty after a failure.
HRESULT ReadTextureFile(const std::string& path, std::vector<uint8_t>& bytes);

// An empty texture straight from the device (render targets use this).
HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height, uint32_t mipLevels, DWORD usage,
                          D3DFORMAT format, DWORD pool, TexturePtr* texture);

}  // namespace plat
