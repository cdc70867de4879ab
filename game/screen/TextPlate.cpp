#include "game/screen/TextPlate.h"

#include <algorithm>
#include <cstring>

#include "engine/render/DrawSink.h"

namespace {

// The plate reaches this far past the letters, across and up and down.
constexpr float kMarginX = 6.0f, kMarginY = 4.0f;
// Dark enough to hide the rules' lines and a bright sky, thin enough that
// the picture still shows it is there.
constexpr int32_t kPlateOpacity = 200;
constexpr float kCellSize = 64.0f;  // the fade mask's one cell

}  // namespace

TextBox GlyphLineBox(const char* line, float x, float y, float step, float scaleX, float scaleY) {
  const float width = kSystemGlyphCell * scaleX, height = kSystemGlyphCell * scaleY;
  const size_t length = std::strlen(line);
  size_t first = 0, last = length;
  while (first < length && line[first] == ' ') ++first;
  while (last > first && line[last - 1] == ' ') --last;
  if (first == last) return {};
  return {x + step * static_cast<float>(first) - width / 2.0f, y - height / 2.0f,
          x + step * static_cast<float>(last - 1) + width / 2.0f, y + height / 2.0f};
}

zet::SpriteDrawBlock TextPlate(const TextBox& text, float depth) {
  zet::SpriteDrawBlock plate;
  plate.x = (text.left + text.right) / 2.0f;
  plate.y = (text.top + text.bottom) / 2.0f;
  plate.z = depth;
  plate.scaleX = (text.right - text.left + 2.0f * kMarginX) / kCellSize;
  plate.scaleY = (text.bottom - text.top + 2.0f * kMarginY) / kCellSize;
  plate.blendMode = zet::kBlendAlpha;
  plate.anchor = 1;
  plate.diffuse = TextPlateColour(255);
  return plate;
}

uint32_t TextPlateColour(int32_t textAlpha) {
  return static_cast<uint32_t>(std::clamp(textAlpha, 0, 255) * kPlateOpacity / 255) << 24;
}

void DrawTextPlate(const TextBox& text, float depth) {
  if (text.Empty()) return;
  zet::DrawSink& sink = zet::GetDrawSink();
  zet::SpriteDrawBlock plate = TextPlate(text, depth);
  sink.DrawSprite(plate, sink.SpriteSlot(kTextPlateSlot));
}
