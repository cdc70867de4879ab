#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/d3d/D3dxTexture.h"
#include "support/RecordingDevice.h"
#include "support/TempDir.h"
#include "tools/assetgen/ImageWriter.h"

using namespace plat;
using testing_support::RecordingDevice;
using testing_support::RecordingTexture;

namespace {

std::vector<uint32_t> Pixels(uint32_t w, uint32_t h) {
  std::vector<uint32_t> px(size_t{w} * h);
  for (uint32_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | (i * 0x010203u);
  return px;
}

HRESULT FromMemory(RecordingDevice& device, const std::vector<uint8_t>& file, uint32_t width, uint32_t levels,
                   D3DXIMAGE_INFO* info, TexturePtr* texture, D3DFORMAT format = D3DFMT_A8R8G8B8) {
  return D3DXCreateTextureFromFileInMemoryEx(&device, file.data(), static_cast<uint32_t>(file.size()), width,
                                             D3DX_DEFAULT, levels, 0, format, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                             D3DX_FILTER_LINEAR, 0, info, nullptr, texture);
}

TEST(D3dxTexture, UploadsEveryLevelThroughALockAndReportsTheSource) {
  // 24-bit BMP, 6 x 5: rows not a power of two, mip levels down to 1 x 1.
  const std::vector<uint32_t> px = Pixels(6, 5);
  const auto bmp = assetgen::WriteBmp(6, 5, px, {});
  RecordingDevice device;
  D3DXIMAGE_INFO info;
  TexturePtr texture;
  ASSERT_EQ(FromMemory(device, bmp, D3DX_DEFAULT, 8, &info, &texture), D3D_OK);
  auto& t = dynamic_cast<RecordingTexture&>(*texture);
  EXPECT_EQ(device.log().Named("CreateTexture")[0].args,
            (std::vector<uint64_t>{6, 5, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED}));
  EXPECT_EQ(t.Texels(0), px);
  EXPECT_EQ(t.Width(2), 1u);
  EXPECT_EQ(device.log().Count("LockRect"), 3);
  EXPECT_EQ(device.log().Count("UnlockRect"), 3);
  EXPECT_FALSE(t.Locked(0));
  EXPECT_EQ(info.Width, 6u);
  EXPECT_EQ(info.Height, 5u);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_BMP);
}

TEST(D3dxTexture, RefusesWhatItCannotMake) {
  const auto png = assetgen::WritePng(4, 4, Pixels(4, 4), assetgen::PngKind::Rgb);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    uint32_t width;
    D3DFORMAT format;
    int failCreate;
    HRESULT expected;
  };
  const Case cases[] = {
      {"not an image", {1, 2, 3, 4}, D3DX_DEFAULT, D3DFMT_A8R8G8B8, 0, D3DXERR_INVALIDDATA},
      {"truncated", std::vector<uint8_t>(png.begin(), png.begin() + 30), D3DX_DEFAULT, D3DFMT_A8R8G8B8, 0,
       D3DXERR_INVALIDDATA},
      {"other size", png, 8, D3DFMT_A8R8G8B8, 0, D3DERR_INVALIDCALL},
      {"other format", png, D3DX_DEFAULT, D3DFMT_R5G6B5, 0, D3DERR_INVALIDCALL},
      {"device refuses", png, D3DX_DEFAULT, D3DFMT_A8R8G8B8, 1, D3DERR_OUTOFVIDEOMEMORY},
  };
  for (const Case& c : cases) {
    RecordingDevice device;
    device.failCreateTexture = c.failCreate;
    TexturePtr texture;
    EXPECT_EQ(FromMemory(device, c.file, c.width, 1, nullptr, &texture, c.format), c.expected) << c.what;
    EXPECT_FALSE(texture) << c.what;
  }
  testing_support::TempDir dir;
  std::vector<uint8_t> bytes{1};
  EXPECT_EQ(ReadTextureFile(dir.file("none.png"), bytes), D3DERR_NOTAVAILABLE);
  EXPECT_TRUE(bytes.empty());
}

// A plain image file is read whole, so its size is checked first, as a
// container's is: a huge file is refused, not read into memory.
TEST(D3dxTexture, AFileLargerThanTheCapIsRefusedUnread) {
  testing_support::TempDir dir;
  const auto png = assetgen::WritePng(4, 4, Pixels(4, 4), assetgen::PngKind::Rgb);
  struct Case {
    const char* what;
    uint64_t size;
    HRESULT expected;
  };
  // Bytes after the image's end are read (the decoder ignores them); beyond
  // the cap (a sparse file here) nothing is.
  const Case cases[] = {
      {"image and a tail", png.size() + 4096, D3D_OK},
      {"one byte over the cap", kMaxTextureFileSize + 1, D3DXERR_INVALIDDATA},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("big.png");
    testing_support::WriteBytes(path, png);
    std::filesystem::resize_file(path, c.size);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ReadTextureFile(path, bytes), c.expected) << c.what;
    EXPECT_EQ(bytes.size(), c.expected == D3D_OK ? c.size : 0u) << c.what;
  }
}

}  // namespace
