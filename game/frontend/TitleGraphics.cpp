/*
 * Draws the title screen by reading the controller's state and cursor, so the controller has no
 * need to signal its pictures. A sprite sets itself up in its first Move, because its row, variant
 * and owning state are written only after the constructor has run, and takes the step for its kind
 * in that same call. Its own state goes from 0 (new) to 1 (showing), and for the kinds that slide
 * away on to 2 (leaving). The logo zoom also acts on the controller: its end moves the title on.
 * In the 3D backdrop a pivot makes the domes and the planet, and the pieces place themselves on
 * their parent again as it turns.
 */
#include "game/frontend/TitleGraphics.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/render/DrawSink.h"
#include "engine/render/Render2DObject.h"
#include "game/camera/ScreenEffects.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/save/Settings.h"
#include "game/screen/TextPlate.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

// Sprite slots: 10 and 23 are shared, the others the title scene's.
constexpr int kFadeMaskSlot = 10;     // "system\fade_mask.bmp", one 64 x 64 cell
constexpr int kTitleCursorSlot = 23;  // "title\title_cursor.png", 512 x 64 cells
constexpr int kTitleMenuSlot = 103;   // "title\title_menu.png", 256 x 32 cells
constexpr int kExpositionSlot = 104;  // "title\title_exposition.png", 512 x 32 cells
constexpr int kDecorationSlot = 105;  // "title\title_decoration.png", 1024 x 128 cells
constexpr int kWhiteMaskSlot = 106;   // "title\title_whiteMask.png", one 32 x 256 cell

// Model slots of the title scene; 100 is the shared placeholder.
constexpr int kDummyModel = 100;
constexpr int kStarDomeModel = 101;
constexpr int kNebulaDomeModel = 102;
constexpr int kPlanetModel = 103;
constexpr int kMachineSilhouetteModel = 104;
constexpr int kRingModel = 105;

// Cells of the decoration sheet.
constexpr int32_t kLogoCell = 3;
constexpr int32_t kReturnShotLogoCell = 4;
// Cells of the menu sheet: row r of the main menu at 2r, its key label at
// 2r + 1, the page titles from 20 on, the key values from 21 (buttons) and
// 41 (off and on) on.
constexpr int32_t kPageTitleCells = 20;
// Values take odd cells, two apart, between the even cells of the page titles: button value 3 is
// cell 21 + 2 * 3 = 27.
constexpr int32_t kButtonValueCells = 21;
constexpr int32_t kSwitchValueCells = 41;
// The explanation sheet holds the key-configuration lines ten cells on, and
// the notice of a settings file that could not be written.
constexpr int32_t kKeyConfigExplanations = 10;
// This is the cell that key-configuration cursor 8 would reach (10 + 8), so that page's cursor has
// to stay within 0 to 7.
constexpr int32_t kSettingsNotWrittenCell = 18;

// Depths, back to front.
constexpr float kVeilDepth = 0.7f;
// A smaller depth is nearer the viewer. The cursor bar lies between the bands and the texts, so
// that it covers the former and stays behind the latter.
constexpr float kWhiteSheetDepth = 0.011f;
constexpr float kBandDepth = 0.0109f;
constexpr float kCursorBarDepth = 0.0108f;
constexpr float kKeyRowDepth = 0.0106f;
constexpr float kMenuRowDepth = 0.0104f;
constexpr float kExplanationDepth = 0.0102f;
constexpr float kLogoDepth = 0.01f;

// Rows of the menus start at y = 160, 40 apart.
float RowY(int32_t row) { return 160.0f + 40.0f * static_cast<float>(row); }

constexpr float kMenuRowX = 608.0f;
constexpr float kKeyLabelX = 300.0f;
constexpr float kCursorBarX = 464.0f;

// The alpha must already lie within 0 to 255, as bits above that are lost in the shift: 256 would
// come out as 0. The colour must leave its top byte clear.
uint32_t WithAlpha(uint32_t rgb, int32_t alpha) { return static_cast<uint32_t>(alpha) << 24 | rgb; }

// The menu states of the controller: the key configuration's are 50 to 59,
// and the logo moves aside from 10 on.
bool KeyConfigState(int32_t state) { return state >= 50 && state <= 59; }
constexpr int32_t kMenuStates = 10;
constexpr int32_t kPressStartState = 3;

// "ver1.03" in the debug font (16 x 16 cells, 14 apart, from the top left),
// under the bottom rules, on a dark plate: on the rules' bright lines, or
// over a passing star, the small letters could not be read.
constexpr int kVersionX = 48, kVersionY = 572;
constexpr float kVersionPlateDepth = 0.005f;  // before the menu's sprites, behind the text (0)

void DrawVersion() {
  if (zet::gApplication == nullptr || !zet::gApplication->debugText) return;
  static constexpr char kVersion[] = "ver1.03";
  // The array size counts the terminator, so 8 - 2 gives six advances of 14, and the last letter
  // adds its full 16: 100 in all, from x = 48 to 148.
  constexpr float kTextWidth = 14.0f * (sizeof kVersion - 2) + 16.0f;
  constexpr auto kLeft = static_cast<float>(kVersionX), kTop = static_cast<float>(kVersionY);
  DrawTextPlate({kLeft, kTop, kLeft + kTextWidth, kTop + 16.0f}, kVersionPlateDepth);
  zet::DrawDebugText(kVersion, zet::gApplication->debugText.get(), kVersionX, kVersionY);
}

}  // namespace

// ---- sprites ----

CEnemyTitle2DGraphics::CEnemyTitle2DGraphics(CEnemyGlobal* parent, int32_t spriteKind)
    : CMenuSprite(parent), kind(spriteKind) {
  // Only what follows from the kind can be set here; the row and the variant are not known yet.
  spriteBlock.blendMode = kind == kWhiteSheet ? zet::kBlendOpaque : zet::kBlendAlpha;
  spriteBlock.anchor = 1;
}

void CEnemyTitle2DGraphics::Move() {
  // This check has to come first, since the steps below read the controller's state and cursor,
  // and the logo zoom writes to it.
  if (Controller() == nullptr) {
    KillObject(this);
    return;
  }
  // True for one call only, as the own state is 1 from then on. The two logo steps use it to leave
  // the starting values alone for a frame.
  firstFrame_ = workInt[kOwnState] == 0;
  if (firstFrame_) {
    FirstFrame();
    workInt[kOwnState] = 1;
  }
  switch (kind) {
    case kMenuRow:
      MoveMenuRow();
      break;
    case kExplanation:
      MoveExplanation();
      break;
    case kLogoZoom:
      MoveLogoZoom();
      break;
    case kLogo:
      MoveLogo();
      break;
    case kBand:
      MoveBand();
      break;
    case kCursorBar:
      MoveCursorBar();
      break;
    case kKeyLabel:
    case kKeyValue:
      MoveKeyRow();
      break;
    case kWhiteSheet:
      // The sheet outlasts the zoom and goes when the press-start screen or a later state is
      // reached.
      if (ControllerState() >= kPressStartState) KillObject(this);
      break;
    case kVeil:
      MoveVeil();
      break;
    case kPageTitle:
      MovePageTitle();
      break;
    default:
      break;
  }
}

void CEnemyTitle2DGraphics::FirstFrame() {
  zet::DrawSink& sink = zet::GetDrawSink();
  zet::SpriteDrawBlock& b = spriteBlock;
  const int32_t row = workInt[kRow];
  switch (kind) {
    case kMenuRow:
      sprite = sink.SpriteSlot(kTitleMenuSlot);
      b.patternCell = 2 * row;
      b.z = kMenuRowDepth;
      b.x = kOffRight;
      b.y = RowY(row);
      break;
    case kExplanation:
      sprite = sink.SpriteSlot(kExpositionSlot);
      b.z = kExplanationDepth;
      b.x = kOffLeft;
      b.y = 500.0f;
      // Noting the cell now keeps the first step from taking it for a change of line.
      workInt[kCellSeen] = ExplanationCell();
      break;
    case kLogoZoom:
      sprite = sink.SpriteSlot(kDecorationSlot);
      b.patternCell = kLogoCell;
      b.z = kLogoDepth;
      b.x = 400.0f;
      b.y = 240.0f;
      // From 30 down to 1 in steps of 0.5 the zoom lasts 58 steps.
      workFloat[kZoom] = 30.0f;
      b.scaleX = b.scaleY = workFloat[kZoom];
      workInt[kAlpha] = 0;
      b.diffuse = WithAlpha(0x000000u, 0);
      // The zoom leaves trails until it lands.
      ScreenEffects().afterimage = 3.0f;
      break;
    case kLogo:
      sprite = sink.SpriteSlot(kDecorationSlot);
      b.z = kLogoDepth;
      b.x = 400.0f;
      b.y = 240.0f;
      workFloat[kTravel] = 0.0f;
      break;
    case kBand:
      sprite = sink.SpriteSlot(kDecorationSlot);
      b.z = kBandDepth;
      switch (workInt[kVariant]) {
        case kTopRule:
          b.x = 400.0f;
          b.y = 60.0f;
          b.patternCell = 0;
          b.scaleX = 1.5f;
          break;
        case kPageHeader:
          b.x = kOffLeft;
          b.y = 68.0f;
          b.patternCell = 1;
          break;
        case kBottomRule:
          b.x = 400.0f;
          b.y = 540.0f;
          b.patternCell = 2;
          break;
        case kLowRule:
          b.x = 400.0f;
          b.y = 560.0f;
          b.patternCell = 0;
          b.scaleX = 1.5f;
          break;
        default:
          break;
      }
      break;
    case kCursorBar:
      sprite = sink.SpriteSlot(kTitleCursorSlot);
      b.patternCell = row;
      b.z = kCursorBarDepth;
      b.scaleX = 1.5f;
      b.diffuse = 0xE0FFFFFFu;
      b.x = kOffRight;
      // The row chooses the bar's picture and also its starting height, 160 for the main menu and
      // 200 for the key configuration. MoveCursorBar then draws it to the cursor's row.
      b.y = RowY(row);
      break;
    case kKeyLabel:
    case kKeyValue:
      sprite = sink.SpriteSlot(kTitleMenuSlot);
      // A value's cell 0 is only a start: MoveKeyRow puts in the real one during the same call of
      // Move.
      b.patternCell = kind == kKeyLabel ? 2 * row + 1 : 0;
      b.z = kKeyRowDepth;
      b.x = kOffRight;
      b.y = RowY(row);
      break;
    case kWhiteSheet:
      sprite = sink.SpriteSlot(kFadeMaskSlot);
      b.z = kWhiteSheetDepth;
      b.x = 400.0f;
      b.y = 300.0f;
      // The 64 x 64 cell becomes 1280 x 896, well beyond the 800 x 600 around its centre.
      b.scaleX = 20.0f;
      b.scaleY = 14.0f;
      b.diffuse = 0xFFFFFFFFu;
      break;
    case kVeil:
      sprite = sink.SpriteSlot(kWhiteMaskSlot);
      b.z = kVeilDepth;
      b.x = 400.0f;
      b.y = 300.0f;
      b.scaleX = 40.0f;
      b.scaleY = 4.0f;
      workInt[kAlpha] = 0;
      b.diffuse = WithAlpha(0xFFFFFFu, 0);
      break;
    case kPageTitle:
      sprite = sink.SpriteSlot(kTitleMenuSlot);
      // The titles are two cells apart: the area select's, variant 3, is cell 26.
      b.patternCell = kPageTitleCells + 2 * workInt[kVariant];
      b.z = kMenuRowDepth;
      b.x = kOffLeft;
      b.y = 60.0f;
      break;
    default:
      break;
  }
}

// Leaving is one-way: once the own state is 2 the sprite keeps sliding out, even if the controller
// comes back to the state it belongs to. A menu that opens again therefore needs new sprites.
void CEnemyTitle2DGraphics::ComeAndGoFromRight(float x) {
  if (workInt[kOwnState] == 1 && StateLeft()) workInt[kOwnState] = 2;
  if (workInt[kOwnState] == 2) {
    SlideOut();
  } else {
    SlideInFromRight(x);
  }
}

void CEnemyTitle2DGraphics::MoveMenuRow() {
  ComeAndGoFromRight(kMenuRowX);
  Highlight(ControllerCursor() == workInt[kRow]);
}

void CEnemyTitle2DGraphics::MoveExplanation() {
  const int32_t state = ControllerState();
  // The line is dropped at once on a change of state, without the slide out that the menu rows
  // have.
  if (state != workInt[kBelongsTo]) {
    KillObject(this);
    return;
  }
  const int32_t cell = ExplanationCell();
  spriteBlock.patternCell = cell;
  // A new line: it jumps off to the left and comes in again.
  if (cell != workInt[kCellSeen]) spriteBlock.x = kOffLeft;
  workInt[kCellSeen] = cell;
  SlideInFromLeft(512.0f, 0.0f);
}

int32_t CEnemyTitle2DGraphics::ExplanationCell() const {
  const int32_t cursor = ControllerCursor();
  // Outside the key configuration the cursor is the cell itself. Cursor 3 gives cell 3 on the main
  // menu and 13 on the key-configuration page.
  if (!KeyConfigState(ControllerState())) return cursor;
  // The notice outranks the cursor, so moving between rows does not change the line while it is
  // set.
  if (Controller()->workInt[kMenuNotice] != 0) return kSettingsNotWrittenCell;
  return cursor + kKeyConfigExplanations;
}

void CEnemyTitle2DGraphics::MoveLogoZoom() {
  if (firstFrame_) return;
  // Alpha rises by 2 a step and reaches only 116 in the 58 steps, so the black logo is still
  // translucent when it lands.
  workInt[kAlpha] = std::min(workInt[kAlpha] + 2, 255);
  workFloat[kZoom] -= 0.5f;
  spriteBlock.scaleX = spriteBlock.scaleY = workFloat[kZoom];
  spriteBlock.diffuse = WithAlpha(0x000000u, workInt[kAlpha]);
  if (workFloat[kZoom] <= 1.0f) {
    // This adds one to whatever state is current, so the sprite may exist only while the
    // controller is in state 1, which it turns into 2. Killing the sprite below makes sure the
    // step is taken once.
    Controller()->workInt[kMenuState] += 1;
    ScreenEffects().afterimage = 0.0f;
    KillObject(this);
  }
}

void CEnemyTitle2DGraphics::MoveLogo() {
  // The cell is chosen anew in each frame because the return shot can be switched while the logo
  // is showing. It comes before the first-frame return so that the logo starts with the right
  // picture, the plain one if there is no game state.
  spriteBlock.patternCell = gGameState != nullptr && gGameState->returnShot != 0 ? kReturnShotLogoCell : kLogoCell;
  if (firstFrame_) return;
  float& t = workFloat[kTravel];
  // At travel 0 the logo is full size and opaque at (400, 240); at 1 it has scale 0.4 and alpha 96
  // at (170, 68). Halfway it has scale 0.7 and alpha 175 at (285, 154).
  spriteBlock.scaleX = spriteBlock.scaleY = 1.0f - 0.6f * t;
  spriteBlock.x = 400.0f - 230.0f * t;
  spriteBlock.y = 240.0f - 172.0f * t;
  workInt[kAlpha] = std::min(static_cast<int32_t>(255.0f - 159.0f * t), 255);
  spriteBlock.diffuse = WithAlpha(0xFFFFFFu, workInt[kAlpha]);
  // The travel takes about ten frames either way and turns round from where it is if the state
  // changes midway. The version text has no sprite of its own and is drawn from here while a menu
  // state lasts.
  if (ControllerState() >= kMenuStates) {
    t += 0.1f;
    DrawVersion();
  } else {
    t -= 0.1f;
  }
  // Clamping after the step keeps the next frame's scale, place and alpha within the two end
  // positions.
  t = std::clamp(t, 0.0f, 1.0f);
}

void CEnemyTitle2DGraphics::MoveBand() {
  // Only the page header comes and goes; the rules stay where they are.
  if (workInt[kVariant] != kPageHeader) return;
  if (workInt[kOwnState] == 1 && StateLeft()) workInt[kOwnState] = 2;
  if (workInt[kOwnState] == 2) {
    SlideOut();
  } else {
    SlideInFromLeft(400.0f, 1.0f);
  }
}

void CEnemyTitle2DGraphics::MoveCursorBar() {
  ComeAndGoFromRight(kCursorBarX);
  // The speed is half the remaining gap, so the bar slows as it nears the row: from row 0 to row 2
  // the gap is 80 and the first speed 40.
  velocity2DY = (RowY(ControllerCursor()) - spriteBlock.y) / 2.0f;
}

void CEnemyTitle2DGraphics::MoveKeyRow() {
  const int32_t row = workInt[kRow];
  const int32_t cursor = ControllerCursor();
  if (kind == kKeyLabel) {
    ComeAndGoFromRight(kKeyLabelX);
    // The buttons' heading lights with any of the buttons below it.
    Highlight(cursor == row || (row == 1 && cursor >= 1 && cursor <= 6));
    return;
  }
  ComeAndGoFromRight(kMenuRowX);
  Highlight(cursor == row);
  // Rows 0 and 5 are switches and take their cells from 41 on; the button rows count from 21. Row
  // 1 is the heading of the buttons and has no setting to read.
  int32_t base = kButtonValueCells, value = 0;
  switch (row) {
    case 0:
      base = kSwitchValueCells;
      // The display is the reverse of the setting: a stored 0 shows as on (cell 43), anything else
      // as off (cell 41).
      value = GetSetting(kKeyBladeMotionStop) == 0 ? 1 : 0;
      break;
    case 2:
      value = GetSetting(kKeyFighter);
      break;
    case 3:
      value = GetSetting(kKeyArmer);
      break;
    case 4:
      value = GetSetting(kKeySpecialAttack);
      break;
    case 5:
      base = kSwitchValueCells;
      value = GetSetting(kKeySpecialSync);
      break;
    case 6:
      value = GetSetting(kKeyPause);
      break;
    default:
      break;
  }
  spriteBlock.patternCell = base + 2 * value;
}

void CEnemyTitle2DGraphics::MoveVeil() {
  // The veil needs 16 frames to fade in or out, since the 16th step of 16 is cut off at 255 or 0.
  // It is not killed on leaving the menu, so it can fade in again.
  const int32_t step = ControllerState() >= kMenuStates ? 16 : -16;
  workInt[kAlpha] = std::clamp(workInt[kAlpha] + step, 0, 255);
  spriteBlock.diffuse = WithAlpha(0xFFFFFFu, workInt[kAlpha]);
}

void CEnemyTitle2DGraphics::MovePageTitle() {
  if (StateLeft()) {
    KillObject(this);
    return;
  }
  SlideInFromLeft(kMenuRowX, 0.0f);
}

// ---- backdrop ----

CEnemyTitle3DGraphics::CEnemyTitle3DGraphics(CEnemyGlobal* parent, int32_t modelKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(modelKind) {
  SetParent(this, parent);
  zet::ModelDrawBlock& b = modelBlock;
  b.x = x;
  b.y = y;
  b.z = z;
  // The backdrop is the sky: no fog on it.
  if (kind != kPivot) b.fog = 0;
  switch (kind) {
    case kPivot:
      SetModel(this, kDummyModel);
      break;
    case kStarDome:
      SetModel(this, kStarDomeModel);
      b.scale = 64.0f;
      break;
    case kNebulaDome:
      SetModel(this, kNebulaDomeModel);
      b.scale = 56.0f;
      b.blendMode = zet::kBlendScreen;
      break;
    case kPlanet:
      SetModel(this, kPlanetModel);
      SetOwner(parent, this, 1);
      b.scale = 30.0f;
      b.blendMode = zet::kBlendAlpha;
      // PlaceOnParent starts from these floats, so the planet's offset has to be kept here as well
      // as in the draw block.
      workFloat[kStartX] = x;
      workFloat[kStartY] = y;
      workFloat[kStartZ] = z;
      break;
    case kMachineSilhouette:
      SetModel(this, kMachineSilhouetteModel);
      b.scale = 1.0f;
      b.blendMode = zet::kBlendAlpha;
      break;
    case kRing:
      SetModel(this, kRingModel);
      b.scale = 2.0f;
      b.blendMode = zet::kBlendAlpha;
      break;
    default:
      break;
  }
  // This relies on the order of the kinds: the planet, the silhouette and the ring get full
  // colour, while the pivot and the two domes keep their defaults.
  if (kind >= kPlanet) b.red = b.green = b.blue = b.alpha = 1.0f;
}

// Goes back to the local position before applying the parent's transform, which works on the draw
// block in place. Without the reset the transform would pile up on last frame's result.
void CEnemyTitle3DGraphics::PlaceOnParent() {
  modelBlock.x = workFloat[kStartX];
  modelBlock.y = workFloat[kStartY];
  modelBlock.z = workFloat[kStartZ];
  ApplyParentTransform();
}

void CEnemyTitle3DGraphics::Move() {
  // The domes and the planet go with the pivot in this way, and the pivot with its own parent.
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& b = modelBlock;
  switch (kind) {
    case kPivot:
      // The children are made once, in the first Move, with the pivot as parent so that its turn
      // carries them.
      if (workInt[kState] == 0) {
        new CEnemyTitle3DGraphics(this, kStarDome, 0.0f, 0.0f, 0.0f);
        new CEnemyTitle3DGraphics(this, kNebulaDome, 0.0f, 0.0f, 0.0f);
        new CEnemyTitle3DGraphics(this, kPlanet, -60.0f, -60.0f, 0.0f);
        workInt[kState] = 1;
      }
      PlaceOnParent();
      // In radians, so a full turn takes about 6283 frames.
      b.yaw += 0.001f;
      break;
    case kStarDome:
      PlaceOnParent();
      break;
    case kNebulaDome:
      FollowParentRotation(this);
      break;
    case kPlanet:
      PlaceOnParent();
      break;
    case kMachineSilhouette:
      // This replaces the constructor's scale of 1 from the first Move on; the ring's 2 gives way
      // to 3 likewise.
      b.scale = 3.0f;
      PlaceOnParent();
      b.roll += 0.0025f;
      // Set anew in each frame, so that only the roll builds up.
      b.yaw = 0.785398f;  // an eighth of a turn
      break;
    case kRing:
      b.scale = 3.0f;
      PlaceOnParent();
      b.pitch += 0.005f;
      b.yaw += 0.005f;
      break;
    default:
      break;
  }
}
