#include "game/scenery/LensFlare.h"

#include <algorithm>

#include "engine/base/CurrentDevice.h"
#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "engine/render/RenderManager.h"
#include "game/objects/CombatSlots.h"
#include "game/save/EffectSettings.h"

namespace {

constexpr int kFrame = 0;
constexpr int kBright = 30;

// With the frame, behind the score display and the text: where the frame is
// drawn smaller than the window the glare is drawn at the frame's size, as
// the scene it shines in is, not over it at the window's (a glare is soft;
// its large sprites shaded more pixels there than the whole scene).
constexpr float kDepth = zet::CzetRenderManager::kScreenLayerDepth;
// The outward sprites' grey. A beam's glint is made twice a frame at about
// the same spot (its head lives two updates), so one of them is drawn as
// bright as both screened over each other: one pass over those pixels
// rather than two.
constexpr int32_t kOutwardBright = 96;
constexpr int32_t kOutwardBrightTwice = kOutwardBright * 2 - kOutwardBright * kOutwardBright / 255;
constexpr int32_t kSpawnerCell = 3;

struct SpriteRow {
  int32_t cell;
  float scale;
};

// The source's sprites by index: most of them at 1.5, the big halo at 6,
// all four fifths of that.
SpriteRow CentreLineRow(int32_t index) {
  switch (index) {
    case 0:
      return {0, 6.0f * 0.8f};
    case 1:
      return {1, 1.5f * 0.8f};
    case 2:
      return {5, 0.8f * 0.8f};
    case 5:
      return {6, 1.2f * 0.8f};
    case 7:
      return {7, 3.0f * 0.8f};
    default:
      return {index, 1.5f * 0.8f};
  }
}

SpriteRow OutwardRow(int32_t index) {
  switch (index) {
    case 0:
      return {8, 2.0f};
    case 1:
      return {9, 2.5f};
    case 2:
      return {10, 3.0f};
    default:
      return {index + 8, 1.0f};
  }
}

}  // namespace

CLensFlare::CLensFlare(int32_t brightness, CEnemyGlobal* parent, int32_t flareKind, int32_t x, int32_t y, int32_t index,
                       float flareIntensity)
    : kind(flareKind), intensity(flareIntensity) {
  spriteBlock.blendMode = zet::kBlendScreen;
  workInt[kBright] = 255;
  spriteBlock.anchor = 1;
  if (EffectSimple()) {
    KillObject(this);
    return;
  }
  const auto place = [&] {
    spriteBlock.x = static_cast<float>(x);
    spriteBlock.y = static_cast<float>(y);
    spriteBlock.z = kDepth;
    sprite = zet::GetDrawSink().SpriteSlot(kSpriteLensFlare);
  };
  switch (kind) {
    case kFlareSprite:
    case kFlareSpriteOutward: {
      if (parent != nullptr) SetParent(this, parent);
      workInt[kBright] = brightness;
      place();
      const SpriteRow row = kind == kFlareSprite ? CentreLineRow(index) : OutwardRow(index);
      spriteBlock.patternCell = row.cell;
      spriteBlock.scaleX = spriteBlock.scaleY = row.scale;
      SetGreyColour(kind == kFlareSpriteOutward ? kOutwardBrightTwice : brightness);
      break;
    }
    case kFlareSpawner:
    case kFlareSpawnerOutward:
      place();
      spriteBlock.patternCell = kSpawnerCell;
      spriteBlock.scaleX = spriteBlock.scaleY = 0.0f;  // the spawner itself is not seen
      break;
    default:
      break;
  }
}

void CLensFlare::Move() {
  if (IsDead()) return;
  switch (kind) {
    case kFlareSpawner:
      if (workInt[kFrame] == 0) SpawnAlongTheCentreLine();
      if (workInt[kFrame] == 1) KillObject(this);
      ++workInt[kFrame];
      break;
    case kFlareSpawnerOutward:
      if (workInt[kFrame] == 0) SpawnOutward();
      if (workInt[kFrame] == 1) KillObject(this);
      ++workInt[kFrame];
      break;
    case kFlareSprite:
    case kFlareSpriteOutward:
      if (GetParent(this) == nullptr) KillObject(this);
      break;
    default:
      break;
  }
}

// Brightest within half a screen width of the centre, dim within a whole
// width, dark beyond; sprites only while the source is on the screen.
void CLensFlare::SpawnAlongTheCentreLine() {
  const float w = zet::gVirtualWidth;
  const float offset = zet::gVirtualOffsetX;
  const float x = spriteBlock.x;
  const float y = spriteBlock.y;
  const int32_t centreX = static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(w / 2.0f)) - offset);
  const int32_t d = zet::GetDistance2D(centreX, 300, static_cast<int32_t>(x), static_cast<int32_t>(y));
  const float ring = static_cast<float>(static_cast<int32_t>(static_cast<float>(d) / (w / 2.0f)));
  const int32_t brightness = std::clamp(static_cast<int32_t>((255.0f - 192.0f * ring) * intensity), 0, 192);
  const float stepX = (w / 2.0f - offset - x) / 3.0f;
  const float stepY = (300.0f - y) / 3.0f;
  if (!(x > 0.0f && x < w && y > 0.0f && y < 600.0f)) return;
  for (const int32_t i : {0, 1, 2, 5, 7}) {
    const float n = static_cast<float>(i);
    new CLensFlare(brightness, this, kFlareSprite, static_cast<int32_t>(x + n * stepX),
                   static_cast<int32_t>(y + n * stepY), i, 1.0f);
  }
}

void CLensFlare::SpawnOutward() {
  const float w = zet::gVirtualWidth;
  const float offset = zet::gVirtualOffsetX;
  const int32_t x = static_cast<int32_t>(spriteBlock.x);
  const int32_t y = static_cast<int32_t>(spriteBlock.y);
  workInt[kBright] = kOutwardBright;
  const int32_t stepX = static_cast<int32_t>((w / 2.0f - offset - spriteBlock.x) * -0.125f);
  const int32_t stepY = static_cast<int32_t>((300.0f - spriteBlock.y) * -0.125f);
  for (int32_t i = 0; i < 3; ++i) {
    new CLensFlare(kOutwardBright, this, kFlareSpriteOutward, x + i * stepX, y + i * stepY, i, intensity);
  }
}

void CLensFlare::Draw() {
  if (kind == kFlareSpriteOutward && intensity <= 0.0f) return;
  CEnemyRender2D::Draw();
}

void CLensFlare::SetGreyColour(int32_t brightness) {
  const uint32_t b = static_cast<uint32_t>(std::clamp(brightness, 0, 255));
  spriteBlock.diffuse = 0xFF000000u | b << 16 | b << 8 | b;
}
