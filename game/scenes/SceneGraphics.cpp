#include <cstring>
#include <string>

#include "engine/files/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Render2DObject.h"
#include "engine/render/Render3DObject.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneTables.h"

namespace {

// Slots 0-100 belong to scene 0 and stay for the whole run.
constexpr int kFirstSceneSlot = 101;
constexpr int kSlotCount = 1024;
// Model textures load with filter kind 2.
constexpr int kModelTextureKind = 2;

bool InSlots(int slot) { return slot >= 0 && slot < kSlotCount; }

void ReleaseSceneSlots() {
  if (zet::CzetRenderManager* manager = zet::GetRenderManager()) {
    for (uint32_t stage = 0; stage < 8; ++stage) manager->cache.UnbindTexture(stage);
  }
  for (int slot = kFirstSceneSlot; slot < kSlotCount; ++slot) zet::gMeshes[slot].Release();
  for (zet::TextureSlots* slots :
       {&zet::gModelTextures, &zet::gSpareTextures, &zet::gPatternTextures, &zet::gSpriteTextures}) {
    for (int slot = kFirstSceneSlot; slot < kSlotCount; ++slot) (*slots)[static_cast<size_t>(slot)].Free();
  }
}

int LoadModels(int scene) {
  const auto block = ModelLoadBlock(scene);
  for (size_t i = 0; i < block.size(); ++i) {
    const ModelLoadEntry& entry = block[i];
    if (!InSlots(entry.slot)) continue;
    // A texture named earlier in the block with the same colour key is shared.
    int textureSlot = entry.slot;
    for (size_t j = 0; j < i; ++j) {
      if (std::strcmp(block[j].textureFile, entry.textureFile) == 0 && block[j].colourKey == entry.colourKey) {
        textureSlot = block[j].slot;
        break;
      }
    }
    const std::string textureName = std::string("texture\\") + entry.textureFile;
    if (textureSlot == entry.slot && zet::gModelTextures[static_cast<size_t>(entry.slot)].Load(
                                         textureName, entry.colourKey, kModelTextureKind) == 0) {
      zet::WriteLog("Load Texture Error....  Program End----------------");
      NoteSceneLoadFailure(textureName);
      return 0;
    }
    const std::string meshName = std::string("mesh\\") + entry.meshFile;
    if (zet::gMeshes[entry.slot].Load(meshName) == 0) {
      zet::WriteLog("Load Mesh Error....  Program End----------------");
      NoteSceneLoadFailure(meshName);
      return 0;
    }
    zet::CzetRender3DObject& model = zet::gModels[entry.slot];
    model.meshes[0] = &zet::gMeshes[entry.slot];
    model.textures[0] = &zet::gModelTextures[static_cast<size_t>(textureSlot)];
  }
  return 1;
}

// A pattern or sprite texture, without colour key; the loader logs a
// failure itself.
bool LoadSceneTexture(zet::CzetTexture& texture, const char* file, int kind) {
  const std::string name = std::string("texture\\") + file;
  if (texture.Load(name, 0, kind) != 0) return true;
  NoteSceneLoadFailure(name);
  return false;
}

int LoadPatternTextures(int scene) {
  for (const PatternTextureEntry& entry : PatternTextureBlock(scene)) {
    if (!InSlots(entry.slot)) continue;
    zet::CzetTexture& texture = zet::gPatternTextures[static_cast<size_t>(entry.slot)];
    if (!LoadSceneTexture(texture, entry.file, entry.kind)) return 0;
    if (entry.stepX != 0 || entry.stepY != 0) {
      texture.SplitPatternStepped(entry.cellWidth, entry.cellHeight, entry.stepX, entry.stepY, entry.cellCount);
    } else {
      texture.SplitPattern(entry.cellWidth, entry.cellHeight, entry.cellCount);
    }
  }
  return 1;
}

int LoadSpriteTextures(int scene) {
  for (const SpriteTextureEntry& entry : SpriteTextureBlock(scene)) {
    if (!InSlots(entry.slot)) continue;
    zet::CzetTexture& texture = zet::gSpriteTextures[static_cast<size_t>(entry.slot)];
    if (!LoadSceneTexture(texture, entry.file, entry.kind)) return 0;
    texture.SplitPattern(entry.cellWidth, entry.cellHeight, entry.cellCount);
    zet::gSprites[entry.slot].textures[0] = &texture;
  }
  return 1;
}

}  // namespace

int LoadSceneGraphics(int scene) {
  ReleaseSceneSlots();
  if (LoadModels(scene) == 0) return 0;
  if (LoadPatternTextures(scene) == 0) return 0;
  return LoadSpriteTextures(scene);
}
