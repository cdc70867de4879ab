/*
 * Gathers the game's load tables into one list of files, so that the generator knows what to write
 * and how large each picture must be. A builder walks the scene blocks, merges repeated file names
 * into one record with its uses, and then picks an image size from the cuts collected. The size
 * search and the cell listing share the same grid arithmetic, so a size found here yields the
 * cells listed later.
 */
#include "tools/assetgen/AssetManifest.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "game/app/GameSeams.h"
#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/SceneTables.h"

namespace assetgen {

namespace {

// Columns and rows the engine's cutter makes of a width x height image; the
// image counts as at least one cell big, as in the engine.
void GridOf(const TextureCut& cut, int imageWidth, int imageHeight, int& columns, int& rows, int& width, int& height) {
  // Raising the image to one cell keeps both counts at 1 or more: a 100 x 10 image cut in 16 x 16
  // cells counts as 100 x 16, which gives 6 columns and 1 row.
  width = std::max(imageWidth, cut.cellWidth);
  height = std::max(imageHeight, cut.cellHeight);
  if (cut.Stepped()) {
    // A step of 0 or less keeps that axis to one column (or row).
    columns = cut.stepX > 0 ? (width - cut.cellWidth) / cut.stepX + 1 : 1;
    // Counts the starts from which a whole cell still fits: height 128, cell 32, step 16 gives
    // (128 - 32) / 16 + 1 = 7 rows that overlap by half.
    rows = cut.stepY > 0 ? (height - cut.cellHeight) / cut.stepY + 1 : 1;
  } else {
    columns = width / cut.cellWidth;
    rows = height / cut.cellHeight;
  }
}

// Must be asked before GridOf, which divides by the cell size. A stepped cut needs only one
// positive step, since the other axis then stays at one column or row.
bool CutRefused(const TextureCut& cut) {
  if (cut.cellWidth <= 0 || cut.cellHeight <= 0) return true;
  return cut.Stepped() && cut.stepX <= 0 && cut.stepY <= 0;
}

// Adding a half before the cast brings 15.9999 back to 16; this holds for values of 0 and up,
// which texture edges are.
int Round(float v) { return static_cast<int>(v + 0.5f); }

// The pointer leads into the vector and is good only while that vector stays unchanged; an unknown
// name gives null.
template <typename Asset>
const Asset* FindByFile(const std::vector<Asset>& assets, std::string_view file) {
  for (const Asset& a : assets)
    if (a.file == file) return &a;
  return nullptr;
}

// Good for one Build only, because Build moves the finished manifest out of the member.
class Builder {
 public:
  AssetManifest Build() {
    // The area scenes' rows are their descriptors'.
    InstallAreaLoadRows();
    for (int scene = 0; scene < kSceneBlockCount; ++scene) {
      for (const ModelLoadEntry& e : ModelLoadBlock(scene)) {
        TextureAsset& t = Texture(std::string("texture\\") + e.textureFile);
        t.uses.push_back({TextureUseKind::Model, scene, e.slot, e.colourKey, -1});
        if (e.colourKey == 1) t.colourKeyed = true;
        MeshAsset& m = Mesh(std::string("mesh\\") + e.meshFile);
        m.uses.push_back({scene, e.slot, std::string("texture\\") + e.textureFile});
      }
      for (const PatternTextureEntry& e : PatternTextureBlock(scene)) {
        AddCut(std::string("texture\\") + e.file, TextureUseKind::Pattern, scene, e.slot,
               {e.cellWidth, e.cellHeight, e.stepX, e.stepY, e.cellCount});
      }
      for (const SpriteTextureEntry& e : SpriteTextureBlock(scene)) {
        AddCut(std::string("texture\\") + e.file, TextureUseKind::Sprite, scene, e.slot,
               {e.cellWidth, e.cellHeight, 0, 0, e.cellCount});
      }
      for (const MusicEntry& e : MusicBlock(scene)) AddMusic(e, scene);
    }
    // The debug-text font lies beside the program, outside "texture\": 128
    // cells of 16 x 16, one per character from the space on.
    AddCut("system\\system_font.png", TextureUseKind::DebugFont, -1, 0, {16, 16, 0, 0, 128});

    // Sizes wait until here because cuts of one file can come from several scenes. A file that no
    // size serves keeps width and height 0 and is reported.
    for (TextureAsset& t : manifest_.textures) {
      const int least = t.UsedAsModelTexture() ? kModelTextureSize : 1;
      if (!SmallestTextureSize(t.cuts, least, least, t.width, t.height))
        std::fprintf(stderr, "assetgen: no image size serves every cut of %s\n", t.file.c_str());
    }

    const auto sounds = SoundEffectEntries();
    for (size_t i = 0; i < sounds.size(); ++i) manifest_.sounds.push_back({sounds[i].file, static_cast<int>(i)});

    for (const AreaDescriptor* area : AllAreas())
      manifest_.dataFiles.push_back({area->map, DataFileKind::EnemyMap, area->number});
    for (int section = 1; section <= 3; ++section)
      manifest_.dataFiles.push_back({TutorialMapFile(section - 1), DataFileKind::TutorialMap, section});
    for (int section = 1; section <= 3; ++section) {
      char name[48];
      std::snprintf(name, sizeof name, "replay\\tutorial\\section%d.dat", section);
      manifest_.dataFiles.push_back({name, DataFileKind::TutorialRecording, section});
    }
    return std::move(manifest_);
  }

 private:
  // Finds the record or appends an empty one. A later append can move the vector's elements, so
  // the reference must not be kept past the next call.
  TextureAsset& Texture(const std::string& file) {
    for (TextureAsset& t : manifest_.textures)
      if (t.file == file) return t;
    manifest_.textures.push_back({});
    manifest_.textures.back().file = file;
    return manifest_.textures.back();
  }

  MeshAsset& Mesh(const std::string& file) {
    for (MeshAsset& m : manifest_.meshes)
      if (m.file == file) return m;
    manifest_.meshes.push_back({file, {}});
    return manifest_.meshes.back();
  }

  void AddCut(const std::string& file, TextureUseKind kind, int scene, int slot, const TextureCut& cut) {
    TextureAsset& t = Texture(file);
    // Equal cuts share one entry, though each load still adds a use. The index is taken before
    // push_back, which invalidates the iterator; for a new cut it equals the old size.
    auto it = std::find(t.cuts.begin(), t.cuts.end(), cut);
    const int index = static_cast<int>(it - t.cuts.begin());
    if (it == t.cuts.end()) t.cuts.push_back(cut);
    t.uses.push_back({kind, scene, slot, 0, index});
  }

  void AddMusic(const MusicEntry& e, int scene) {
    for (MusicAsset& m : manifest_.music) {
      if (m.file == e.file) {
        // The track loops if one entry loops and must reach the furthest loop end, while loopStart
        // stays that of the first entry.
        m.loop = m.loop || e.loop != 0;
        m.loopEnd = std::max(m.loopEnd, e.loopEnd);
        m.scenes.push_back(scene);
        return;
      }
    }
    manifest_.music.push_back({e.file, e.loop != 0, e.loopStart, e.loopEnd, {scene}});
  }

  AssetManifest manifest_;
};

}  // namespace

std::vector<TextureCell> CutCells(const TextureCut& cut, int imageWidth, int imageHeight) {
  std::vector<TextureCell> cells;
  if (CutRefused(cut)) return cells;
  int columns = 0, rows = 0, width = 0, height = 0;
  GridOf(cut, imageWidth, imageHeight, columns, rows, width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The same float steps the engine uses, so that a cell's pixels here are the
  // texels the game samples.
  float uStep, vStep, du, dv;
  if (cut.Stepped()) {
    du = static_cast<float>(cut.cellWidth) / w;
    dv = static_cast<float>(cut.cellHeight) / h;
    uStep = static_cast<float>(cut.stepX) / w;
    vStep = static_cast<float>(cut.stepY) / h;
  } else {
    // For a 100-pixel width and 16-pixel cells this is 1 / 6.25 = 0.16, so a step is still 16
    // pixels although the cells do not fill the image.
    uStep = 1.0f / (w / static_cast<float>(cut.cellWidth));
    vStep = 1.0f / (h / static_cast<float>(cut.cellHeight));
    du = uStep;
    dv = vStep;
  }
  cells.reserve(static_cast<size_t>(std::max(cut.count, 1)));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      TextureCell cell;
      cell.left = static_cast<float>(c) * uStep;
      cell.top = static_cast<float>(r) * vStep;
      if (cut.Stepped()) {
        cell.right = cell.left + du;
        cell.bottom = cell.top + dv;
      } else {
        // Uses the product that the next cell's left edge will use, so neighbours meet exactly.
        cell.right = static_cast<float>(c + 1) * uStep;
        cell.bottom = static_cast<float>(r + 1) * vStep;
      }
      cell.x = Round(cell.left * w);
      cell.y = Round(cell.top * h);
      cell.width = Round(cell.right * w) - cell.x;
      cell.height = Round(cell.bottom * h) - cell.y;
      cells.push_back(cell);
      // Tested after the push, so a count of 0 still gives one cell, which agrees with the minimum
      // of 1 in the size search.
      if (static_cast<int>(cells.size()) >= cut.count) return cells;
    }
  }
  return cells;
}

bool SmallestTextureSize(const std::vector<TextureCut>& cuts, int minWidth, int minHeight, int& width, int& height) {
  bool found = false;
  std::tuple<long long, int, int> best{};
  for (int ex = 0; ex <= 12; ++ex) {
    for (int ey = 0; ey <= 12; ++ey) {
      const int w = 1 << ex, h = 1 << ey;
      if (w < minWidth || h < minHeight) continue;
      const bool serves = std::all_of(cuts.begin(), cuts.end(), [&](const TextureCut& cut) {
        // GridOf would raise a too small image to one cell and count a cell that does not fit, so
        // such sizes are turned down first.
        if (CutRefused(cut) || w < cut.cellWidth || h < cut.cellHeight) return false;
        int columns = 0, rows = 0, gw = 0, gh = 0;
        GridOf(cut, w, h, columns, rows, gw, gh);
        return static_cast<long long>(columns) * rows >= std::max(cut.count, 1);
      });
      if (!serves) continue;
      // Smaller area first, then the squarer shape, then the wider one.
      const std::tuple<long long, int, int> key{static_cast<long long>(w) * h, std::max(w, h), -w};
      // 128 cells of 16 x 16 need an area of 32768: 16 x 2048 is found first, squarer shapes
      // replace it up to 128 x 256, and 256 x 128 then wins by its width.
      if (!found || key < best) {
        found = true;
        best = key;
        width = w;
        height = h;
      }
    }
  }
  return found;
}

bool TextureAsset::UsedAsModelTexture() const {
  return std::any_of(uses.begin(), uses.end(), [](const TextureUse& u) { return u.kind == TextureUseKind::Model; });
}

const TextureAsset* AssetManifest::FindTexture(std::string_view file) const { return FindByFile(textures, file); }
const MeshAsset* AssetManifest::FindMesh(std::string_view file) const { return FindByFile(meshes, file); }
const MusicAsset* AssetManifest::FindMusic(std::string_view file) const { return FindByFile(music, file); }

std::vector<std::string> AssetManifest::AllFiles() const {
  std::vector<std::string> files;
  for (const auto& t : textures) files.push_back(t.file);
  for (const auto& m : meshes) files.push_back(m.file);
  for (const auto& s : sounds) files.push_back(s.file);
  for (const auto& m : music) files.push_back(m.file);
  for (const auto& d : dataFiles) files.push_back(d.file);
  return files;
}

AssetManifest BuildAssetManifest() { return Builder().Build(); }

// Built on the first call and kept to the end of the program, so pointers found in it stay valid.
const AssetManifest& GameAssetManifest() {
  static const AssetManifest manifest = BuildAssetManifest();
  return manifest;
}

}  // namespace assetgen
