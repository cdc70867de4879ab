/*
 * Lets the player pick a numbered replay file, either to load it or to write the current replay
 * log into it. CReplayCtrl::Move builds a page from the files on disk, takes a choice, stores the
 * answer in the opener and reports once it has closed. When a save would replace a file, it
 * creates a COverwriteCtrl and waits; the box stores its answer in the menu before its own report
 * moves the menu on. The sprites read state and cursor from their parent each frame, so the
 * controllers only change numbers and the sprites follow, fade or remove themselves.
 */
#include "game/frontend/ReplayMenu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/render/DrawSink.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/screen/System2dDrawObject.h"
#include "game/screen/TextPlate.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

int32_t gReplayMenuPosition = 0;

namespace {

constexpr int kSystemFontSlot = 2;    // "system\system_font.png", 32 x 32 cells from the space on
constexpr int kTitleCursorSlot = 23;  // "title\title_cursor.png", 512 x 64 cells
constexpr int kOverwriteSlot = 109;   // "title\overwrite.png", 256 x 64 cells

constexpr float kGlyphDepth = 0.0001f;
constexpr float kBarDepth = 0.0002f;
constexpr float kPlateDepth = 0.0003f;
constexpr int32_t kBarCell = 1;
constexpr uint32_t kBarColour = 0xE0FFFFFFu;

// The page's rows: the heading, a notice, the column heads and their rule,
// two rows a slot, the Exit line.
constexpr int kTitleRow = 0, kNoticeRow = 1, kColumnsRow = 2, kRuleRow = 3, kFirstSlotRow = 4, kExitRow = 24;

const char kTitleText[] = "               R E P L A Y   M E N U              ";
// From the title its faded logo holds the top left: the heading stands to
// its right, about where the title's own page headings stand (x 608).
const char kTitleBesideLogoText[] = "                            R E P L A Y   M E N U";
const char kColumnsText[] = " NO      PLAYER          SCORE    AREA     DATE   ";
const char kRuleText[] = "                         _                        ";
const char kExitText[] = "  Exit";
const char kSaveFailedText[] = "  The replay could not be saved: choose again.";

// The remainder of a negative number is negative in C++, hence the added count: -1 with 11 stops
// gives (-1 + 11) % 11 = 10, the last one.
int32_t Wrap(int32_t value, int32_t count) { return (value % count + count) % count; }

// Slot s of the page sits at y = 152 + 40 s, the Exit line at 552.
float BarY(int32_t slot) { return static_cast<float>((slot + 2) * 40 + 72); }

const char* DifficultyText(int32_t difficulty) {
  static const char* const kTexts[3] = {" Easy ", "Normal", " Hard "};
  // A difficulty read from a file may be any number, so it is clamped before it indexes the table:
  // 7 reads as Hard.
  return kTexts[std::clamp(difficulty, 0, 2)];
}

const char* AreaText(int32_t area) {
  static const char* const kTexts[7] = {" ALL", "  1 ", "  2 ", "  3 ", "  4 ", "  5 ", " ALL"};
  // Clamped too, so a number above 6 reads as ALL, where the ranking's RankingAreaText gives
  // blanks.
  return kTexts[std::clamp(area, 0, 6)];
}

// The Exit line, on the title's bright bottom rules: its glyphs' place and
// size. Its plate lies behind the glyphs and the cursor bar, and comes and
// goes with the glyphs.
constexpr float kExitX = 26.0f, kExitY = 544.0f, kExitScaleX = 0.65f, kExitScaleY = 0.6f;
// The 15.0 has to match the step BuildPage passes for the Exit row, or the plate no longer fits
// its glyphs.
TextBox ExitLineBox() { return GlyphLineBox(kExitText, kExitX, kExitY, 15.0f, kExitScaleX, kExitScaleY); }

uint32_t WhiteAt(int32_t alpha, int32_t brightness = 255) {
  const auto b = static_cast<uint32_t>(std::clamp(brightness, 0, 255));
  return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | b << 16 | b << 8 | b;
}

// The overwrite box's pictures: sheet cell, place, scale, depth and the
// alpha they fade in to.
struct OverwriteLook {
  int slot;
  int32_t cell;
  float x, y, scaleX, scaleY, depth;
  int32_t fullAlpha;
};

// Yes and No stand 256 units apart, and the cursor's target in COverwrite2DGraphics::Move is
// worked out with the same 256. Move also reads fullAlpha from here, so a look is set in this one
// place.
OverwriteLook LookOf(int32_t kind) {
  using G = COverwrite2DGraphics;
  switch (kind) {
    case G::kBox:
      return {kOverwriteSlot, 0, 400.0f, 284.0f, 5.0f, 3.0f, 0.00003f, 224};
    case G::kQuestion:
      return {kOverwriteSlot, 1, 400.0f, 252.0f, 1.0f, 1.0f, 0.00001f, 255};
    case G::kYes:
      return {kOverwriteSlot, 2, 272.0f, 316.0f, 1.0f, 1.0f, 0.00001f, 255};
    case G::kNo:
      return {kOverwriteSlot, 3, 528.0f, 316.0f, 1.0f, 1.0f, 0.00001f, 255};
    default:  // the cursor
      return {kTitleCursorSlot, 0, 464.0f, 316.0f, 1.0f, 1.0f, 0.00002f, 224};
  }
}

}  // namespace

// ---- the menu ----

CReplayCtrl::CReplayCtrl(CEnemyGlobal* opener, int32_t menuMode) : CMenuPageCtrl(opener), mode(menuMode) {
  gGameMode = 0;
  // The remembered position counts on through the pages: with ten slots a page, 23 is slot 3 of
  // the third page. Wrap brings any stored number into range before it is split.
  const int32_t position = Wrap(gReplayMenuPosition, kPageCount * kSlotCount);
  slot = position % kSlotCount;
  page = position / kSlotCount;
  zet::WriteLogF("Replay menu\tOpen;\t%s, page %d", mode == kSaveMode ? "save" : "load", page + 1);
}

void CReplayCtrl::Move() {
  keys.Read(gPadBits);
  switch (State()) {
    case kStart:
      new CSystem2dDrawObject(CSystem2dDrawObject::kFlash, 0, 0);
      // Building waits for the next Move, so the sprites of the page before have seen kStart and
      // removed themselves by then.
      State() = kBuild;
      break;
    case kBuild:
      // Placed below the 600 units of the screen, so the bar slides up to its slot.
      new CReplay2DGraphics(this, CReplay2DGraphics::kCursorBar, 0.0f, 800.0f, ' ', 0);
      BuildPage();
      Frame() = 0;
      State() = kSettle;
      break;
    case kSettle:
      if (++Frame() >= kSettleFrames) State() = kChoosing;
      break;
    case kChoosing:
      Choose();
      break;
    case kAsk:
      // kAsking needs no case here: the box's ReportToOpener raises this state by one, to
      // kAnswered.
      new COverwriteCtrl(this);
      State() = kAsking;
      break;
    case kAnswered:
      if (workInt[kOverwriteAnswer] == COverwriteCtrl::kYes) {
        // Reported before the file is written. If writing fails, the player chooses again and that
        // choice replaces this answer.
        Report(Number());
        State() = kSaveGame;
      } else {
        workInt[kOverwriteAnswer] = COverwriteCtrl::kYes;
        // No file has changed after a No, so the page stays as it is and the player chooses again.
        Frame() = 0;
        State() = kSettle;
      }
      break;
    case kSaveGame:
      Save();
      State() = kRebuild;
      break;
    case kRebuild:
      // Reads the files again, so the page shows the replay just saved, or the notice that saving
      // failed.
      BuildPage();
      Frame() = 0;
      // The cursor bar removed itself on kRebuild along with the old page. Only another choice
      // needs a new one; after a good save the page is just shown for a while.
      if (saveFailed) {
        // Nothing was saved: the player picks another slot or Exit.
        new CReplay2DGraphics(this, CReplay2DGraphics::kCursorBar, 400.0f, BarY(slot), ' ', 0);
        State() = kSettle;
      } else {
        State() = kShowSaved;
      }
      break;
    case kShowSaved:
      if (++Frame() >= kShowSavedFrames) State() = kClose;
      break;
    case kClose:
      Frame() = 0;
      State() = kLeaving;
      break;
    case kLeaving:
      if (++Frame() == kLeavingFrames) {
        ReportToOpener();
        KillObject(this);
      }
      break;
    default:
      break;
  }
  // From kAsk on the slot is settled and must not move, since Save still uses it. The overwrite
  // box reads the pad with its own keys meanwhile.
  if (State() < kAsk) {
    keys.EndFrame(gPadBits);
    // One stop more than there are slots, because the Exit line comes after the last of them.
    slot = Wrap(slot, kSlotCount + 1);
    page = Wrap(page, kPageCount);
    workInt[kMenuCursor] = slot;
  }
}

// Stores the answer only. The opener learns that the menu is done from ReportToOpener at the end
// of kLeaving, so an answer has to be stored before that.
void CReplayCtrl::Report(int32_t answer) {
  if (CEnemyGlobal* opener = Opener()) opener->workInt[kMenuResult] = answer;
}

// Turning the page returns at once, so a decide in the same frame is not applied to the list of
// the page being left. A step up or down does not return, and a decide in that frame counts for
// the new slot.
void CReplayCtrl::Choose() {
  switch (keys.Step()) {
    case kPadRight:
    case kPadLeft:
      page = Wrap(page + (keys.Step() == kPadRight ? 1 : -1), kPageCount);
      PlayCursorSound();
      State() = kStart;  // the page is made again
      return;
    case kPadDown:
    case kPadUp:
      slot = Wrap(slot + (keys.Step() == kPadDown ? 1 : -1), kSlotCount + 1);
      PlayCursorSound();
      break;
    default:
      break;
  }
  if (keys.Decide()) {
    // Worked out before listed is looked at, because BuildPage fills listed for the slots only and
    // Exit has no entry there.
    const bool exit = slot == kExitSlot;
    if (mode == kLoadMode) {
      if (exit) {
        Report(kBack);
        gReplayMenuPosition = 0;
        State() = kClose;
      } else if (listed[slot] == ReplayRead::kRead) {
        PlayDecideSound();
        Report(Number());
        // Kept so that the menu next opens on this page and slot; leaving by Exit sets it back to
        // the first.
        gReplayMenuPosition = Number();
        State() = kClose;
      }
      // An empty or unreadable slot cannot be watched.
      return;
    }
    PlayDecideSound();
    if (exit) {
      Report(kBack);
      gReplayMenuPosition = 0;
      // Exit goes the same way as a save, through kRebuild and kShowSaved, before the menu closes.
      State() = kSaveGame;  // which saves nothing
    } else if (listed[slot] != ReplayRead::kMissing) {
      // A file is there, readable or not: it is replaced only when the player says so.
      State() = kAsk;
    } else {
      Report(Number());
      State() = kSaveGame;
    }
  } else if (keys.Cancel()) {
    // Cancel only moves the cursor to Exit; leaving still takes a decide there.
    slot = kExitSlot;
  }
}

void CReplayCtrl::Save() {
  // Cleared only when a save is tried, so after a failure the notice stays on the page even when
  // the player turns to another one.
  saveFailed = false;
  if (slot == kExitSlot) return;
  char name[24];
  std::snprintf(name, sizeof name, "\\replay%02d.dat", Number());
  const GameState& state = *gGameState;
  // A category is difficulty + 3 x type, so the remainder is the difficulty: category 4 gives 1,
  // Normal.
  saveFailed = !WriteReplayFile(name, gReplayLog.name, gReplayLog, state.score, gReplayLog.date, state.currentArea,
                                state.rankingCategory % 3, state.type, state.returnShot);
}

void CReplayCtrl::SetRow(int row, const char* line) { std::snprintf(text[row], sizeof text[row], "%s", line); }

void CReplayCtrl::BuildPage() {
  // Clearing matters for rows that are not written below, such as the details of an empty slot:
  // they stay empty and get no glyphs.
  std::memset(text, 0, sizeof text);
  std::memset(colour, 0, sizeof colour);
  SetRow(kTitleRow, mode == kLoadMode ? kTitleBesideLogoText : kTitleText);
  if (saveFailed) SetRow(kNoticeRow, kSaveFailedText);
  SetRow(kColumnsRow, kColumnsText);
  SetRow(kRuleRow, kRuleText);
  SetRow(kExitRow, kExitText);
  for (int32_t s = 0; s < kSlotCount; ++s) {
    const int32_t number = page * kSlotCount + s;
    char fileName[24];
    std::snprintf(fileName, sizeof fileName, "\\replay%02d.dat", number);
    // The result is kept for Choose, which decides by it whether a slot can be loaded and whether
    // saving there must ask first.
    listed[s] = ReadReplayFile(fileName, records[s], true, false);
    // Shown from 1; the hundredth as 00.
    char label[16];
    // Files count from 0, so replay00.dat is shown as "No 1" and replay99.dat as "No00". A third
    // digit would push the rest of the row one column to the right.
    if (number + 1 == 100) {
      std::snprintf(label, sizeof label, "No00");
    } else {
      std::snprintf(label, sizeof label, "No%2d", number + 1);
    }
    char* line = text[kFirstSlotRow + 2 * s];
    char* details = text[kFirstSlotRow + 2 * s + 1];
    switch (listed[s]) {
      case ReplayRead::kMissing:
        std::snprintf(line, kColumns, "%s                - No Data - ", label);
        break;
      case ReplayRead::kRefused:
        std::snprintf(line, kColumns, "%s              - Unreadable - ", label);
        break;
      case ReplayRead::kRead: {
        const CReplayInputLog& r = records[s];
        // Scores are unsigned, as in the ranking.
        const std::string score = zet::FormatNumber(static_cast<uint32_t>(r.score), 12);
        std::snprintf(line, kColumns, "%s %16.16s%12s %4s  %10.10s", label, r.name, score.c_str(),
                      AreaText(r.areaReached), r.date);
        std::snprintf(details, kColumns, "Difficulty:%6s   Return Shot:%s   Type:%s", DifficultyText(r.difficulty),
                      r.returnShot != 0 ? "On " : "Off", r.type == 1 ? "Advanced" : "Standard");
        break;
      }
    }
  }
  MakeRowGlyphs(kTitleRow, 30.0f, 15.0f, 64.0f, 1.0f, 1.0f);
  // Rows are 18 units apart from y = 64, which puts the notice at 82, the column heads at 100 and
  // the rule below at 118.
  for (int row : {kNoticeRow, kColumnsRow}) MakeRowGlyphs(row, 30.0f, 15.0f, 64.0f + 18.0f * row, 0.65f, 0.65f);
  // The underscore stretched into a rule under the column heads.
  MakeRowGlyphs(kRuleRow, 30.0f, 15.0f, 118.0f, 28.0f, 0.3f);
  for (int32_t s = 0; s < kSlotCount; ++s) {
    // A slot's two rows lie on either side of its bar: for slot 0 they stand at 144 and 160, with
    // the bar at 152.
    const float y = 144.0f + 40.0f * static_cast<float>(s);
    MakeRowGlyphs(kFirstSlotRow + 2 * s, 30.0f, 15.0f, y, 0.65f, 0.65f);
    MakeRowGlyphs(kFirstSlotRow + 2 * s + 1, 266.0f, 10.0f, y + 16.0f, 0.55f, 0.55f);
  }
  MakeRowGlyphs(kExitRow, kExitX, 15.0f, kExitY, kExitScaleX, kExitScaleY);
  new CReplay2DGraphics(this, CReplay2DGraphics::kPlate, 0.0f, 0.0f, ' ', 0);
}

// A space creates no sprite but still takes up its column, so the padding in the text is what
// lines up the page.
void CReplayCtrl::MakeRowGlyphs(int row, float x, float step, float y, float scaleX, float scaleY) {
  for (int c = 0; c < kColumns && text[row][c] != '\0'; ++c) {
    if (text[row][c] == ' ') continue;
    auto* glyph = new CReplay2DGraphics(this, CReplay2DGraphics::kGlyph, x + step * static_cast<float>(c), y,
                                        text[row][c], colour[row][c]);
    glyph->workFloat[CReplay2DGraphics::kScaleX] = scaleX;
    glyph->workFloat[CReplay2DGraphics::kScaleY] = scaleY;
  }
}

// ---- the menu's pictures ----

CReplay2DGraphics::CReplay2DGraphics(CEnemyGlobal* menu, int32_t graphicsKind, float x, float y, char character,
                                     int32_t attribute)
    : kind(graphicsKind), colourAttribute(attribute) {
  SetOwner(menu, this, 1);
  SetParent(this, menu);
  runWhilePaused = 1;
  workFloat[kScaleX] = 1.0f;
  workFloat[kScaleY] = 1.0f;
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.x = x;
  b.y = y;
  if (kind == kGlyph) {
    sprite = zet::GetDrawSink().SpriteSlot(kSystemFontSlot);
    b.patternCell = std::max(static_cast<unsigned char>(character) - 32, 0);
    b.z = kGlyphDepth;
    b.diffuse = WhiteAt(255);
  } else if (kind == kPlate) {
    sprite = zet::GetDrawSink().SpriteSlot(kTextPlateSlot);
    // This replaces the whole block, place and anchor included. Move sets the scales from the work
    // floats each frame, so the plate's own have to be copied there or it would shrink to 1 x 1.
    b = TextPlate(ExitLineBox(), kPlateDepth);
    workFloat[kScaleX] = b.scaleX;
    workFloat[kScaleY] = b.scaleY;
  } else {
    sprite = zet::GetDrawSink().SpriteSlot(kTitleCursorSlot);
    b.patternCell = kBarCell;
    b.scaleX = 1.8f;
    b.scaleY = 1.2f;
    b.z = kBarDepth;
    b.diffuse = kBarColour;
  }
}

void CReplay2DGraphics::Move() {
  const CEnemyGlobal* menu = GetParent(this);
  if (menu == nullptr) {
    KillObject(this);
    return;
  }
  const int32_t menuState = menu->workInt[kMenuState];
  const bool pageGoes = menuState == CReplayCtrl::kStart || menuState == CReplayCtrl::kRebuild;
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& frame = workInt[kFrame];
  if (kind == kCursorBar) {
    // On leaving, the bar goes at once, while glyphs and plate lose 32 alpha a frame and are gone
    // after 8 frames.
    if (pageGoes || menuState == CReplayCtrl::kLeaving) {
      KillObject(this);
      return;
    }
    // The first Move leaves the bar at the x it was created with; from the second on it stands in
    // the middle.
    if (frame++ > 0) b.x = 400.0f;
    // Half of the remaining way is set as the speed, so the bar starts fast and slows down as it
    // arrives: from 800 to slot 0 at 152 it begins with -324.
    velocity2DY = (BarY(menu->workInt[kMenuCursor]) - b.y) * 0.5f;
    return;
  }
  int32_t& alpha = workInt[kAlpha];
  if (frame++ == 0) alpha = 255;
  if (pageGoes) {
    KillObject(this);
    return;
  }
  if (menuState == CReplayCtrl::kLeaving) {
    alpha -= 32;
    if (alpha <= 0) {
      KillObject(this);
      return;
    }
  }
  b.scaleX = workFloat[kScaleX];
  b.scaleY = workFloat[kScaleY];
  // Every attribute the menu sets is 0: white; the plate is black.
  b.diffuse = kind == kPlate ? TextPlateColour(alpha) : WhiteAt(alpha);
}

// ---- the overwrite box ----

COverwriteCtrl::COverwriteCtrl(CEnemyGlobal* menu) : CMenuPageCtrl(menu) { runWhilePaused = 1; }

void COverwriteCtrl::Move() {
  keys.Read(gPadBits);
  switch (State()) {
    case kStart:
      Frame() = 0;
      State() = kShow;
      break;
    case kShow:
      // Frame() is 0 only in the first pass, so the five pictures are created once.
      if (Frame() == 0) {
        using G = COverwrite2DGraphics;
        for (int32_t kind : {G::kBox, G::kQuestion, G::kYes, G::kNo, G::kCursor}) new G(this, kind);
      }
      if (++Frame() == kShowFrames) State() = kChoosing;
      break;
    case kChoosing:
      if (keys.Step() == kPadLeft || keys.Step() == kPadRight) {
        cursor = keys.Step() == kPadLeft ? kYes : kNo;
        PlayCursorSound();
      }
      if (keys.Decide()) {
        // Stored now but read only in kAnswered, which the menu reaches when this box reports
        // after its closing frames.
        if (CEnemyGlobal* menu = Opener()) menu->workInt[CReplayCtrl::kOverwriteAnswer] = cursor;
        if (cursor == kYes) PlayDecideSound();
        Frame() = 0;
        State() = kClosing;
      } else if (keys.Cancel()) {
        // Cancel moves the cursor to No and leaves the box open until the player decides.
        cursor = kNo;
      }
      break;
    case kClosing:
      if (++Frame() == kClosingFrames) {
        ReportToOpener();
        KillObject(this);
      }
      break;
    default:
      break;
  }
  keys.EndFrame(gPadBits);
  cursor = Wrap(cursor, 2);
  // The pictures read the cursor from this work int, so it is stored after wrapping, in every
  // state.
  workInt[kMenuCursor] = cursor;
}

COverwrite2DGraphics::COverwrite2DGraphics(CEnemyGlobal* box, int32_t graphicsKind) : kind(graphicsKind) {
  SetOwner(box, this, 1);
  SetParent(this, box);
  runWhilePaused = 1;
  const OverwriteLook look = LookOf(kind);
  zet::SpriteDrawBlock& b = spriteBlock;
  sprite = zet::GetDrawSink().SpriteSlot(look.slot);
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  b.patternCell = look.cell;
  b.x = look.x;
  b.y = look.y;
  b.scaleX = look.scaleX;
  b.scaleY = look.scaleY;
  b.z = look.depth;
  // Move changes the brightness of Yes and No only; the other pictures keep this 255.
  workInt[kBrightness] = 255;
  b.diffuse = WhiteAt(0);
}

void COverwrite2DGraphics::Move() {
  const CEnemyGlobal* box = GetParent(this);
  if (box == nullptr) {
    KillObject(this);
    return;
  }
  int32_t& alpha = workInt[kAlpha];
  // In steps of 16 the box and the cursor reach 224 after 14 frames, and the others reach 256, cut
  // to 255, after 16. A picture starts to fade out only once it has arrived, even if the box is
  // already closing.
  if (!arrived) {
    alpha += 16;
    if (alpha >= LookOf(kind).fullAlpha) {
      alpha = LookOf(kind).fullAlpha;
      arrived = true;
    }
  } else if (box->workInt[kMenuState] > COverwriteCtrl::kChoosing) {
    alpha -= 16;
    if (alpha <= 0) {
      KillObject(this);
      return;
    }
  }
  const int32_t cursor = box->workInt[kMenuCursor];
  int32_t& brightness = workInt[kBrightness];
  // The answer not chosen is dimmed to 160, which marks the choice along with the cursor.
  if (kind == kYes) brightness = cursor == COverwriteCtrl::kYes ? 255 : 160;
  if (kind == kNo) brightness = cursor == COverwriteCtrl::kNo ? 255 : 160;
  // The target is 144 for cursor 0 and 400 for cursor 1, each 128 to the left of an answer's
  // picture at 272 or 528. Half of the way is set as the speed: from 464 to 400 it begins with
  // -32.
  if (kind == kCursor) velocity2DX = (144.0f + 256.0f * static_cast<float>(cursor) - spriteBlock.x) * 0.5f;
  spriteBlock.diffuse = WhiteAt(alpha, brightness);
}
