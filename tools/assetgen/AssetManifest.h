#pragma once
// Everything the game loads from beside the program, derived from the game's
// own load tables so that the generator writes exactly the files the loaders
// ask for. Names are program-relative game names with backslashes
// ("texture\player\a_ring.png", "mesh\system\dummy.x", "sound\p_shot.wav",
// "music\area01a.sec", "map\enemy01.dat").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// One way the game cuts an image into cells. With a step the cells sit
// stepX / stepY pixels apart (and may overlap); without, they form a grid of
// whole cells, left to right, then top to bottom.
struct TextureCut {
  int cellWidth = 0;
  int cellHeight = 0;
  int stepX = 0;
  int stepY = 0;
  int count = 0;

  bool Stepped() const { return stepX != 0 || stepY != 0; }
  bool operator==(const TextureCut&) const = default;
};

// One cell as the engine's cutter places it: texture coordinates, and the
// pixel rectangle of an image of the size it was cut from.
struct TextureCell {
  float left = 0, top = 0, right = 0, bottom = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// The cells the game gets from an image of the given size, in cell-index
// order, by the same arithmetic as the engine's pattern cutter (the count
// falls short when the image is too small).
std::vector<TextureCell> CutCells(const TextureCut& cut, int imageWidth, int imageHeight);

// The smallest power-of-two image (by area, then by the longer side, wider
// before taller) on which every cut yields its full count of whole cells, at
// least minWidth x minHeight. False when nothing up to 4096 x 4096 serves.
bool SmallestTextureSize(const std::vector<TextureCut>& cuts, int minWidth, int minHeight, int& width, int& height);

enum class TextureUseKind { Model, Pattern, Sprite, DebugFont };

// One table entry that loads the texture.
struct TextureUse {
  TextureUseKind kind = TextureUseKind::Model;
  int scene = 0;  // table block; -1 for the debug font, which the application loads
  int slot = 0;
  int colourKey = 0;  // model textures only
  int cut = -1;       // index into TextureAsset::cuts; -1 for model textures (drawn whole)
};

// Model textures are drawn whole over a mesh; this is their size unless a cut
// of the same image asks for more.
inline constexpr int kModelTextureSize = 128;

// The colour that a colour-keyed load makes transparent (ARGB).
inline constexpr uint32_t kColourKey = 0x10000000u;

struct TextureAsset {
  std::string file;  // "texture\..." or, for the debug font, "system\system_font.png"
  int width = 0;
  int height = 0;
  std::vector<TextureCut> cuts;  // distinct cuts, in first-use order
  std::vector<TextureUse> uses;  // in table order
  bool colourKeyed = false;      // some model entry loads it with the colour key

  bool UsedAsModelTexture() const;
};

// One model slot that draws a mesh.
struct MeshUse {
  int scene = 0;
  int slot = 0;
  std::string texture;  // "texture\..."
};

struct MeshAsset {
  std::string file;  // "mesh\..."
  std::vector<MeshUse> uses;
};

struct SoundAsset {
  std::string file;
  int slot = 0;
};

// A music track; loop points are sample positions (frames of the decoded
// stereo stream), so a track has to hold more than MinimumSamples() frames.
struct MusicAsset {
  std::string file;
  bool loop = false;
  int32_t loopStart = 0;
  int32_t loopEnd = 0;      // 0: plays to its end and stops
  std::vector<int> scenes;  // blocks that load it

  int32_t MinimumSamples() const { return loopEnd; }
};

enum class DataFileKind { EnemyMap, TutorialMap, TutorialRecording };

// Plain files read whole: enemy maps and the tutorial's recorded input.
struct DataFileAsset {
  std::string file;
  DataFileKind kind = DataFileKind::EnemyMap;
  int number = 0;  // area 1-5 or tutorial section 1-3
};

struct AssetManifest {
  std::vector<TextureAsset> textures;  // in first-use order over blocks 0-9
  std::vector<MeshAsset> meshes;
  std::vector<SoundAsset> sounds;
  std::vector<MusicAsset> music;
  std::vector<DataFileAsset> dataFiles;

  const TextureAsset* FindTexture(std::string_view file) const;
  const MeshAsset* FindMesh(std::string_view file) const;
  const MusicAsset* FindMusic(std::string_view file) const;
  // Every file name above, each once.
  std::vector<std::string> AllFiles() const;
};

// Built from the tables on each call.
AssetManifest BuildAssetManifest();
// The same, built once.
const AssetManifest& GameAssetManifest();

}  // namespace assetgen
