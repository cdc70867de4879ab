#pragma once
// The name entry's pictures. Kind 1 is one character of the system font; the
// pause menu, the area-select page and the continue screen write their text
// lines with it too, one glyph per character, made by their controller with
// itself as parent. The creator sets the scale, the mode and the removal
// rule right after construction; the glyph reads them from its first frame
// on. The grid and name cursors and the flash of a chosen letter (kinds 2 to
// 4) come with the name entry itself.
#include <cstdint>

#include "game/objects/EnemyRender.h"

class CNameEntry2DGraphics : public CEnemyRender2D {
 public:
  enum Kind : int32_t { kGlyph = 1 };
  enum GlyphMode : int32_t { kPlain = 1 };
  enum RemovalRule : int32_t {
    kKeep = 0,
    kWhenCursorMoves = 1,  // once the parent's work int 10 differs from its value in the glyph's first frame
    kWhenResuming = 2,     // once the parent's state is 3; drawn without width while F3 hides the pause menu
    kWithParent = 3,       // only with the parent (the continue screen's credits)
  };
  // Work ints the creator may set, and the glyph's own.
  static constexpr int kState = 1, kMode = 3, kRemoval = 6;
  static constexpr int kCursorSeen = 5, kAlpha = 30;
  // Work floats the creator may set: the scale, 1.0 at construction.
  static constexpr int kScaleX = 11, kScaleY = 12;
  // The parent's state in which the kWhenResuming glyphs go.
  static constexpr int32_t kResumingState = 3;

  // Kind 1 takes the place and the character.
  CNameEntry2DGraphics(CEnemyGlobal* parent, int32_t kind, float x, float y, char character);
  void Move() override;

  int32_t kind;

 private:
  void MoveGlyph(const CEnemyGlobal& parent);
};

// One glyph per character of the line (at most 36), step apart from x on
// one row, plain, with the scale and removal rule given.
void MakeGlyphLine(CEnemyGlobal* parent, const char* line, float x, float y, float step, float scale,
                   int32_t removalRule);
