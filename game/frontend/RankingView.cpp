/*
 * Runs a ranking page as a small state machine and draws it with sprites for single characters.
 * BuildPage writes the whole page into rows of text; after that Browse calls TypeOut each frame,
 * which creates a letter and a flash for the characters whose turn has come. The controller keeps
 * no list of these sprites: they read its state through their parent and remove themselves when
 * the page is rebuilt, when they have faded or when the controller is gone. Turning the page
 * therefore only takes a new category or area and the state kBuild.
 */
#include "game/frontend/RankingView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/render/DrawSink.h"
#include "game/frontend/RankingTable.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

int32_t gRankingViewCategory = 1;
int32_t gRankingViewArea = 0;

namespace {

constexpr int kSystemFontSlot = 2;  // "system\system_font.png", 32 x 32 cells from the space on
constexpr int kFlashSlot = 11;      // "common\system_font_flush.bmp", one 64 x 64 cell
constexpr float kGlyphDepth = 0.1f;
constexpr float kShownDepth = 0.0001f;

// Where a character of the page stands on the 800 x 600 screen.
constexpr float kPageX = 26.0f, kColumnStep = 15.0f;
constexpr float kPageY = 64.0f, kRowStep = 18.0f;
// Rows start typing this many steps apart.
constexpr int kRowDelay = 10;

constexpr float kTextScale = 0.65f;
// The rule under the headings: one underscore stretched across the page.
constexpr float kRuleScaleX = 28.0f, kRuleScaleY = 0.3f;

// Buttons 0 and 8 close the view, whatever the key mapping.
constexpr int32_t kCloseButtons = PadButton(0) | PadButton(8);

constexpr const char* kCategoryTitles[CRankingCtrl::kCategories] = {
    "  ORIGINAL / EASY  ", "  ORIGINAL / NORMAL", "  ORIGINAL / HARD  ",
    "  APPENDIX / EASY  ", "  APPENDIX / NORMAL", "  APPENDIX / HARD  ",
};
constexpr const char* kAreaTitles[CRankingCtrl::kAreas] = {
    "   Area ALL    ", "     Area  1   ", "     Area  2   ", "     Area  3   ", "     Area  4   ", "     Area  5   ",
};

// Compares the whole pad value, so two directions at once, or a direction together with a button,
// do not turn the page.
bool OneDirection(int32_t pad) { return pad == kPadRight || pad == kPadLeft || pad == kPadDown || pad == kPadUp; }

uint32_t WhiteAt(int32_t alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFFu; }
// The flash is blended additively, so it fades by growing darker while its alpha stays full.
uint32_t GreyAt(int32_t level) {
  const auto g = static_cast<uint32_t>(std::clamp(level, 0, 255));
  return 0xFF000000u | g << 16 | g << 8 | g;
}

}  // namespace

CRankingCtrl::CRankingCtrl(CEnemyGlobal* opener, int32_t viewCategory, int32_t viewArea, bool lastViewed,
                           bool openedAfterGame)
    : CMenuPageCtrl(opener),
      category(lastViewed ? gRankingViewCategory : viewCategory),
      startArea(lastViewed ? gRankingViewArea : viewArea),
      showLastViewed(lastViewed ? 1 : 0),
      afterGame(openedAfterGame ? 1 : 0) {
  // The remembered view may come from anywhere; the page needs a real table.
  category = WrapCursor(category % kCategories, kCategories);
  // The remainder brings a number of any size into -5 to 5, so WrapCursor gets one that is less
  // than a full turn out of range.
  startArea = WrapCursor(startArea % kAreas, kAreas);
}

void CRankingCtrl::Move() {
  const int32_t pad = gPadBits;
  // Nothing acts until the pad has been let go once since the view opened.
  const bool closeRequest = (pad & kCloseButtons) != 0 && repeatCounter == 0;
  // previousPad still holds the last frame's value here, so a held direction turns one page only.
  // repeatCounter starts at 1 and is cleared below, after both requests are worked out.
  const int32_t direction =
      showLastViewed != 0 && repeatCounter == 0 && OneDirection(pad) && pad != previousPad ? pad : 0;
  if (pad == 0) repeatCounter = 0;
  previousPad = pad;
  switch (State()) {
    case kStart:
      State() = kBuild;
      break;
    case kBuild:
      BuildPage();
      typingPosition = 0;
      State() = kBrowse;
      break;
    case kBrowse:
      Browse(closeRequest, direction);
      break;
    case kClose:
      gRankingViewCategory = category;
      gRankingViewArea = startArea;
      Frame() = 0;
      State() = kFading;
      break;
    case kFading:
      // The letters start at alpha 255, lose 32 a frame and are gone after 8 frames; the opener is
      // told only after 30.
      if (++Frame() == kFadeFrames) {
        ReportToOpener();
        KillObject(this);
      }
      break;
    default:
      break;
  }
}

void CRankingCtrl::Browse(bool closeRequest, int32_t direction) {
  switch (direction) {
    case kPadRight:
      ++category;
      break;
    case kPadLeft:
      --category;
      break;
    case kPadDown:
      ++startArea;
      break;
    case kPadUp:
      --startArea;
      break;
    default:
      break;
  }
  // The state stays kBuild until the next Move, which gives the old glyphs a frame to see it and
  // go before the new page is typed.
  if (direction != 0) State() = kBuild;
  --countdown;
  // countdown starts at 600 and is lowered before the test, so the view closes in the 601st call.
  // Building a page does not reset it.
  if (closeRequest || (countdown < 0 && afterGame != 0)) State() = kClose;
  category = WrapCursor(category, kCategories);
  startArea = WrapCursor(startArea, kAreas);
  // Glyphs made while a rebuild is due would still show the old page's text.
  if (State() != kBuild) TypeOut();
}

void CRankingCtrl::BuildPage() {
  std::memset(page, 0, sizeof page);
  std::fill(std::begin(rowScaleX), std::end(rowScaleX), kTextScale);
  std::fill(std::begin(rowScaleY), std::end(rowScaleY), kTextScale);
  const auto put = [&](int row, const char* text) { std::snprintf(page[row], sizeof page[row], "%s", text); };
  // From the title its faded logo holds the top left: the heading stands to
  // its right, about where the title's own page headings stand (x 608).
  put(0, afterGame != 0 ? "                   R A N K I N G                    "
                        : "                                 R A N K I N G");
  rowScaleX[0] = rowScaleY[0] = 1.0f;
  std::snprintf(page[2], sizeof page[2], "            %s%s        ", kCategoryTitles[category], kAreaTitles[startArea]);
  put(4, " RANK    PLAYER           SCORE    AREA     DATE  ");
  put(5, "                         _                        ");
  rowScaleX[5] = kRuleScaleX;
  rowScaleY[5] = kRuleScaleY;
  // The tables with return shot follow the six without it: category 4 reads slot 4, or slot 10
  // with return shot.
  const int32_t slot = category + (gGameState->returnShot != 0 ? 6 : 0);
  for (int32_t place = 0; place < kRankingPlaces; ++place) {
    const RankingEntry& e = gRankingTable[RankingIndex(startArea, slot, place)];
    // The places take rows 6, 8 and so on to 24, with an empty row between them. The precisions
    // stop reading after 16 and 10 characters, so a name or date with no closing zero does not run
    // on.
    std::snprintf(page[6 + 2 * place], sizeof page[0], "%5s %16.16s%12s %4s  %10.10s", PlaceName(place), e.name,
                  zet::FormatNumber(e.score, 12).c_str(), RankingAreaText(e.area), e.date);
  }
  zet::WriteLogF("Ranking\tView;\t%s /%s", kCategoryTitles[category], kAreaTitles[startArea]);
}

// A character's number is 10 x row + column, and a call creates those in the next window of four.
// At position 20 these are columns 20-23 of row 0, 10-13 of row 1 and 0-3 of row 2, so the rows
// type together, each ten steps behind the one above. The windows do not overlap, so no character
// is made twice. Column 50 of row 24 has number 290 and comes in the 73rd call.
void CRankingCtrl::TypeOut() {
  for (int r = 0; r < kPageRows; ++r) {
    const int length = static_cast<int>(std::strlen(page[r]));
    for (int c = 0; c < length; ++c) {
      const int n = kRowDelay * r + c;
      if (n < typingPosition || n >= typingPosition + kTypedPerFrame || page[r][c] == ' ') continue;
      const float x = kPageX + kColumnStep * static_cast<float>(c);
      const float y = kPageY + kRowStep * static_cast<float>(r);
      auto* letter = new CRanking2DGraphics(this, x, y, page[r][c], colour[r][c]);
      letter->workInt[CRanking2DGraphics::kMode] = CRanking2DGraphics::kLetter;
      letter->workFloat[CRanking2DGraphics::kScaleX] = rowScaleX[r];
      letter->workFloat[CRanking2DGraphics::kScaleY] = rowScaleY[r];
      auto* flash = new CRanking2DGraphics(this, x, y, page[r][c], colour[r][c]);
      flash->workInt[CRanking2DGraphics::kMode] = CRanking2DGraphics::kFlash;
    }
  }
  typingPosition += kTypedPerFrame;
}

// ---- glyphs ----

CRanking2DGraphics::CRanking2DGraphics(CEnemyGlobal* view, float x, float y, char character, int32_t attribute)
    : colourAttribute(attribute) {
  SetOwner(view, this, 1);
  SetParent(this, view);
  sprite = zet::GetDrawSink().SpriteSlot(kSystemFontSlot);
  workFloat[kScaleX] = 1.0f;
  workFloat[kScaleY] = 1.0f;
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.blendMode = zet::kBlendAlpha;
  // The sheet begins with the space, so 'A' (65) is cell 33, and control characters fall back to
  // cell 0. The unsigned cast keeps bytes above 127 from turning negative.
  b.patternCell = std::max(static_cast<unsigned char>(character) - 32, 0);
  b.x = x;
  b.y = y;
  b.z = kGlyphDepth;
}

void CRanking2DGraphics::Move() {
  const CEnemyGlobal* view = GetParent(this);
  if (view == nullptr) {
    KillObject(this);
    return;
  }
  int32_t& alpha = workInt[kAlpha];
  if (workInt[kState] == 0) {
    workInt[kState] = 1;
    alpha = 255;
  }
  zet::SpriteDrawBlock& b = spriteBlock;
  // Copied here and not in the constructor, because TypeOut sets a letter's scales only after
  // creating it.
  b.scaleX = workFloat[kScaleX];
  b.scaleY = workFloat[kScaleY];
  const int32_t viewState = view->workInt[kMenuState];
  // The page is being built again: everything on it goes.
  if (viewState == CRankingCtrl::kStart || viewState == CRankingCtrl::kBuild) {
    KillObject(this);
    return;
  }
  if (viewState == CRankingCtrl::kFading) alpha -= 32;
  if (workInt[kMode] == kFlash) {
    sprite = zet::GetDrawSink().SpriteSlot(kFlashSlot);
    b.patternCell = 0;
    b.z = kShownDepth;
    b.blendMode = zet::kBlendAdd;
    // From 255 a flash lasts 16 frames, while a letter keeps its alpha until the view fades.
    alpha -= 16;
    b.diffuse = GreyAt(alpha);
  } else {
    b.z = kShownDepth;
    b.diffuse = WhiteAt(alpha);
  }
  if (alpha <= 0) KillObject(this);
}
