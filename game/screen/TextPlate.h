#pragma once
// Small white letters over a busy picture (the title's shining rules, a
// bright sky, a pale hull) read on a dark plate laid behind them: the
// title's version, the replay menu's Exit line and the pause menu's score
// lines each sit on one.
#include <cstdint>

#include "engine/render/DrawBlocks.h"

// A box on the 800 x 600 screen.
struct TextBox {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool Empty() const { return right <= left || bottom <= top; }
};

// The system font's cells, in pixels at scale 1.
inline constexpr float kSystemGlyphCell = 32.0f;

// What the letters of a line of the system font's glyphs cover: character
// i centred at (x + step i, y) in a cell scaled by scaleX x scaleY, the
// blanks at either end left out; empty for a line of blanks.
TextBox GlyphLineBox(const char* line, float x, float y, float step, float scaleX, float scaleY);

// The plate behind a text box: a little larger than the box, black and
// mostly opaque. Drawn from the fade mask's white cell (sprite slot 10),
// centred.
zet::SpriteDrawBlock TextPlate(const TextBox& text, float depth);
// The plate's colour under text of this alpha (0-255): it fades with it.
uint32_t TextPlateColour(int32_t textAlpha);

// The plate drawn this frame; nothing for an empty box.
void DrawTextPlate(const TextBox& text, float depth);

// The sprite slot the plate is drawn from.
inline constexpr int kTextPlateSlot = 10;
