/*
 * Animates the 2D furniture laid over play: letterbox bars, side masks, replay and fast-forward
 * captions, the area title and the boss warning. One class serves them all, with its kind choosing
 * a table row for the first look in the constructor and a Move function for every frame after. Two
 * kinds are sequencers whose Move creates further pieces by frame number, and those pieces then
 * run on their own counters. The work ints carry the frame, state, alpha and creation arguments.
 * The letterbox can raise the camera-script flag that the side masks and the fast-forward caption
 * read.
 */
#include "game/screen/System2dDrawObject.h"

#include <algorithm>

#include "engine/input/DxInput.h"
#include "engine/render/DrawSink.h"
#include "game/camera/Camera.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/PlayHooks.h"
#include "game/objects/ShipFace.h"
#include "game/save/ReplayInputLog.h"
#include "game/screen/FadeEnvelope.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

// Sprite slots: 0, 10 and 24 are shared (scene 0), 16 to 20 belong to the
// current area.
constexpr int kCinemaMaskSlot = 0;  // "system\cinema_mask.png", 64 x 64 cells
constexpr int kFadeMaskSlot = 10;   // "system\fade_mask.bmp", one 64 x 64 cell
constexpr int kAreaTitleSlot = 16;  // "common\stTitle0N.png", 800 x 64 cells
constexpr int kAreaTitleBaseSlot = 17;
constexpr int kBossTitleBaseSlot = 18;
constexpr int kBossTitleSlot = 19;  // "common\bosTitle0N.png", two cells per title index
// Cell 0 holds the ring and cells 1 and 2 the two bands, so both kinds share this slot.
constexpr int kBossBandSlot = 20;   // "common\bosTitleWM.png", 800 x 128 cells
constexpr int kReplayFontSlot = 24;

constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kBlack = 0x000000u;

// How each kind fades in and out: the step up, the step down, the ceiling.
constexpr FadeEnvelope kSideMaskFade{16, 0, 128};
// The title line needs 128 frames to rise to 255 by 2, but only 16 to fall by 16. The longer rise
// fits easily within the 300 frames it is shown.
constexpr FadeEnvelope kAreaTitleLineFade{2, 16, 255};
constexpr FadeEnvelope kAreaTitleBaseFade{2, 16, 128};
// Leaving at 4 a frame from 128 would take 32 frames, longer than the 20 or so the band needs to
// close, so it is the height that ends the warning.
constexpr FadeEnvelope kBossWarningFade{4, 4, 128};
constexpr FadeEnvelope kBossBandFade{4, 4, 192};
constexpr FadeEnvelope kBossRingFade{4, 4, 64};
// 64 frames up to 255 and 16 down. The shadow below also takes 64 frames up, but to a ceiling of
// 64, so name and shadow reach full strength together when made together.
constexpr FadeEnvelope kBossNameFade{4, 16, 255};
constexpr FadeEnvelope kBossNameShadowFade{1, 8, 64};

using S = CSystem2dDrawObject;

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return std::min(std::max(v, low), high); }
float Clamp(float v, float low, float high) { return std::min(std::max(v, low), high); }

// Alpha goes in the top byte, so Colour(128, kBlack) is 0x80000000. It has to be within 0 to 255
// already: higher bits would be shifted out and the sprite would show a wrong level.
constexpr uint32_t Colour(int32_t alpha, uint32_t rgb) { return static_cast<uint32_t>(alpha) << 24 | rgb; }

// With DEMO_CAMERA_CANCEL the bars stay away and the masks stay in, in normal
// play and in a replay watched with the plain camera.
bool PlainFramingForced() {
  // Game mode 0 is normal play and 1 a replay; in a replay the log's plain-camera setting has to
  // be on as well.
  return DemoCameraCancel() && (gGameMode == 0 || (gGameMode == 1 && gReplayLog.plainCamera != 0));
}

// How each kind looks as it is made: its sprite slot and cell, blend,
// colour, place on the 800 x 600 layout, depth and scale. A kind not here
// has no sprite and stands at depth 1.
struct FurnitureLook {
  int32_t kind;
  int spriteSlot;
  int32_t cell;
  int32_t blendMode;
  uint32_t diffuse;
  float x, y, z;
  float scaleX, scaleY;
};

constexpr int32_t kOpaque = zet::kBlendOpaque;
constexpr int32_t kAlphaBlend = zet::kBlendAlpha;
constexpr uint32_t kShown = 0xFFFFFFFFu;  // white, opaque
constexpr uint32_t kBarTint = 0xE0FFFFFFu;
constexpr uint32_t kClearWhite = Colour(0, kWhite);
constexpr uint32_t kClearBlack = Colour(0, kBlack);
constexpr float kCaptionZ = S::kReplayCaptionDepth;

using enum CSystem2dDrawObject::Kind;

// clang-format off
constexpr FurnitureLook kLooks[] = {
    // kind               slot                cell blend       colour       x        y       z          scale x, y
    // The bars: 1280 x 85 pixels, wider than any layout.
    {kLetterboxTop,       kCinemaMaskSlot,    0,  kOpaque,     kBarTint,    400.0f,  300.0f, 0.0001f,   20.0f, 1.3334f},
    {kLetterboxBottom,    kCinemaMaskSlot,    1,  kOpaque,     kBarTint,    400.0f,  300.0f, 0.0001f,   20.0f, 1.3334f},
    // The cell by the game's return shot.
    {kReplayMark,         kReplayFontSlot,    2,  kOpaque,     kShown,      600.0f,  512.0f, kCaptionZ, 1.0f,  1.0f},
    // Only a sequencer; never seen.
    {kAreaTitle,          kAreaTitleSlot,     0,  kOpaque,     kShown,      0.0f,    0.0f,   1.0f,      0.0f,  1.0f},
    {kAreaTitleTop,       kAreaTitleSlot,     0,  kAlphaBlend, kClearWhite, 0.0f,    0.0f,   0.0002f,   1.0f,  1.0f},
    {kAreaTitleLeft,      kAreaTitleSlot,     1,  kAlphaBlend, kClearWhite, 0.0f,    0.0f,   0.0002f,   1.0f,  1.0f},
    {kAreaTitleRight,     kAreaTitleSlot,     2,  kAlphaBlend, kClearWhite, 0.0f,    0.0f,   0.0002f,   1.0f,  1.0f},
    {kAreaTitleBase,      kAreaTitleBaseSlot, 0,  kAlphaBlend, kClearBlack, 0.0f,    0.0f,   0.0003f,   1.0f,  1.0f},
    {kBossWarning,        kBossTitleBaseSlot, 0,  kAlphaBlend, kClearWhite, 0.0f,    0.0f,   0.0005f,   1.0f,  1.0f},
    // The cell by the first argument.
    {kBossBand,           kBossBandSlot,      1,  kOpaque,     kClearWhite, 0.0f,    0.0f,   0.00012f,  1.0f,  1.0f},
    {kBossRing,           kBossBandSlot,      0,  kOpaque,     kClearWhite, 0.0f,    0.0f,   0.0004f,   1.0f,  1.0f},
    {kBossNameSmall,      kBossTitleSlot,     0,  kOpaque,     kClearWhite, 0.0f,    0.0f,   0.0002f,   1.0f,  1.0f},
    {kBossNameLarge,      kBossTitleSlot,     0,  kOpaque,     kClearWhite, 0.0f,    0.0f,   0.0002f,   1.0f,  1.0f},
    {kBossNameShadow,     kBossTitleSlot,     0,  kOpaque,     kClearWhite, 0.0f,    0.0f,   0.0003f,   1.0f,  1.0f},
    {kReplayCaption,      kReplayFontSlot,    0,  kAlphaBlend, kClearWhite, 200.0f,  64.0f,  kCaptionZ, 1.0f,  1.0f},
    {kFlash,              kReplayFontSlot,    3,  kOpaque,     kShown,      192.0f,  568.0f, 0.0f,      1.0f,  1.0f},
    {kFastForwardCaption, kReplayFontSlot,    5,  kAlphaBlend, kClearWhite, 256.0f,  640.0f, 0.0f,      1.0f,  1.0f},
    // 160 x 640 pixels, parked outside the screen until the first Move.
    {kSideMaskLeft,       kFadeMaskSlot,      0,  kOpaque,     kClearBlack, -320.0f, 300.0f, 0.0001f,   2.5f,  10.0f},
    {kSideMaskRight,      kFadeMaskSlot,      0,  kOpaque,     kClearBlack, 1120.0f, 300.0f, 0.0001f,   2.5f,  10.0f},
};
// clang-format on

const FurnitureLook* LookOf(int32_t kind) {
  // The first row with the kind wins, so a kind needs one row only. The pointer leads into the
  // constant table and stays valid.
  for (const FurnitureLook& look : kLooks) {
    if (look.kind == kind) return &look;
  }
  return nullptr;
}

// The pointer is dropped, so whatever a piece needs from its creator must go in through the two
// arguments.
void Make(int32_t kind, int32_t first = 0, int32_t second = 0) { new CSystem2dDrawObject(kind, first, second); }

}  // namespace

// The Move functions count on frame, state and alpha starting at 0; the flash alone is given
// another alpha here. An argument's meaning depends on the kind: for a boss name the first is the
// title index, for a name shadow it is the side and the second is the title.
CSystem2dDrawObject::CSystem2dDrawObject(int32_t objectKind, int32_t first, int32_t second) : kind(objectKind) {
  zet::SpriteDrawBlock& b = spriteBlock;
  b.anchor = 1;
  b.textureIndex = 0;
  workInt[kArg1] = first;
  workInt[kArg2] = second;
  const FurnitureLook* look = LookOf(kind);
  if (look == nullptr) {
    b.z = 1.0f;
    return;
  }
  sprite = zet::GetDrawSink().SpriteSlot(look->spriteSlot);
  b.patternCell = look->cell;
  b.blendMode = look->blendMode;
  b.diffuse = look->diffuse;
  b.x = look->x;
  b.y = look->y;
  b.z = look->z;
  b.scaleX = look->scaleX;
  b.scaleY = look->scaleY;
  // What the table cannot hold: a cell picked by the game or the argument,
  // the flash's start, the caption's buttons.
  switch (kind) {
    case kReplayMark:
      // Chosen once, as Move changes only the scale. Without a game state the mark gets cell 2.
      b.patternCell = gGameState != nullptr && gGameState->returnShot != 0 ? 4 : 2;
      // The mark must keep moving during a pause, because its Move is what hides it when the pause
      // menu is hidden.
      runWhilePaused = 1;
      break;
    case kBossBand:
      b.patternCell = first == 0 ? 1 : 2;
      break;
    case kFlash:
      workInt[kAlpha] = 255;
      break;
    default:
      break;
  }
}

CSystem2dDrawObject::~CSystem2dDrawObject() = default;

void CSystem2dDrawObject::Move() {
  switch (kind) {
    case kLetterboxTop:
    case kLetterboxBottom:
      MoveLetterbox();
      break;
    case kReplayMark:
      MoveReplayMark();
      break;
    case kAreaTitle:
      MoveAreaTitle();
      break;
    case kAreaTitleTop:
    case kAreaTitleLeft:
    case kAreaTitleRight:
      MoveAreaTitleLine();
      break;
    case kAreaTitleBase:
      MoveAreaTitleBase();
      break;
    case kBossWarning:
      MoveBossWarning();
      break;
    case kBossBand:
      MoveBossBand();
      break;
    case kBossRing:
      MoveBossRing();
      break;
    case kBossNameSmall:
    case kBossNameLarge:
      MoveBossName();
      break;
    case kBossNameShadow:
      MoveBossNameShadow();
      break;
    case kReplayCaption:
      MoveReplayCamera();
      break;
    case kFlash:
      MoveFlash();
      break;
    case kFastForwardCaption:
      MoveFastForwardCaption();
      break;
    case kSideMaskLeft:
    case kSideMaskRight:
      MoveSideMask();
      break;
    default:
      break;
  }
}

// ---- play-long furniture ----

void CSystem2dDrawObject::MoveLetterbox() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  // A launch hold counts as a camera sequence. The flag is only raised here, never cleared, and
  // the side masks and fast-forward caption follow it too.
  if (GetPlayerLaunchHold() != 0) gCameraScriptRunning = 1;
  const bool sequence = gCameraScriptRunning != 0;
  if (sequence) {
    // Both bars do this every frame, so no enemy bullet outlives a camera
    // sequence and nothing hits the ship meanwhile.
    SetPlayerSequenceHold(1);
    // The hook may be unset, in which case nothing is cleared.
    if (const auto clear = GetPlayHooks().clearWholeField) clear({0.0f, 0.0f, 0.0f});
  }
  // The slide covers 64 units at 4 a frame, so 16 frames. The table's y of 300 lies outside both
  // ranges, so the first Move snaps a bar to its inner end, 32 or 568, and it slides out from
  // there if no sequence runs.
  float& y = spriteBlock.y;
  if (kind == kLetterboxTop) {
    y = Clamp(y + (sequence ? 4.0f : -4.0f), -32.0f, 32.0f);
  } else {
    y = Clamp(y + (sequence ? -4.0f : 4.0f), 568.0f, 632.0f);
  }
  // Comes after the slide so that it overrides it. Only the position is forced: the hold and the
  // field clearing above still happen during a sequence.
  if (PlainFramingForced()) y = kind == kLetterboxTop ? -32.0f : 632.0f;
}

void CSystem2dDrawObject::MoveSideMask() {
  zet::SpriteDrawBlock& b = spriteBlock;
  b.y = 300.0f;
  const bool out = gCameraScriptRunning != 0 || DemoCamerasShowing();
  const float outward = kind == kSideMaskLeft ? -8.0f : 8.0f;
  // 160 units at 8 a frame make a 20-frame slide. The parked starting places lie beyond the
  // clamps, so the first Move brings the masks to their outer ends, -240 and 1040.
  b.x += out ? outward : -outward;
  // In, they cover the strips beside the 800-pixel layout on a wide display.
  if (kind == kSideMaskLeft) {
    // The mask is 160 wide and centred on x: at -80 it covers -160 to 0, and its partner at 880
    // covers 800 to 960. At -240 it ends at -160, clear of that strip.
    b.x = Clamp(b.x, -240.0f, -80.0f);
  } else {
    b.x = Clamp(b.x, 880.0f, 1040.0f);
  }
  int32_t& alpha = workInt[kAlpha];
  // Only ever stepped upwards, reaching 128 after 8 frames; from then on the masks come and go by
  // position alone.
  kSideMaskFade.Step(alpha, true);
  b.diffuse = Colour(alpha, kBlack);
  if (PlainFramingForced()) b.x = kind == kSideMaskLeft ? -80.0f : 880.0f;
}

void CSystem2dDrawObject::MoveReplayMark() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  // F3 hides it with the pause menu.
  const float scale = gPauseMenuHidden != 0 ? 0.0f : 1.0f;
  spriteBlock.scaleX = scale;
  spriteBlock.scaleY = scale;
}

void CSystem2dDrawObject::MoveReplayCamera() {
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  int32_t& alpha = workInt[kAlpha];
  // Has to run every frame and before the tests below, since both the press and the held state
  // come from it.
  UpdateButtonCheck(buttons, gPadBits);

  // A set piece keeps its camera; the press is spent all the same.
  if (gCameraMode != kCameraScript && buttons.fighterPressed != 0) {
    // The switch picks its demonstration shot from the cosmetic generator:
    // watching a replay must not change it.
    const int32_t plain = ToggleReplayDemoCamera();
    // A negative result means no switch took place, so no caption appears. Otherwise the caption
    // restarts in full, even if an earlier one is still fading.
    if (plain >= 0) {
      b.x = -200.0f;
      b.scaleX = b.scaleY = 1.0f;
      alpha = 255;
      state = 2;
      frame = 0;
      b.patternCell = plain != 0 ? 1 : 0;
    }
  }

  if (state == 0) {
    state = 1;
  } else if (state == 2) {
    ++frame;
    // The frame count is already 1 in the Move that handles the press. Alpha holds at 255 through
    // frame 60, falls to 223 on 61, and would be -1 on 68, where it is set to 0 and the caption
    // rests in state 3.
    if (frame > 60) alpha -= 32;
    if (alpha <= 0) {
      alpha = 0;
      b.scaleX = b.scaleY = 1.0f;
      state = 3;
    }
  }

  // During playback ARMER fast-forwards like Ctrl; Ctrl wins while held.
  if (!zet::CtrlHeld()) gFastForward = buttons.armerHeld;

  b.diffuse = Colour(alpha, kWhite);
  // An eighth of the remaining way each frame: from -200 the caption goes to -150, then -106.25,
  // slowing as it nears 200.
  b.x += (200.0f - b.x) * 0.125f;
}

void CSystem2dDrawObject::MoveFlash() {
  int32_t& frame = workInt[kFrame];
  int32_t& alpha = workInt[kAlpha];
  // The first frame shows the full 255. Then come 223, 191 and so on down to 31, and the ninth
  // Move reaches -1 and ends the flash before a negative alpha can get into the colour.
  if (frame != 0) {
    alpha -= 32;
    if (alpha <= 0) {
      KillObject(this);
      return;
    }
  }
  spriteBlock.diffuse = Colour(alpha, kWhite);
  ++frame;
}

void CSystem2dDrawObject::MoveFastForwardCaption() {
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& alpha = workInt[kAlpha];
  // Up and in while a camera sequence runs (Ctrl may fast-forward it).
  b.y += gCameraScriptRunning != 0 ? -4.0f : 4.0f;
  // Alpha changes only at the two ends of the path. Coming in, the caption travels 16 frames
  // unseen and then brightens over 64; going out, it slides down at the alpha it has and fades at
  // the bottom.
  if (b.y <= 568.0f) {
    b.y = 568.0f;
    alpha += 4;
  } else if (b.y >= 632.0f) {
    b.y = 632.0f;
    alpha -= 4;
  }
  // The steps above repeat for as long as the caption rests at an end, so without this alpha would
  // leave the byte range.
  alpha = Clamp(alpha, 0, 255);
  b.diffuse = Colour(alpha, kWhite);
}

// ---- area title ----

void CSystem2dDrawObject::MoveAreaTitle() {
  int32_t& frame = workInt[kFrame];
  if (frame == 0) {
    Make(kAreaTitleTop);
    Make(kAreaTitleLeft);
    Make(kAreaTitleRight);
    Make(kAreaTitleBase);
  } else if (frame >= 600) {
    KillObject(this);
    return;
  }
  ++frame;
}

void CSystem2dDrawObject::MoveAreaTitleLine() {
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  int32_t& alpha = workInt[kAlpha];
  switch (state) {
    case 0:
      // Relies on the three line kinds having consecutive values: top, left and right give cells
      // 0, 1 and 2.
      b.patternCell = kind - kAreaTitleTop;
      if (kind == kAreaTitleTop) {
        b.x = 400.0f;
        b.y = -64.0f;
      } else {
        // The two lower lines come in from opposite sides.
        b.x = kind == kAreaTitleLeft ? -400.0f : 1200.0f;
        b.y = 460.0f;
      }
      state = 1;
      break;
    case 1: {
      kAreaTitleLineFade.Step(alpha, true);
      const float targetY = kind == kAreaTitleTop ? 420.0f : 460.0f;
      // A sixteenth of the remaining way, set anew each frame and added by the object pass after
      // Move. A line starting at -400 moves 50 units, then 46.875, and so eases to a stop.
      velocity2DX = (400.0f - b.x) / 16.0f;
      velocity2DY = (targetY - b.y) / 16.0f;
      if (frame > 300) {
        state = 2;
        frame = 0;
      }
      break;
    }
    case 2: {
      const bool faded = kAreaTitleLineFade.Step(alpha, false);
      b.scaleX += 0.05f;
      b.scaleY -= 0.05f;
      // Whichever comes first ends the line. From full alpha the fade takes 16 frames, while
      // flattening from 1 by 0.05 takes about 20, so normally it is the fade.
      if (b.scaleY <= 0.0f || faded) KillObject(this);
      break;
    }
    default:
      break;
  }
  b.diffuse = Colour(alpha, kWhite);
  ++frame;
}

void CSystem2dDrawObject::MoveAreaTitleBase() {
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& alpha = workInt[kAlpha];
  if (frame == 0) {
    b.x = 640.0f;
    b.y = 900.0f;
  } else {
    velocity2DX = (640.0f - b.x) / 16.0f;
    velocity2DY = (400.0f - b.y) / 16.0f;
    // The same call raises alpha to 128 through frame 300 and then takes it down in 8 frames. The
    // writes below still follow a kill, so the object has to stay valid until Move returns.
    if (kAreaTitleBaseFade.Step(alpha, frame <= 300)) KillObject(this);
  }
  b.diffuse = Colour(alpha, kBlack);
  ++frame;
}

// ---- boss warning ----

void CSystem2dDrawObject::MoveBossWarning() {
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& state = workInt[kState];
  int32_t& alpha = workInt[kAlpha];
  const int32_t title = workInt[kArg1];
  switch (state) {
    case 0:
      // A wide band that opens from nothing.
      b.x = 400.0f;
      b.y = 300.0f;
      // Starts at the ceiling, so the fade-in step in state 1 only holds it there and the band
      // appears by opening, not by brightening.
      alpha = kBossWarningFade.peak;
      b.scaleX = 5.0f;
      b.scaleY = 0.0f;
      Make(kBossBand, 0);
      Make(kBossBand, 1);
      state = 1;
      break;
    case 1:
      // Four rings, four frames apart, each shrinking on its own count so that they follow one
      // another inwards.
      if (frame == 2 || frame == 6 || frame == 10 || frame == 14) Make(kBossRing);
      if (frame == 120) {
        Make(kBossNameSmall, title);
        Make(kBossNameShadow, 0, title);
        Make(kBossNameShadow, 1, title);
      }
      // The times fit together: the small name and shadows show for 180 frames from 120, the large
      // name for 160 from 140, so all begin to leave near frame 300, as this band does.
      if (frame == 140) Make(kBossNameLarge, title);
      kBossWarningFade.Step(alpha, true);
      b.scaleY += 0.05f;
      if (frame > 300) state = 2;
      break;
    case 2: {
      const bool faded = kBossWarningFade.Step(alpha, false);
      b.scaleY -= 0.05f;
      if (b.scaleY <= 0.0f || faded) KillObject(this);
      break;
    }
    default:
      break;
  }
  // Growth by 0.05 would go on until frame 300; this holds the height at 1 from about the
  // twentieth step.
  b.scaleY = std::min(b.scaleY, 1.0f);
  b.diffuse = Colour(alpha, kWhite);
  ++frame;
}

void CSystem2dDrawObject::MoveBossBand() {
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& alpha = workInt[kAlpha];
  if (frame == 0) {
    b.scaleX = b.scaleY = 1.0f;
    // The two bands sweep in from opposite sides.
    if (workInt[kArg1] == 0) {
      b.x = 1200.0f;
      b.y = 268.0f;
    } else {
      b.x = -400.0f;
      b.y = 332.0f;
    }
  } else {
    // A quarter of the remaining way: the band from 1200 moves 200 units, then 150. It fades from
    // frame 121, about when the names appear.
    velocity2DX = (400.0f - b.x) * 0.25f;
    if (kBossBandFade.Step(alpha, frame <= 120)) KillObject(this);
  }
  b.diffuse = Colour(alpha, kWhite);
  ++frame;
}

void CSystem2dDrawObject::MoveBossRing() {
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& alpha = workInt[kAlpha];
  if (frame == 0) {
    b.x = 400.0f;
    b.y = 300.0f;
    b.scaleX = b.scaleY = 3.0f;
  } else {
    // From 3 down to 1 takes about 40 frames; the floor then holds the size until the fade ends
    // the ring.
    b.scaleX = std::max(b.scaleX - 0.05f, 1.0f);
    b.scaleY = std::max(b.scaleY - 0.05f, 1.0f);
    if (kBossRingFade.Step(alpha, frame <= 120)) KillObject(this);
  }
  b.diffuse = Colour(alpha, kWhite);
  ++frame;
}

void CSystem2dDrawObject::MoveBossName() {
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& alpha = workInt[kAlpha];
  const int32_t title = workInt[kArg1];
  const bool small = kind == kBossNameSmall;
  if (frame == 0) {
    b.x = 400.0f;
    // Each title owns a pair of cells, the small line first: title 3 uses 6 and 7.
    b.patternCell = small ? 2 * title : 2 * title + 1;
    b.scaleX = b.scaleY = small ? 0.5f : 1.0f;
    b.y = small ? 268.0f : 320.0f;
  } else {
    const bool showing = frame <= (small ? 180 : 160);
    const bool faded = kBossNameFade.Step(alpha, showing);
    if (!showing) {
      // Out by stretching flat.
      b.scaleX += 0.05f;
      b.scaleY -= 0.05f;
      // The fade result counts only while leaving. The small name starts at height 0.5 and is flat
      // after about 10 frames, before its fade ends; the large one fades out in 16, before it is
      // flat.
      if (b.scaleY <= 0.0f || faded) KillObject(this);
    }
  }
  b.diffuse = Colour(alpha, kWhite);
  ++frame;
}

void CSystem2dDrawObject::MoveBossNameShadow() {
  zet::SpriteDrawBlock& b = spriteBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& alpha = workInt[kAlpha];
  const int32_t side = workInt[kArg1];
  const int32_t title = workInt[kArg2];
  if (frame == 0) {
    if (side == 0) {
      b.scaleX = b.scaleY = 1.5f;
      b.patternCell = 2 * title;
      b.x = 150.0f;
      b.y = 250.0f;
    } else {
      b.scaleX = b.scaleY = 2.0f;
      b.patternCell = 2 * title + 1;
      b.x = 650.0f;
      b.y = 350.0f;
    }
  } else {
    // A slow drift towards the centre. The shadow lives about 188 frames, so from 150 it gets only
    // to about 244 and never crosses 400.
    velocity2DX = b.x < 400.0f ? 0.5f : (b.x > 400.0f ? -0.5f : 0.0f);
    if (kBossNameShadowFade.Step(alpha, frame <= 180)) KillObject(this);
  }
  b.diffuse = Colour(alpha, kWhite);
  ++frame;
}

// The player has to exist by the first Move, or the two bars remove themselves. The titles, boss
// warning and replay pieces are not made here.
void CreatePlayScreenObjects() {
  Make(S::kLetterboxTop);
  Make(S::kLetterboxBottom);
  Make(S::kSideMaskLeft);
  Make(S::kSideMaskRight);
  Make(S::kFastForwardCaption);
}
