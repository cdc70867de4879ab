#pragma once
// Score pop-ups. A kill by a player weapon leaves a CEnemyBonus where the
// enemy was: the chain step reached, or the enemy's points followed by the
// multiplier sign. The pop-up stays at that point of the world for 180
// frames; what shows are its glyphs, sprites that project the point onto the
// 800 x 600 layout every frame, open, flicker, close and drift upwards.
#include <cstdint>

#include "game/objects/EnemyRender.h"

enum BonusKind : int32_t {
  kBonusChain = 0,       // shows the chain step 1 to 8
  kBonusMultiplier = 1,  // shows the points and the multiplier 2 to 16
};

enum BonusGlyphKind : int32_t {
  kGlyphChain = 0,       // the chain picture
  kGlyphMultiplier = 1,  // the multiplier sign
  kGlyphDigit = 2,       // one digit of the points
};

// Work words the glyphs read.
inline constexpr int kBonusShownValue = 31;  // chain step or multiplier
inline constexpr int kBonusPoints = 30;      // the kill's points (multiplier pop-ups)

class CEnemyBonus : public CEnemyRenderBB {
 public:
  static constexpr int32_t kLifetime = 180;

  // Kind 0 with the step and points 0; kind 1 with the whole multiplier and
  // the enemy's points.
  CEnemyBonus(int32_t kind, int32_t shownValue, float x, float y, float z, int32_t points);

  void Move() override;

  int32_t kind;

 private:
  void MoveChain();
  void MoveMultiplier();
};

class CBonusFontObject : public CEnemyRender2D {
 public:
  // Offset in whole pixels right of the projected point; digit value 1 for
  // "0" up to 10 for "9" (kind 2 only).
  CBonusFontObject(CEnemyGlobal* parent, int32_t kind, int32_t offset, int32_t digitValue);

  void Move() override;

  // Sprite cell of a glyph of the kind for the pop-up's shown value.
  static int32_t Cell(int32_t kind, int32_t shownValue, int32_t digitValue);

  int32_t kind;

 private:
  void MoveGlyph();
};
