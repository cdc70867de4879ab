#pragma once
// The name entry's pictures. Kind 1 is one character of the system font; the
// pause menu, the area-select page and the continue screen write their text
// lines with it too, one glyph per character, made by their controller with
// itself as parent. The creator sets the scale, the mode and the removal
// rule right after construction; the glyph reads them from its first frame
// on. Kinds 2 to 4 are the name entry's own: the cursor gliding over the
// letter grid, the cursor under the name, and the flash of a chosen letter.
#include <cstdint>

#include "game/objects/EnemyRender.h"

class CNameEntry2DGraphics : public CEnemyRender2D {
 public:
  enum Kind : int32_t {
    kGlyph = 1,
    kGridCursor = 2,
    kNameCursor = 3,
    kFlash = 4,
  };
  enum GlyphMode : int32_t {
    kGridLetter = 0,  // lit while the name entry's cursor is on its cell
    kPlain = 1,
    kBright = 2,      // the font's bright twin of the character
    kBrightFade = 3,  // the bright twin, added, fading out
    kNameLetter = 4,  // shows the letter of the name being edited at its index
  };
  enum RemovalRule : int32_t {
    kKeep = 0,
    kWhenCursorMoves = 1,  // once the parent's work int 10 differs from its value in the glyph's first frame
    kWhenResuming = 2,     // once the parent's state is 3; drawn without width while F3 hides the pause menu
    kWithParent = 3,       // only with the parent (the continue screen's credits)
  };
  // Work ints the creator may set, and the glyph's own.
  static constexpr int kState = 1, kMode = 3, kNameIndex = 4, kRemoval = 6;
  static constexpr int kGridColumn = 13, kGridRow = 14;
  static constexpr int kCursorSeen = 5, kAlpha = 30;
  // Work floats the creator may set: the scale, 1.0 at construction.
  static constexpr int kScaleX = 11, kScaleY = 12;
  // A glyph's depth as it is made.
  static constexpr float kGlyphDepth = 0.01f;
  // The parent's state in which the kWhenResuming glyphs go.
  static constexpr int32_t kResumingState = 3;
  // What the name entry publishes for its pictures every frame.
  static constexpr int kParentColumn = 11, kParentRow = 12, kParentPosition = 13;
  // The name entry's state while letters are chosen; the cursors go with it.
  static constexpr int32_t kParentChoosing = 4;

  // Kind 1 takes the place and the character, kind 4 the place; kinds 2 and
  // 3 find their place from the name entry.
  CNameEntry2DGraphics(CEnemyGlobal* parent, int32_t kind, float x, float y, char character);
  void Move() override;

  int32_t kind;

 private:
  void MoveGlyph(const CEnemyGlobal& parent);
  void MoveCursor(const CEnemyGlobal& parent);
  void MoveFlash();
};

// One glyph per character of the line (at most 36), step apart from x on
// one row, plain, with the scale and removal rule given; at the glyphs'
// usual depth unless another is given.
void MakeGlyphLine(CEnemyGlobal* parent, const char* line, float x, float y, float step, float scale,
                   int32_t removalRule, float depth = CNameEntry2DGraphics::kGlyphDepth);

// The name being edited: 16 characters and a terminating zero.
extern char gEntryName[17];

// Where the name entry puts a grid cell (column 0-15, row 0-5) and a letter
// of the name (0-16) on the 800 x 600 screen.
inline float GridCellX(int32_t column) { return 175.0f + 30.0f * static_cast<float>(column); }
inline float GridCellY(int32_t row) { return 300.0f + 40.0f * static_cast<float>(row); }
inline float NameLetterX(int32_t position) { return 224.0f + 24.0f * static_cast<float>(position); }
