#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/texture/Texture.h"
#include "engine/texture/TextureCache.h"
#include "support/RecordingCanvas.h"
#include "tools/assetgen/ImageWriter.h"
#include "tools/assetgen/SecWriter.h"

using namespace plat;
using testing_support::RecordingCanvas;
using testing_support::RecordingDevice;
using testing_support::RecordingTexture;
using testing_support::WriteBytes;

namespace {

class Textures : public ::testing::Test {
 protected:
  // A w x h picture whose pixels differ from each other, with the colour-key
  // colour in the top-left corner.
  static std::vector<uint32_t> Picture(uint32_t w, uint32_t h) {
    std::vector<uint32_t> px(size_t{w} * h);
    for (uint32_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | (i * 2654435761u >> 8);
    px[0] = 0x10000000u;
    return px;
  }
  void WriteAsset(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = rc_.program() + name;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, bytes);
  }
  void WritePng(const std::string& name, uint32_t w, uint32_t h) {
    WriteAsset(name, assetgen::WritePng(w, h, Picture(w, h), assetgen::PngKind::Rgba));
  }
  static RecordingTexture& Recorded(const zet::CzetTexture& t) { return dynamic_cast<RecordingTexture&>(*t.texture); }

  RecordingCanvas rc_;
};

TEST_F(Textures, LoadKindsGiveTheirMipLevelsAndFilters) {
  WritePng("big.png", 256, 128);
  struct Case {
    int kind;
    uint32_t levels;
    int32_t storedKind;
    int32_t filter;  // all three
  };
  const Case cases[] = {{1, 1, 1, 1}, {102, 1, 2, 2}, {0, 8, 0, 0}, {2, 8, 2, 2}, {5, 8, 5, 7}};
  for (const Case& c : cases) {
    zet::CzetTexture t;
    t.magFilter = t.minFilter = t.mipFilter = 7;  // kinds outside 0-2 leave the filters alone
    ASSERT_EQ(t.Load("big.png", 0, c.kind), 1) << c.kind;
    EXPECT_EQ(t.texture->GetLevelCount(), c.levels) << c.kind;
    EXPECT_EQ(t.filterKind, c.storedKind) << c.kind;
    EXPECT_EQ(t.magFilter, c.filter) << c.kind;
    EXPECT_EQ(t.minFilter, c.filter) << c.kind;
    EXPECT_EQ(t.mipFilter, c.filter) << c.kind;
    EXPECT_EQ(t.loaded, 1);
    EXPECT_EQ(t.format, static_cast<int32_t>(D3DFMT_A8R8G8B8));
    EXPECT_EQ(t.imageInfo.Width, 256u);
    EXPECT_EQ(t.imageInfo.Height, 128u);
    const RecordingTexture& r = Recorded(t);
    EXPECT_EQ(r.pool(), D3DPOOL_MANAGED);
    EXPECT_EQ(r.usage(), 0u);
    EXPECT_EQ(r.Width(c.levels - 1), 256u >> (c.levels - 1));
  }
}

TEST_F(Textures, PlainFilesAndContainersGiveIdenticalTexels) {
  const std::vector<uint32_t> px = Picture(32, 16);
  zet::CzetTexture plain;
  WriteAsset("plain\\a.png", assetgen::WritePng(32, 16, px, assetgen::PngKind::Rgba));
  ASSERT_EQ(plain.Load("plain\\a.png", 1, 0), 1);
  const RecordingTexture& reference = Recorded(plain);
  ASSERT_EQ(reference.Levels(), 6u);
  EXPECT_EQ(reference.Texels(0)[0], 0u);  // keyed out
  EXPECT_EQ(reference.Texels(0)[1], px[1]);

  const std::vector<uint8_t> png = assetgen::WritePng(32, 16, px, assetgen::PngKind::Rgba);
  // Every kind of container the generator writes (mode 0 is always compressed).
  const std::pair<uint8_t, bool> kinds[] = {{0, true}, {1, true}, {2, true}, {1, false}, {2, false}};
  for (const auto& [mode, compress] : kinds) {
    const std::string name = "sec\\m" + std::to_string(mode) + (compress ? "z" : "") + ".png";
    WriteAsset(name.substr(0, name.size() - 3) + "sec", assetgen::MakeSec(png, mode, compress));
    zet::CzetTexture t;
    ASSERT_EQ(t.Load(name, 1, 0), 1) << name;
    const RecordingTexture& r = Recorded(t);
    ASSERT_EQ(r.Levels(), reference.Levels());
    for (uint32_t level = 0; level < r.Levels(); ++level) {
      EXPECT_EQ(r.Texels(level), reference.Texels(level)) << name << " level " << level;
    }
    EXPECT_EQ(t.name, name.substr(0, name.size() - 3) + "sec");
  }
  // No stray plain file was read for the containers.
  const std::string log = rc_.Log();
  EXPECT_EQ(log.find("LoadTexture\tFailed;\tFILENAME: sec\\"), std::string::npos) << log;
}

TEST_F(Textures, ColourKeyOnlyWithFlagOne) {
  WritePng("k.png", 4, 4);
  struct Case {
    int flag;
    uint32_t corner;
  };
  for (const Case& c : {Case{1, 0u}, Case{0, 0x10000000u}, Case{2, 0x10000000u}}) {
    zet::CzetTexture t;
    ASSERT_EQ(t.Load("k.png", c.flag, 1), 1);
    EXPECT_EQ(Recorded(t).Texels(0)[0], c.corner) << c.flag;
  }
}

TEST_F(Textures, LogShowsTheContainerMissThenThePlainLoadThenFreeAndRelease) {
  WritePng("system\\font.png", 64, 64);
  {
    zet::CzetTexture t;
    ASSERT_EQ(t.Load("system\\font.png", 0, 102), 1);
    ASSERT_EQ(t.SplitPattern(16, 16, 128), 1);
    EXPECT_EQ(t.cells.size(), 16u);  // the grid runs out first
    ASSERT_EQ(t.Load("system\\font.png", 0, 102), 1);
  }
  const std::string log = rc_.Log();
  // Each attempt takes its name before freeing what the slot holds, so a
  // reload frees under the container's name and again under the plain one.
  EXPECT_NE(log.find("LoadTexture\tFailed;\tFILENAME: system\\font.sec\n"
                     "LoadTexture\tSuccessful;\tFILENAME: system\\font.png\n"
                     "FreeTexture and Pattern\tTRUE\tFILENAME: system\\font.sec\n"
                     "LoadTexture\tFailed;\tFILENAME: system\\font.sec\n"
                     "FreeTexture and Pattern\tTRUE\tFILENAME: system\\font.png\n"
                     "LoadTexture\tSuccessful;\tFILENAME: system\\font.png\n"
                     "FreeTexture and Pattern\tTRUE\tFILENAME: system\\font.png\n"
                     "Release Texture\tSuccessful;\tFILENAME: system\\font.png\n"),
            std::string::npos)
      << log;
}

TEST_F(Textures, ANameWithoutAnExtensionTriesAnEmptyContainerNameFirst) {
  WriteAsset("plainname", assetgen::WritePng(4, 4, Picture(4, 4), assetgen::PngKind::Rgba));
  zet::CzetTexture t;
  ASSERT_EQ(t.Load("plainname", 0, 1), 1);
  EXPECT_NE(rc_.Log().find("LoadTexture\tFailed;\tFILENAME: \nLoadTexture\tSuccessful;\tFILENAME: plainname\n"),
            std::string::npos);
}

TEST_F(Textures, AFailedReloadKeepsTheOldTextureUnloadedAndWithoutCells) {
  WritePng("a.png", 16, 16);
  WriteAsset("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  zet::CzetTexture t;
  ASSERT_EQ(t.Load("a.png", 0, 1), 1);
  ASSERT_EQ(t.SplitPattern(8, 8, 4), 1);
  const TexturePtr old = t.texture;
  for (const char* name : {"broken.png", "missing.png"}) {
    EXPECT_EQ(t.Load(name, 0, 1), 0) << name;
    EXPECT_EQ(t.texture, old);
    EXPECT_EQ(t.loaded, 0);
    EXPECT_TRUE(t.cells.empty());
    EXPECT_EQ(t.name, name);
    // Cutting still works on the texture that stayed.
    EXPECT_EQ(t.SplitPattern(8, 8, 4), 1);
    EXPECT_EQ(t.cells.size(), 4u);
  }
  EXPECT_NE(rc_.Log().find("LoadTexture\tFailed;\tFILENAME: missing.png\n"), std::string::npos);
}

TEST_F(Textures, CutsNeedADeviceTextureAndPositiveSizes) {
  zet::CzetTexture t;
  EXPECT_EQ(t.cells.size(), 16u);
  EXPECT_EQ(t.SplitPattern(8, 8, 4), 0);
  WritePng("a.png", 512, 256);
  ASSERT_EQ(t.Load("a.png", 0, 1), 1);
  EXPECT_EQ(t.SplitPattern(0, 8, 4), 0);
  EXPECT_EQ(t.SplitPatternStepped(8, 8, 0, 0, 4), 0);
  ASSERT_EQ(t.SplitPatternStepped(320, 40, 0, 40, 100), 1);
  ASSERT_EQ(t.cells.size(), 6u);  // (256 - 40) / 40 + 1 rows, one column
  EXPECT_FLOAT_EQ(t.cells[1].leftTopV, 40.0f / 256.0f);
  EXPECT_FLOAT_EQ(t.cells[1].rightTopU, 320.0f / 512.0f);
}

TEST_F(Textures, RenderTargetsAndTheirFailure) {
  zet::CzetTexture t;
  ASSERT_EQ(t.Create(128, 64, D3DFMT_X8R8G8B8), 1);
  const RecordingTexture& r = Recorded(t);
  EXPECT_EQ(r.usage(), D3DUSAGE_RENDERTARGET);
  EXPECT_EQ(r.pool(), D3DPOOL_DEFAULT);
  EXPECT_EQ(r.format(), D3DFMT_X8R8G8B8);
  EXPECT_EQ(r.Levels(), 1u);
  const TexturePtr old = t.texture;
  rc_.device().failCreateTexture = 1;
  EXPECT_EQ(t.Create(128, 64, D3DFMT_X8R8G8B8), 0);
  EXPECT_EQ(t.texture, old);
  EXPECT_NE(rc_.Log().find("CreateTexture\tFailed;\n"), std::string::npos);
}

TEST_F(Textures, SlotArraysReleaseWithOneLinePerNamedTexture) {
  WritePng("s.png", 8, 8);
  ASSERT_EQ(zet::gPatternTextures[5].Load("s.png", 0, 1), 1);
  zet::gSpriteTextures[1023].Free();  // made, never named: no line
  zet::ReleaseTextureSlots();
  const std::string log = rc_.Log();
  EXPECT_NE(log.find("FreeTexture and Pattern\tTRUE\tFILENAME: s.png\nRelease Texture\tSuccessful;\tFILENAME: s.png\n"),
            std::string::npos)
      << log;
  EXPECT_FALSE(zet::gPatternTextures.Made());
}

// A file loaded again the same way, into another slot or after its slot let
// it go, is the texture made the first time; other bytes or another way of
// making it give a new one.
TEST_F(Textures, AFileLoadedAgainTheSameWayIsTheTextureMadeBefore) {
  WritePng("a.png", 32, 16);
  zet::CzetTexture first;
  ASSERT_EQ(first.Load("a.png", 0, 0), 1);
  const uint64_t made = Recorded(first).serial();
  struct Case {
    const char* what;
    int colourKeyFlag, kind;
    bool same;
  };
  const Case cases[] = {{"the same way", 0, 0, true},
                        {"another kind with the same levels", 0, 2, true},
                        {"with the colour key", 1, 0, false},
                        {"with one level", 0, 1, false}};
  for (const Case& c : cases) {
    zet::CzetTexture t;
    ASSERT_EQ(t.Load("a.png", c.colourKeyFlag, c.kind), 1) << c.what;
    EXPECT_EQ(Recorded(t).serial() == made, c.same) << c.what;
    EXPECT_EQ(t.imageInfo.Width, 32u) << c.what;
    EXPECT_EQ(t.loaded, 1) << c.what;
  }
  // The slot lets it go and loads it again, as a scene that comes back does.
  ASSERT_EQ(first.Load("missing.png", 0, 0), 0);
  first.texture.reset();
  ASSERT_EQ(first.Load("a.png", 0, 0), 1);
  EXPECT_EQ(Recorded(first).serial(), made);
  // The file changed under the same name: made anew from the new bytes.
  const std::vector<uint32_t> other(size_t{32} * 16, 0xFF123456u);
  WriteAsset("a.png", assetgen::WritePng(32, 16, other, assetgen::PngKind::Rgba));
  zet::CzetTexture changed;
  ASSERT_EQ(changed.Load("a.png", 0, 0), 1);
  EXPECT_NE(Recorded(changed).serial(), made);
  EXPECT_EQ(Recorded(changed).Texels(0), other);
  // A file that cannot be decoded is refused each time, never kept.
  WriteAsset("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(changed.Load("broken.png", 0, 0), 0);
}

// Kept textures no slot holds go, least recently asked for first, once they
// pass the budget; one a slot still holds stays whatever its size.
TEST_F(Textures, IdleKeptTexturesPastTheBudgetGoLeastRecentlyAskedForFirst) {
  auto make = [this](uint32_t side) {
    TexturePtr t;
    EXPECT_TRUE(SUCCEEDED(rc_.device().CreateTexture(side, side, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t)));
    return t;
  };
  const std::vector<uint8_t> a{1}, b{2}, c{3}, held{4};
  const zet::TextureMaking way{1, 0};
  const size_t each = 16 * 16 * 4 + 1;  // texels and file
  zet::TextureCache cache(2 * each);
  D3DXIMAGE_INFO info;
  cache.Keep(a, way, make(16), {});
  cache.Keep(b, way, make(16), {});
  EXPECT_EQ(cache.IdleBytes(), 2 * each);
  EXPECT_NE(cache.Find(a, way, info), nullptr);  // a asked for after b
  TexturePtr big = make(64);
  cache.Keep(held, way, big, {});
  cache.Keep(c, way, make(16), {});
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_EQ(cache.Find(b, way, info), nullptr);
  EXPECT_NE(cache.Find(a, way, info), nullptr);
  EXPECT_NE(cache.Find(c, way, info), nullptr);
  EXPECT_EQ(cache.Find(held, way, info), big);
  EXPECT_EQ(cache.Find(a, zet::TextureMaking{1, 0xFF000000u}, info), nullptr);  // not the way it was made
  // Let go by its slot, the large one alone passes the budget: at the next
  // ask every idle texture goes, oldest first, until it is gone too.
  big.reset();
  EXPECT_EQ(cache.Find(held, way, info), nullptr);
  EXPECT_EQ(cache.Count(), 0u);
}

}  // namespace
