#pragma once
// The static per-scene load tables: which models, pattern textures, sprite
// textures and music each scene index 0-9 loads into which slot, and the sound
// effects that scene 0 loads once. File names are the game's own, with
// backslashes, relative to the folder each loader prefixes ("texture\",
// "mesh\", or the program folder for music and sound effects).
//
// Slots 0-100 belong to block 0 and stay loaded for the whole run; every other
// block fills slots from 101 up, which each scene change releases first.
//
// A block ends at its first unused entry (slot -1; for music an empty file;
// for sound effects a count of 0) or at its capacity. The tool that writes the
// stand-in data tree reads these same tables, so a name can only be changed in
// one place.
#include <cstdint>
#include <span>

inline constexpr int kSceneBlockCount = 10;
inline constexpr int kModelLoadBlockCapacity = 80;
inline constexpr int kPatternTextureBlockCapacity = 64;
inline constexpr int kSpriteTextureBlockCapacity = 64;
inline constexpr int kMusicBlockCapacity = 16;
inline constexpr int kSoundEffectCapacity = 64;

// One model slot: its mesh and the texture drawn on it.
struct ModelLoadEntry {
  int32_t slot = -1;
  const char* textureFile = "";  // below "texture\"
  const char* meshFile = "";     // below "mesh\"
  int32_t colourKey = 0;         // 1: the colour 0x10000000 is transparent
};

// One pattern texture slot (effects, bullets, billboards). A non-zero step
// cuts overlapping cells at that pixel pitch instead of a plain grid.
struct PatternTextureEntry {
  int32_t slot = -1;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  int32_t stepX = 0;
  int32_t stepY = 0;
  int32_t cellCount = 0;
  const char* file = "";  // below "texture\"
  int32_t kind = 0;       // texture filter kind: 2 or 102
};

// One 2D sprite texture slot, always cut as a plain grid.
struct SpriteTextureEntry {
  int32_t slot = -1;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  int32_t cellCount = 0;
  const char* file = "";  // below "texture\"
  int32_t kind = 0;
};

// One music slot; loop points are sample positions in the decoded stream.
struct MusicEntry {
  const char* file = "";  // below the program folder
  uint8_t loop = 0;
  int32_t loopStart = 0;
  int32_t loopEnd = 0;
};

// One sound-effect slot (slot = entry number).
struct SoundEffectEntry {
  const char* file = "";  // below the program folder
  int32_t count = 0;
};

extern const ModelLoadEntry ModelLoadTable[kSceneBlockCount][kModelLoadBlockCapacity];
extern const PatternTextureEntry PatternTextureTable[kSceneBlockCount][kPatternTextureBlockCapacity];
extern const SpriteTextureEntry SpriteTextureTable[kSceneBlockCount][kSpriteTextureBlockCapacity];
extern const MusicEntry MusicTable[kSceneBlockCount][kMusicBlockCapacity];
extern const SoundEffectEntry SoundEffectTable[kSoundEffectCapacity];

// An area scene's rows. Each area's descriptor holds its own
// (game/areas/common/AreaDescriptor.h, with the model slots named where the
// area's code uses them); the scene makers put them in place at start
// (InstallSceneMakers, game/app/SceneMakers.cpp), before any scene loads.
// A scene given rows here loads them instead of its block of the tables
// above.
struct SceneLoadRows {
  std::span<const ModelLoadEntry> models = {};
  std::span<const PatternTextureEntry> patterns = {};
  std::span<const SpriteTextureEntry> sprites = {};
  std::span<const MusicEntry> music = {};
};
// Ignored for a scene index outside 0-9.
void SetSceneLoadRows(int sceneIndex, const SceneLoadRows& rows);

// The live entries of one block, in table order, up to its end marker (or
// the rows set for the scene). A scene index outside 0-9 gives an empty
// block.
std::span<const ModelLoadEntry> ModelLoadBlock(int sceneIndex);
std::span<const PatternTextureEntry> PatternTextureBlock(int sceneIndex);
std::span<const SpriteTextureEntry> SpriteTextureBlock(int sceneIndex);
std::span<const MusicEntry> MusicBlock(int sceneIndex);
std::span<const SoundEffectEntry> SoundEffectEntries();
