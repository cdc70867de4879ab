// Textures that show text: the two font sheets, the score and status display,
// the captions of play, the front end's menus and the story screens. Each
// cell holds what the code that draws it expects there; text is white so the
// sprite colour can tint and fade it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/input/DxInput.h"
#include "tools/assetgen/ArtPainters.h"

namespace assetgen {

namespace {

std::string Format(const char* format, int value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The area number in a file name such as "stTitle03" (0 when there is none).
int AreaOf(std::string_view name) {
  if (name.size() < 2) return 0;
  const char a = name[name.size() - 2], b = name[name.size() - 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

// What each area is, for the captions: stand-in names of our own.
const char* const kAreaSubtitle[6] = {"",          "FLEET IN DEEP SPACE", "ORBITAL FORTRESS",
                                      "OCEAN SKY", "SEA BASE AND CITY",   "THE CORE TUNNEL"};
// The bosses, after their hull textures.
const char* const kBossName[6] = {"", "GS-ICERYA", "GS-HEALIO", "GS-ILYAS", "GS-SO", "GS-OH"};

// The area title's pieces where they come to rest on the 800 x 600 screen:
// the rules' cell (800 x 64) centred at (400, 460), its rules 6 and 58
// rows down from x 100 to 700; the base strip (128 wide, 600 tall) centred
// at (640, 400).
constexpr int kTitleRuleFrom = 100, kTitleRuleTo = 700, kTitleRuleTop = 6, kTitleRuleBottom = 58;
constexpr int kTitleRulesCellTop = 460 - 32;
constexpr int kTitleBaseLeft = 640 - 64, kTitleBaseTop = 400 - 300;

TextureCell Box(int x, int y, int w, int h) {
  TextureCell c;
  c.x = x;
  c.y = y;
  c.width = w;
  c.height = h;
  return c;
}

// The caption sheets' cells are 1024 wide, drawn centred on the 800-pixel
// screen: a caption keeps to the part of its cell the screen shows, with a
// little room at the screen's edges.
TextureCell OnScreen(const TextureCell& cell) {
  constexpr int kScreenWidth = 800, kRoom = 16;
  const int hidden = std::max(0, (cell.width - kScreenWidth) / 2) + kRoom;
  return Box(cell.x + hidden, cell.y, cell.width - 2 * hidden, cell.height);
}

// A horizontal bar that shines in the middle and fades out at both ends.
void HighlightBar(Canvas& canvas, const TextureCell& cell, int barWidth, int barHeight, const Rgba& colour) {
  const int x0 = cell.x + (cell.width - barWidth) / 2, y0 = cell.y + (cell.height - barHeight) / 2;
  for (int y = 0; y < barHeight; ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(barHeight - 1);
    const float edge = (y == 0 || y == barHeight - 1) ? 1.0f : 0.35f + 0.25f * (1.0f - std::fabs(v - 0.5f) * 2.0f);
    for (int x = 0; x < barWidth; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(barWidth - 1);
      const float ends = std::fmin(1.0f, std::fmin(u, 1.0f - u) * 8.0f);
      canvas.Blend(x0 + x, y0 + y, colour, edge * ends);
    }
  }
}

// Font sheets -----------------------------------------------------------------

void PaintGameFont(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  // Cells 0-95: the characters from the space on; the last two are the name
  // entry's back-space and end cells. Cells 96 and up: the score display's
  // digits (cell = code + 64, so "0" is cell 112) and its thousands mark in
  // cell 122; its blanks (96, 106) stay empty. Cells 128-223: bright twins
  // of cells 0-95, lit from behind.
  constexpr int kBackSpaceCell = 94, kEndCell = 95, kBrightCells = 128;
  for (int i = 0; i < 96; ++i) {
    const int code = 32 + i;
    const char text[2] = {static_cast<char>(code), 0};
    const std::string_view glyph = i == kBackSpaceCell ? "BS" : i == kEndCell ? "END" : text;
    const int size = i == kBackSpaceCell ? 16 : i == kEndCell ? 12 : 26;
    if (code == 32) continue;
    CellText(c, f.sans, CellOf(t, 32, 32, i), glyph, size);
    const TextureCell bright = CellOf(t, 32, 32, kBrightCells + i);
    c.Glow(static_cast<float>(bright.x) + 16, static_cast<float>(bright.y) + 16, 15, Rgba{0.55f, 0.8f, 1.0f, 0.8f});
    CellText(c, f.sans, bright, glyph, size);
  }
  for (int d = 0; d <= 9; ++d) {
    const char text[2] = {static_cast<char>('0' + d), 0};
    CellText(c, f.mono, CellOf(t, 32, 32, 112 + d), text, 30, 0xFFF0F8FF);
  }
  CellText(c, f.mono, CellOf(t, 32, 32, 122), ",", 30, 0xFFF0F8FF);
}

void PaintDebugFont(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  for (int i = 0; i < 128; ++i) {
    const int code = 32 + i;
    if (code <= 32 || code > 126) continue;
    const char text[2] = {static_cast<char>(code), 0};
    const TextureCell cell = CellOf(t, 16, 16, i);
    c.OutlinedText(f.mono, cell.x, cell.y, cell.width, cell.height, text, kWhite, 0xC0000000u, 14, 1);
  }
}

void PaintBonusFont(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  // Chain pictures: step n in cell 4n of the 128 x 32 cut.
  for (int n = 1; n <= 8; ++n) {
    const TextureCell cell = CellOf(t, 128, 32, 4 * n);
    const Rgba hue = Hsv(0.16f - 0.02f * static_cast<float>(n), 0.7f, 1.0f);
    CellText(c, f.sans, cell, Format("%d CHAIN", n), 24, ToArgb(hue));
  }
  // Multiplier signs: value v in cell 8v - 6 of the 64 x 32 cut.
  for (int v = 1; v <= 16; ++v) CellText(c, f.sans, CellOf(t, 64, 32, 8 * v - 6), Format("x%d", v), 24, 0xFFFFB040u);
  // Digits: value v (1 for "0") in cell 16v - 10 of the 32 x 32 cut.
  for (int v = 1; v <= 10; ++v) {
    const char text[2] = {static_cast<char>('0' + v - 1), 0};
    CellText(c, f.mono, CellOf(t, 32, 32, 16 * v - 10), text, 28);
  }
}

// Status display ---------------------------------------------------------------

void StatusFrame(Canvas& c, const TextureCell& cell) {
  c.Panel(cell.x + 2, cell.y + 3, cell.width - 4, cell.height - 6, 8, Rgba{0.05f, 0.09f, 0.16f, 0.72f},
          Rgba{0.02f, 0.04f, 0.08f, 0.72f}, Rgba{0.55f, 0.8f, 1.0f, 0.9f});
}

void PaintStatus(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  // Top row, centre: the score's frame (the digits are drawn over its right part).
  TextureCell cell = CellOf(t, 320, 40, 0);
  StatusFrame(c, cell);
  c.Text(f.sans, cell.x + 8, cell.y, 76, cell.height, "SCORE", 0xFFA8D8FFu, 16);
  // The frame draws over the digits (same depth, made after them), so the
  // window they show through is only faintly tinted.
  c.FillRect(cell.x + 86, cell.y + 6, 200, cell.height - 12, 0x300A1428u);
  // Bottom left: the gauge's frame.
  cell = CellOf(t, 320, 40, 1);
  StatusFrame(c, cell);
  // Gauge bars, drawn from their left edge and scaled by the fill: cell
  // 6 - power level, a hotter colour per level.
  for (int level = 0; level <= 4; ++level) {
    cell = CellOf(t, 320, 40, 6 - level);
    const Rgba hot = Hsv(0.55f - 0.13f * static_cast<float>(level), 0.85f, 1.0f);
    for (int y = 12; y < 28; ++y) {
      const float shade = 1.0f - std::fabs(static_cast<float>(y) - 19.5f) / 10.0f;
      for (int x = 4; x < 300; ++x) {
        const float u = static_cast<float>(x) / 300.0f;
        Rgba col = Mix(Scale(hot, 0.6f), hot, u);
        col = Mix(col, Rgba{1, 1, 1, 1}, shade * 0.35f);
        c.Blend(cell.x + x, cell.y + y, col, 0.95f);
      }
    }
    // The power level beside it: cell 80 - 12 x level of the 40 x 40 cut.
    const TextureCell digit = CellOf(t, 40, 40, 80 - 12 * level);
    CellText(c, f.sans, digit, Format("%d", level), 30, ToArgb(hot));
  }
  // Hits left: cell 14 one hit, 15 two hits (240 x 40 cut).
  for (int hits = 1; hits <= 2; ++hits) {
    cell = CellOf(t, 240, 40, 13 + hits);
    StatusFrame(c, cell);
    c.Text(f.sans, cell.x + 10, cell.y, 110, cell.height, "ARMOR", kWhite, 18);
    for (int pip = 0; pip < 2; ++pip) {
      const int px = cell.x + 132 + pip * 48;
      const bool lit = pip < hits;
      c.Panel(px, cell.y + 11, 40, 18, 4, lit ? Rgba{0.4f, 1.0f, 0.6f, 1} : Rgba{0.1f, 0.2f, 0.15f, 0.6f},
              lit ? Rgba{0.1f, 0.7f, 0.3f, 1} : Rgba{0.05f, 0.1f, 0.08f, 0.6f}, Rgba{0.8f, 1.0f, 0.9f, 1});
    }
  }
  // The multiplier's frame (centred at x 80, its left quarter off the
  // screen) and its bar, drawn from x 10 over the frame and scaled by the
  // fractional part; the whole part is drawn at x 186.
  cell = CellOf(t, 240, 40, 16);
  StatusFrame(c, cell);
  cell = CellOf(t, 240, 40, 17);
  for (int y = 15; y < 25; ++y)
    for (int x = 2; x < 236; ++x)
      c.Blend(cell.x + x, cell.y + y,
              Mix(Rgba{1.0f, 0.5f, 0.1f, 1}, Rgba{1.0f, 0.95f, 0.4f, 1}, static_cast<float>(x) / 236.0f), 0.9f);
  // A boss's life gauge (cell 19 of the 240 x 40 cut): one light strip along
  // the top of the cell, which the gauge tints (a dark frame behind, the bar
  // in front) and stretches to three times its width; gauges 16 pixels
  // apart stack without overlapping.
  cell = CellOf(t, 240, 40, 19);
  for (int y = 2; y < 14; ++y) {
    const float shade = 1.0f - 0.25f * std::fabs(static_cast<float>(y) - 7.5f) / 5.5f;
    for (int x = 0; x < 240; ++x) c.Blend(cell.x + x, cell.y + y, Rgba{shade, shade, shade, 1}, 1.0f);
  }
  // Hits glow (additive, drawn at twice the size): dim for one hit, bright for two.
  for (int k = 0; k < 2; ++k) {
    cell = CellOf(t, 64, 32, 104 + k);
    c.Glow(static_cast<float>(cell.x) + 32, static_cast<float>(cell.y) + 16, 15,
           k == 0 ? Rgba{1.0f, 0.35f, 0.2f, 0.8f} : Rgba{0.5f, 1.0f, 0.6f, 1.0f}, 1.5f);
  }
  // Spare ship icon: a small arrowhead ship.
  cell = CellOf(t, 64, 32, 106);
  const float cx = static_cast<float>(cell.x) + 32, cy = static_cast<float>(cell.y) + 16;
  c.Line(cx, cy - 12, cx - 10, cy + 10, 2.2f, Rgba{0.85f, 0.95f, 1.0f, 1});
  c.Line(cx, cy - 12, cx + 10, cy + 10, 2.2f, Rgba{0.85f, 0.95f, 1.0f, 1});
  c.Line(cx - 10, cy + 10, cx + 10, cy + 10, 2.0f, Rgba{0.85f, 0.95f, 1.0f, 1});
  c.Line(cx, cy - 6, cx, cy + 8, 2.0f, Rgba{0.4f, 0.7f, 1.0f, 1});
  // The multiplier's whole part m in cell 111 + m.
  for (int m = 0; m <= 16; ++m) CellText(c, f.sans, CellOf(t, 64, 32, 111 + m), Format("x%d", m), 24, 0xFFFFD080u);
}

// Play captions ------------------------------------------------------------------

void PaintPause(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  // Cell 0: the panel behind the pause menu and the continue screen,
  // stretched four times across the screen and twice in height (screen y
  // 172 to 428).
  TextureCell cell = CellOf(t, 512, 128, 0);
  for (int y = 0; y < cell.height; ++y) {
    const bool rule = y == 4 || y == 5 || y == cell.height - 5 || y == cell.height - 6;
    const Rgba col = rule ? Rgba{0.5f, 0.8f, 1.0f, 0.95f} : Rgba{0.02f, 0.05f, 0.12f, 0.78f};
    for (int x = 0; x < cell.width; ++x) c.Blend(cell.x + x, cell.y + y, col);
  }
  // Cells 1 and 2: a heading and two rows at the cursor's stops (58 and 106
  // pixels into the cell). The panel also stands behind the continue
  // screen, so the pause menu's F3 hint goes with its own heading.
  const char* const menus[2][3] = {{"PAUSE  -  F3 HIDES THIS PANEL", "RESUME", "QUIT TO TITLE"},
                                   {"CONTINUE ?", "CONTINUE", "GIVE UP"}};
  for (int m = 0; m < 2; ++m) {
    cell = CellOf(t, 512, 128, 1 + m);
    CellText(c, f.sans, Box(cell.x, cell.y + 4, cell.width, 26), menus[m][0], 20, 0xFFA8D8FFu);
    CellText(c, f.sans, Box(cell.x, cell.y + 42, cell.width, 32), menus[m][1], 28);
    CellText(c, f.sans, Box(cell.x, cell.y + 90, cell.width, 32), menus[m][2], 28);
  }
  cell = CellOf(t, 512, 128, 3);
  CellText(c, f.sans, cell, "GAME OVER", 64, 0xFFFF6050u);
}

void PaintTitleCursor(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const Rgba blue{0.45f, 0.75f, 1.0f, 1.0f};
  // Cell 0 is drawn left of the row it marks (the type cursor stands 128
  // left of its option, the main menu's 144 left of its rows at 1.5 times
  // the size), so its bar lies in the right part of the cell.
  TextureCell bar = CellOf(t, 512, 64, 0);
  bar.x += 240;
  bar.width = 256;
  HighlightBar(c, bar, 240, 36, blue);
  HighlightBar(c, CellOf(t, 512, 64, 1), 420, 36, blue);
  // Cell 2: the name entry's box round one letter of its grid (30 x 40 apart).
  const TextureCell grid = CellOf(t, 512, 64, 2);
  c.Panel(grid.x + 256 - 15, grid.y + 32 - 18, 30, 36, 5, Rgba{0.45f, 0.75f, 1.0f, 0.25f},
          Rgba{0.45f, 0.75f, 1.0f, 0.4f}, Rgba{0.8f, 0.95f, 1.0f, 1.0f}, 2.0f);
  HighlightBar(c, CellOf(t, 512, 64, 3), 460, 40, Rgba{1.0f, 0.85f, 0.45f, 1.0f});
}

void PaintReplayFont(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const char* const lines[8] = {"CAMERA : DEMONSTRATION", "CAMERA : PLAIN",  "REPLAY", "",
                                "REPLAY  -  RETURN SHOT", "CAMERA SEQUENCE", "",       ""};
  for (int i = 0; i < 8; ++i) {
    const TextureCell cell = CellOf(t, 512, 64, i);
    if (i == 3) {
      // The short flash at a game's start: a bright streak.
      c.Clip(cell.x, cell.y, cell.width, cell.height);
      HighlightBar(c, cell, 480, 10, Rgba{1, 1, 1, 1});
      c.Glow(static_cast<float>(cell.x) + 256, static_cast<float>(cell.y) + 32, 30, Rgba{1, 1, 1, 0.8f});
      c.ClearClip();
    } else if (lines[i][0]) {
      CellText(c, f.sans, cell, lines[i], 34);
    } else {
      LabelledPanel(c, f, cell, Format("REPLAY CAPTION %d", i), 0.6f);
    }
  }
}

void PaintUnlockBanners(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const char* const banners[10] = {"FULL GAME STARTED",    "SABRE KILL AT x16",  "CHAIN 18, TEN TIMES",
                                   "FORTRESS CORE HELD",   "APPENDIX TYPE OPEN", "RETURN SHOT OPEN",
                                   "FINAL AREA BOSS DOWN", "ONE CREDIT CLEAR",   "ONE CREDIT APPENDIX",
                                   "1 CREDIT RETURN SHOT"};
  for (int i = 0; i < 10; ++i) {
    const TextureCell cell = CellOf(t, 256, 64, i);
    CellText(c, f.sans, Box(cell.x, cell.y + 4, cell.width, 22), "UNLOCKED", 16, 0xFFFFD060u);
    CellText(c, f.sans, Box(cell.x, cell.y + 26, cell.width, 34), banners[i], 22);
  }
  // Badge: a medal.
  const TextureCell badge = CellOf(t, 256, 64, 12);
  const float bx = static_cast<float>(badge.x) + 128, by = static_cast<float>(badge.y) + 32;
  c.Disc(bx, by, 26, Rgba{0.95f, 0.7f, 0.15f, 1});
  c.Disc(bx, by, 20, Rgba{1.0f, 0.85f, 0.35f, 1});
  CellText(c, f.sans, Box(badge.x + 128 - 20, badge.y + 12, 40, 40), "!", 30, 0xFF805010u);
  // Plate behind the banner. The plate's cell is centred at screen x 600, so
  // its right part lies past the screen's edge: the panel spans the badge
  // (screen x 452) and the text (482 to 738) and ends inside the screen.
  const TextureCell plate = CellOf(t, 512, 64, 7);
  c.Panel(plate.x + 70, plate.y + 4, 360, plate.height - 8, 12, Rgba{0.1f, 0.14f, 0.25f, 0.85f},
          Rgba{0.03f, 0.05f, 0.1f, 0.85f}, Rgba{1.0f, 0.85f, 0.4f, 1.0f}, 2.0f);
}

void PaintDemonstration(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  CellText(c, f.sans, CellOf(t, 512, 64, 0), "DEMONSTRATION", 40);
}

void PaintStageTitle(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const int area = AreaOf(BaseName(t.file));
  // Line 0 falls from above; lines 1 and 2 slide in from both sides and meet
  // at one place: the name, and the rules framing it.
  CellText(c, f.sans, CellOf(t, 800, 64, 0), Format("AREA %d", area), 56);
  CellText(c, f.sans, CellOf(t, 800, 64, 1), area >= 1 && area <= 5 ? kAreaSubtitle[area] : "", 32, 0xFFD8ECFFu);
  const TextureCell rules = CellOf(t, 800, 64, 2);
  for (const int row : {kTitleRuleTop, kTitleRuleBottom})
    c.Line(static_cast<float>(rules.x + kTitleRuleFrom), static_cast<float>(rules.y + row),
           static_cast<float>(rules.x + kTitleRuleTo), static_cast<float>(rules.y + row), 1.5f,
           Rgba{0.6f, 0.85f, 1.0f, 1});
  CellText(c, f.sans, CellOf(t, 800, 64, 3), "STAGE START", 32);
}

void PaintStageTitleBase(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // Drawn black and at most half opaque, so only its alpha shows: a tall
  // slat standing behind the right end of the caption, its right edge where
  // the rules end. It is darkest across the band between the rules, the
  // name's band, and thins out up and down away from it; a crisp rail runs
  // down its right edge, ticked every 16 rows near the band, and a finer
  // line down its left. Where it comes to rest, texel (x, y) lies on screen
  // pixel (kTitleBaseLeft + x, kTitleBaseTop + y) (area 1 cuts it 608 rows
  // tall, which puts it 4 pixels higher, over its dark sky).
  const int rail = kTitleRuleTo - kTitleBaseLeft;  // the column under the rules' end
  const int bandTop = kTitleRulesCellTop + kTitleRuleTop - kTitleBaseTop;
  const int bandBottom = kTitleRulesCellTop + kTitleRuleBottom - kTitleBaseTop;
  for (int y = 0; y < t.height; ++y) {
    // 1 across the band, thinning to nothing 300 rows above it (by the top
    // of the slat) and 260 below it (past the bottom of the screen).
    const int off = y < bandTop ? bandTop - y : y > bandBottom ? y - bandBottom : 0;
    const float reach = y < bandTop ? 300.0f : 260.0f;
    const float fade = std::pow(std::fmax(0.0f, 1.0f - static_cast<float>(off) / reach), 1.6f);
    const bool inBand = off == 0;
    const bool tick = y % 16 < 2, longTick = y % 64 < 2;
    for (int x = 0; x < t.width; ++x) {
      // The slat, its left line, the rail (faint but unbroken up to its top)
      // and the ticks off the rail.
      float a = 0.0f;
      if (x < rail) a = inBand ? 0.8f : 0.42f * fade;
      if (x == 2) a = std::fmax(a, 0.75f * fade);
      if (x >= rail - 4 && x < rail) a = std::fmax(a, inBand ? 1.0f : 0.95f * std::fmax(fade, 0.2f));
      if (x >= rail - (longTick ? 28 : 14) && x < rail && tick) a = std::fmax(a, 0.9f * fade);
      // The first rows stay clear, so that filtering ends the rail cleanly.
      if (y < 2 || a <= 0.0f) continue;
      c.Blend(x, y, Rgba{1, 1, 1, 1}, std::fmin(1.0f, a));
    }
  }
}

void PaintBossTitleBase(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // The warning band: red glass with hazard stripes along both edges.
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const bool edge = y < 24 || y >= t.height - 24;
      const bool stripe = ((x + y) / 16) % 2 == 0;
      Rgba col = edge ? (stripe ? Rgba{1.0f, 0.8f, 0.1f, 0.95f} : Rgba{0.1f, 0.05f, 0.0f, 0.9f})
                      : Rgba{0.75f, 0.05f, 0.05f, 0.55f};
      if (y == 24 || y == t.height - 25) col = Rgba{1, 1, 1, 1};
      c.Blend(x, y, col);
    }
}

void PaintBossTitle(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const int area = AreaOf(BaseName(t.file));
  // Title index 0 in cells 0 (small line) and 1 (name); the final boss,
  // title index 1 of the fifth area, in cells 2 and 3.
  CellText(c, f.sans, CellOf(t, 512, 64, 0), Format("AREA %d  GUARDIAN", area), 40, 0xFFFFD0C0u);
  CellText(c, f.sans, CellOf(t, 512, 64, 1), area >= 1 && area <= 5 ? kBossName[area] : "BOSS", 52);
  if (area == 5) {
    CellText(c, f.sans, CellOf(t, 512, 64, 2), "FINAL GUARDIAN", 40, 0xFFFFD0C0u);
    CellText(c, f.sans, CellOf(t, 512, 64, 3), "GS-KV", 52);
  }
}

void PaintWarning(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  CellText(c, f.sans, CellOf(t, 800, 128, 0), "WARNING", 110, 0xFFFF4030u);
  const char* const lines[2] = {"WARNING  -  A HUGE ENEMY APPROACHES", "WARNING  -  BOSS ENTERING THE AREA"};
  for (int i = 0; i < 2; ++i) {
    const TextureCell cell = CellOf(t, 800, 128, 1 + i);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < cell.width; ++x) {
        const bool stripe = ((x + y) / 12) % 2 == 0;
        const Rgba col = stripe ? Rgba{1.0f, 0.75f, 0.1f, 0.9f} : Rgba{0, 0, 0, 0.6f};
        c.Blend(cell.x + x, cell.y + 20 + y, col);
        c.Blend(cell.x + x, cell.y + cell.height - 30 + y, col);
      }
    CellText(c, f.sans, Box(cell.x, cell.y + 32, cell.width, 64), lines[i], 40, 0xFFFFE0D0u);
  }
  LabelledPanel(c, f, CellOf(t, 800, 128, 3), "WARNING 3", 0.0f);
}

// Story screens -------------------------------------------------------------------

// The explanation lines of the three tutorial sections, four to a screen
// (sections show 32, 17 and 29 lines; the last shows as the section fades).
// Each screen of four lines goes with what the section's recording shows
// while it stands.
const char* const kTutorialLines[3][32] = {
    {"SECTION 1  -  THE FIGHTER",
     "Move the ship with the arrow keys or the stick.",
     "The ship stays inside the field; the enemies come to you.",
     "They fly in from the top of the screen in waves.",
     "Hold FIGHTER to fire a stream of shots.",
     "Shots fly straight up the field.",
     "Small enemies fall to a few shots.",
     "Keep under a wave and sweep it away.",
     "The gauge at the bottom left fills by itself.",
     "Press SP_ATK to launch homing lasers.",
     "Each laser takes a slice of the gauge.",
     "The lasers find their own targets.",
     "Shoot enemies one after another to build a chain.",
     "From the fourth kill, every second kill pays a bonus.",
     "The chain breaks when the kills stop for a moment.",
     "A chain also raises the multiplier at the top left.",
     "Enemy bullets and bodies hurt the ship.",
     "The ship takes two hits before it is lost.",
     "The ARMOR lamps show the hits it has left.",
     "After a hit the ship blinks and is safe a moment.",
     "Hold the stick to one side, then tap the other way:",
     "the ship makes a quick roll.",
     "A fuller gauge fans your shots out wider.",
     "Extra ships are given at fixed scores.",
     "Larger enemies take many shots and are worth more.",
     "Some leave items; the items fly to the ship.",
     "Items fill the gauge.",
     "Homing lasers help against the tough ones.",
     "Keep moving and keep shooting.",
     "That is all for the fighter.",
     "Next: the armoured form.",
     "END OF SECTION 1"},
    {"SECTION 2  -  THE ARMOURED FORM", "Press ARMER to change into the armoured form.",
     "Press FIGHTER to change back into the fighter.", "The armoured form moves slower but hits harder.",
     "In the armoured form, hold ARMER to swing the saber.", "The saber turns to the nearest enemy by itself.",
     "It reaches only a short way: get close.", "Three swings in a row make a combo.",
     "Hold SP_ATK in this form to fire the buster rifle.", "The rifle fires while the gauge lasts.",
     "A full charge also clears the bullets around you.", "Saber kills are worth the multiplier times their points.",
     "Switch forms to suit the enemies around you:", "the fighter for waves, the armoured form up close.",
     "Let go of SP_ATK and the gauge fills again.", "Next: scoring.", "END OF SECTION 2"},
    {"SECTION 3  -  SCORING",
     "Shots and homing lasers build chains.",
     "The longer a chain runs, the more it pays.",
     "Every second kill from the fourth raises the multiplier.",
     "The multiplier stands at the top left.",
     "It falls back by one each second without a hit.",
     "Saber kills score their points times the multiplier.",
     "Build a chain, then finish with the saber.",
     "Keep the gauge high: lasers and rifle run on it.",
     "Holding SP_ATK stops the gauge from filling.",
     "Items from larger enemies fill it up again.",
     "Each full bar of the gauge adds to the shots' power.",
     "Each area ends with a boss.",
     "Bosses have parts; break them one by one.",
     "A warning shows before every boss.",
     "Destroying the boss clears the area.",
     "There are five areas in all.",
     "Areas you reach open in Area Select.",
     "Your best scores go into the ranking.",
     "Each difficulty and rules type has its own table.",
     "After a game, save it as a replay to watch again.",
     "New things unlock as you play; see the Appendix.",
     "The APPENDIX rules give both forms other weapons.",
     "The return shot makes destroyed enemies fire back.",
     "Good luck, pilot.",
     "Practice makes perfect.",
     "See you on the front line.",
     "That is the end of the tutorial.",
     "END OF SECTION 3"},
};

void PaintTutorialText(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const int section = BaseName(t.file).back() - '1';
  if (section < 0 || section > 2) return;
  for (int i = 0; i < 32; ++i) {
    const char* line = kTutorialLines[section][i];
    if (line && line[0]) CellText(c, f.sans, CellOf(t, 1024, 32, i), line, 24, i == 0 ? 0xFFA8D8FFu : kWhite);
  }
}

void PaintEndingCredits(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const char* const lines[25] = {"",
                                 "KORVANTH Second",
                                 "STAFF",
                                 "GAME DESIGN",
                                 "PROGRAMMING",
                                 "SHIP AND ENEMY MODELS",
                                 "SCENERY",
                                 "TEXTURES",
                                 "EFFECTS",
                                 "STAGE SCRIPTS",
                                 "ENEMY WAVES",
                                 "CAMERA WORK",
                                 "SOUND EFFECTS",
                                 "MUSIC",
                                 "REPLAY SYSTEM",
                                 "FRONT END",
                                 "TESTING",
                                 "TOOLS",
                                 "DOCUMENTATION",
                                 "SPECIAL THANKS",
                                 "ALL THE PLAYERS",
                                 "PRODUCTION",
                                 "AND YOU",
                                 "THANK YOU FOR PLAYING",
                                 "SEE YOU AGAIN"};
  for (int i = 1; i < 25; ++i) CellText(c, f.sans, OnScreen(CellOf(t, 1024, 32, i)), lines[i], 24);
}

void PaintEndingImage(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const TextureCell cell = CellOf(t, 512, 512, 0);
  c.Glow(256, 220, 200, Rgba{0.3f, 0.5f, 1.0f, 0.6f}, 2.0f, false);
  CellText(c, f.sans, Box(cell.x, 150, 512, 100), "KORVANTH", 72);
  CellText(c, f.sans, Box(cell.x, 240, 512, 60), "Second", 44, 0xFFA8D8FFu);
  CellText(c, f.sans, Box(cell.x, 360, 512, 60), "THE END", 40);
}

void PaintOpeningText(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  // Caption lines 1-10 (1024 x 32) lie above the caption blocks 4-8
  // (1024 x 96), so the two cuts of the sheet never share used pixels. The
  // timeline shows blocks 5, 6, lines 1-4 (the machine), block 7, lines 5-7
  // (the city), block 8, lines 8-10 and last block 4 over the closing picture.
  const char* const lines[11] = {"",
                                 "An unknown armada crossed the orbit of the giant planet.",
                                 "At the last shipyard one machine was finished.",
                                 "A fighter that becomes armour.",
                                 "Its name: KORVANTH.",
                                 "Below, the cities wait under a darkened sky.",
                                 "The remaining fleet gathers over the sea.",
                                 "One pilot is given the machine.",
                                 "Break through the five areas.",
                                 "Reach the heart of the enemy.",
                                 "And bring back the sky."};
  for (int i = 1; i <= 10; ++i) CellText(c, f.sans, OnScreen(CellOf(t, 1024, 32, i)), lines[i], 24);
  const char* const blocks[9] = {"",
                                 "",
                                 "",
                                 "",
                                 "KORVANTH Second",
                                 "THE OUTER SYSTEM",
                                 "THE FLEETS FALL SILENT",
                                 "THE LAST LINE OF DEFENCE",
                                 "THE COUNTERATTACK BEGINS"};
  for (int i = 4; i <= 8; ++i) CellText(c, f.sans, OnScreen(CellOf(t, 1024, 96, i)), blocks[i], 50);
}

// Title and menus ------------------------------------------------------------------

void PaintTitleMenu(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  auto put = [&](int cell, const std::string& text) { CellText(c, f.sans, CellOf(t, 256, 32, cell), text, 24); };
  const char* const mainMenu[8] = {"START",      "AREA SELECT", "REPLAY",   "RANKING",
                                   "KEY CONFIG", "TUTORIAL",    "APPENDIX", "EXIT"};
  const char* const keyLabels[8] = {"BLADE MOTION", "BUTTONS", "FIGHTER", "ARMER",
                                    "SP ATTACK",    "SP SYNC", "PAUSE",   "EXIT"};
  for (int row = 0; row < 8; ++row) {
    put(2 * row, mainMenu[row]);
    put(2 * row + 1, keyLabels[row]);
  }
  const char* const pageTitles[6] = {"MAIN MENU", "KEY CONFIG", "START", "AREA SELECT", "TUTORIAL", "APPENDIX"};
  for (int v = 0; v < 6; ++v) put(20 + 2 * v, pageTitles[v]);
  for (int b = 0; b < 9; ++b) put(21 + 2 * b, ButtonLabel(b));
  put(41, "OFF");
  put(43, "ON");
  const char* const difficulty[4] = {"EASY", "NORMAL", "HARD", "BACK"};
  for (int row = 0; row < 4; ++row) put(40 + 2 * row, difficulty[row]);
  for (int a = 0; a < 5; ++a) put(48 + 2 * a, Format("AREA %d", a + 1));
  put(58, "BACK");
  put(49, "ORIGINAL");
  put(51, "APPENDIX");
  for (int s = 0; s < 3; ++s) put(53 + 2 * s, Format("SECTION %d", s + 1));
  put(59, "BACK");
  put(60, "TYPE");
}

void PaintExposition(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const char* const lines[32] = {
      "Start a new game from the first area.",
      "Start from an area you have already reached.",
      "Watch a saved replay.",
      "See the best scores.",
      "Choose the buttons and the options.",
      "Learn the game in three short sections.",
      "See your records and what you have unlocked.",
      "Leave the game.",
      "",
      "",
      "Keep the blade's swing motion on or off.",
      "Buttons of the ship's actions.",
      "Button for FIGHTER: shot and blade.",
      "Button for ARMER: the armoured form.",
      "Button for the special attack.",
      "Special attack in sync with the partner: on or off.",
      "Button for PAUSE.",
      "Save the settings and go back.",
      // A settings file that could not be written.
      "Not saved: these keys hold until you quit.",
      "",
      // The difficulty page (cursor + 20), then the tutorial page (cursor + 26).
      "A gentler game for a first flight.",
      "The game as it is meant to be played.",
      "Denser fire and faster enemies.",
      "Back to the main menu.",
      "",
      "",
      "Section 1: the fighter, its shots and lasers.",
      "Section 2: the armoured form, saber and rifle.",
      "Section 3: chains, the multiplier and bosses.",
      "Back to the main menu.",
  };
  for (int i = 0; i < 32; ++i)
    if (lines[i] && lines[i][0]) CellText(c, f.sans, CellOf(t, 512, 32, i), lines[i], 18);
}

void PaintTitleDecoration(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  // Bands 0 and 2: a thin shining rule; band 1: the page header's strip.
  for (int k : {0, 2}) {
    const TextureCell cell = CellOf(t, 1024, 128, k);
    HighlightBar(c, cell, 1000, 4, Rgba{0.6f, 0.85f, 1.0f, 1});
    HighlightBar(c, cell, 1000, 24, Rgba{0.3f, 0.5f, 0.9f, 0.35f});
  }
  const TextureCell header = CellOf(t, 1024, 128, 1);
  HighlightBar(c, header, 1000, 56, Rgba{0.1f, 0.25f, 0.5f, 0.8f});
  // The logo, and its variant with the return-shot option on. The sprite is
  // centred on the screen's middle, so the cell's middle part is what shows:
  // the words stay within x 120 to 900 of the cell.
  for (int k : {3, 4}) {
    const TextureCell cell = CellOf(t, 1024, 128, k);
    c.Clip(cell.x, cell.y, cell.width, cell.height);
    c.Glow(static_cast<float>(cell.x) + 512, static_cast<float>(cell.y) + 64, 300,
           k == 3 ? Rgba{0.2f, 0.45f, 1.0f, 0.6f} : Rgba{1.0f, 0.35f, 0.2f, 0.6f}, 2.0f, false);
    c.OutlinedText(f.sans, cell.x + 120, cell.y + 4, 520, 96, "KORVANTH", kWhite, 0xFF102040u, 88);
    c.OutlinedText(f.sans, cell.x + 600, cell.y + 58, 300, 66, "Second", 0xFFA8D8FFu, 0xFF102040u, 56);
    if (k == 4) CellText(c, f.sans, Box(cell.x + 650, cell.y + 8, 250, 44), "RETURN SHOT", 30, 0xFFFF9070u);
    c.ClearClip();
  }
}

void PaintWhiteMask(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // Stretched over the whole screen behind the menus: a faint light band
  // across the rows of the menu pages (screen y 130 to 470, the middle third
  // of the stretched sheet), clear above and below, so the backdrop still
  // shows through and the white words stay readable.
  for (int y = 0; y < t.height; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height);
    const float inside = std::fmin(std::fmax(0.0f, (v - 0.33f) / 0.06f), std::fmax(0.0f, (0.67f - v) / 0.06f));
    const float a = 0.22f * std::fmin(1.0f, inside);
    for (int x = 0; x < t.width; ++x) c.Set(x, y, ToArgb(Rgba{1, 1, 1, a}));
  }
}

void PaintAppendix(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  // Rows 0-4 are the headings of the counters the page prints beside them
  // (the row is drawn centred at x 400, so the cell starts at screen x 144):
  // the credits' digits from x 480 on the first row, the counter lines of
  // six five-digit fields from x 250 on the fourth and fifth rows, 11.6
  // apart a character; rows 1 and 2 name the fields above them.
  const uint32_t heading = 0xFFA8D8FFu;
  TextureCell cell = CellOf(t, 512, 32, 0);
  CellText(c, f.sans, Box(cell.x + 120, cell.y, 200, 32), "CREDITS", 22, heading);
  const auto fieldCentre = [](float field) { return 106.0f + 11.6f * (6.0f * field + 2.0f); };
  cell = CellOf(t, 512, 32, 1);
  for (int half = 0; half < 2; ++half) {
    const int centre = static_cast<int>(fieldCentre(1.0f + 3.0f * static_cast<float>(half)));
    CellText(c, f.sans, Box(cell.x + centre - 95, cell.y, 190, 32), half == 0 ? "PLAYED" : "CLEARED", 20, heading);
  }
  cell = CellOf(t, 512, 32, 2);
  const char* const difficulty[3] = {"EASY", "NORMAL", "HARD"};
  for (int field = 0; field < 6; ++field) {
    const int centre = static_cast<int>(fieldCentre(static_cast<float>(field)));
    CellText(c, f.sans, Box(cell.x + centre - 34, cell.y, 68, 32), difficulty[field % 3], 13, heading);
  }
  CellText(c, f.sans, Box(CellOf(t, 512, 32, 3).x, CellOf(t, 512, 32, 3).y, 96, 32), "ORIGINAL", 16, heading);
  CellText(c, f.sans, Box(CellOf(t, 512, 32, 4).x, CellOf(t, 512, 32, 4).y, 96, 32), "APPENDIX", 16, heading);
  // Rows 5-14: what unlocks them; row 15 stands for a row still locked.
  const char* const items[11] = {"A FULL GAME STARTED",
                                 "A SABRE KILL AT x16",
                                 "CHAIN 18, TEN TIMES IN A GAME",
                                 "THE FORTRESS CORE HELD OUT",
                                 "APPENDIX TYPE",
                                 "RETURN SHOT OPTION",
                                 "THE FIFTH AREA'S BOSS DESTROYED",
                                 "A ONE-CREDIT CLEAR",
                                 "A ONE-CREDIT CLEAR OF APPENDIX",
                                 "A ONE-CREDIT CLEAR WITH RETURN SHOT",
                                 "? ? ? ? ? ? ? ?"};
  for (int i = 5; i < 16; ++i) CellText(c, f.sans, CellOf(t, 512, 32, i), items[i - 5], 22);
}

void PaintOverwrite(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const TextureCell box = CellOf(t, 256, 64, 0);
  c.Panel(box.x + 2, box.y + 2, box.width - 4, box.height - 4, 10, Rgba{0.06f, 0.1f, 0.2f, 0.85f},
          Rgba{0.02f, 0.04f, 0.1f, 0.85f}, Rgba{0.55f, 0.8f, 1.0f, 1.0f});
  CellText(c, f.sans, CellOf(t, 256, 64, 1), "OVERWRITE ?", 30);
  CellText(c, f.sans, CellOf(t, 256, 64, 2), "YES", 32);
  CellText(c, f.sans, CellOf(t, 256, 64, 3), "NO", 32);
}

struct Entry {
  const char* file;
  Painter painter;
};

const Entry kPainters[] = {
    {"texture\\system\\system_font.png", PaintGameFont},
    {"system\\system_font.png", PaintDebugFont},
    {"texture\\common\\system_font_bonus.png", PaintBonusFont},
    {"texture\\system\\status01.png", PaintStatus},
    {"texture\\common\\pause.png", PaintPause},
    {"texture\\title\\title_cursor.png", PaintTitleCursor},
    {"texture\\system\\replayfont.png", PaintReplayFont},
    {"texture\\system\\ulkAch.png", PaintUnlockBanners},
    {"texture\\system\\demonstration.bmp", PaintDemonstration},
    {"texture\\common\\stTitle01.png", PaintStageTitle},
    {"texture\\common\\stTitle02.png", PaintStageTitle},
    {"texture\\common\\stTitle03.png", PaintStageTitle},
    {"texture\\common\\stTitle04.png", PaintStageTitle},
    {"texture\\common\\stTitle05.png", PaintStageTitle},
    {"texture\\common\\stTitleBase.png", PaintStageTitleBase},
    {"texture\\common\\bosTitleBase.png", PaintBossTitleBase},
    {"texture\\common\\bosTitle01.png", PaintBossTitle},
    {"texture\\common\\bosTitle02.png", PaintBossTitle},
    {"texture\\common\\bosTitle03.png", PaintBossTitle},
    {"texture\\common\\bosTitle04.png", PaintBossTitle},
    {"texture\\common\\bosTitle05.png", PaintBossTitle},
    {"texture\\common\\bosTitleWM.png", PaintWarning},
    {"texture\\tutorial\\session1.png", PaintTutorialText},
    {"texture\\tutorial\\session2.png", PaintTutorialText},
    {"texture\\tutorial\\session3.png", PaintTutorialText},
    {"texture\\ending\\ed_font01.png", PaintEndingCredits},
    {"texture\\ending\\ed_font02.png", PaintEndingImage},
    {"texture\\opening\\op_font01.png", PaintOpeningText},
    {"texture\\title\\title_menu.png", PaintTitleMenu},
    {"texture\\title\\title_exposition.png", PaintExposition},
    {"texture\\title\\title_decoration.png", PaintTitleDecoration},
    {"texture\\title\\title_whiteMask.png", PaintWhiteMask},
    {"texture\\title\\appendix.png", PaintAppendix},
    {"texture\\title\\overwrite.png", PaintOverwrite},
};

}  // namespace

Painter FindTextPainter(std::string_view file) {
  for (const Entry& e : kPainters)
    if (file == e.file) return e.painter;
  return nullptr;
}

std::string ButtonLabel(int button) {
  if (button < 0 || button > 8) return "";
  return "BUTTON " + std::to_string(button) + " (" + zet::kButtonKeyNames[button] + ")";
}

void CellText(Canvas& canvas, const TextRaster& font, const TextureCell& cell, std::string_view text, int pixelSize,
              uint32_t colour) {
  if (cell.width <= 0 || cell.height <= 0 || text.empty()) return;
  canvas.OutlinedText(font, cell.x, cell.y, cell.width, cell.height, text, colour, kShadow, pixelSize, 2);
}

void LabelledPanel(Canvas& canvas, const ArtFonts& fonts, const TextureCell& cell, std::string_view label, float hue) {
  if (cell.width <= 0 || cell.height <= 0) return;
  const int inset = std::max(1, std::min(cell.width, cell.height) / 16);
  const int radius = std::max(1, std::min(cell.width, cell.height) / 8);
  canvas.Panel(cell.x + inset, cell.y + inset, cell.width - 2 * inset, cell.height - 2 * inset, radius,
               Hsv(hue, 0.45f, 0.45f, 0.9f), Hsv(hue, 0.55f, 0.22f, 0.9f), Hsv(hue, 0.3f, 1.0f, 1.0f),
               std::max(1.0f, static_cast<float>(inset) * 0.75f));
  CellText(canvas, fonts.sans, cell, label, std::max(8, cell.height / 3));
}

}  // namespace assetgen
