#pragma once
// The screen furniture of play: letterbox bars and side masks around the
// scripted camera sequences, the replay captions, the area title, the boss
// warning, the white flash and the fast-forward caption. One class; the kind
// given at construction picks the picture and the per-frame routine. The
// area title and the boss warning are small sequencers that make the kinds
// they show. All of them remove themselves or end with the scene.
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "game/screen/ButtonCheck.h"

class CSystem2dDrawObject : public CEnemyRender2D {
 public:
  enum Kind : int32_t {
    kLetterboxTop = 0,
    kLetterboxBottom = 1,
    kReplayMark = 3,
    kAreaTitle = 4,  // makes 5-8
    kAreaTitleTop = 5,
    kAreaTitleLeft = 6,
    kAreaTitleRight = 7,
    kAreaTitleBase = 8,
    kBossWarning = 9,  // makes 10-14
    kBossBand = 10,
    kBossRing = 11,
    kBossNameSmall = 12,
    kBossNameLarge = 13,
    kBossNameShadow = 14,
    kReplayCaption = 15,
    kFlash = 16,
    kFastForwardCaption = 17,
    kSideMaskLeft = 201,
    kSideMaskRight = 202,
  };

  // Work ints: 0 frame counter, 1 state, 2 and 3 the two arguments (a title
  // index, a side), 30 alpha.
  static constexpr int kFrame = 0, kState = 1, kArg1 = 2, kArg2 = 3, kAlpha = 30;

  // The replay captions draw over the bars, the score and every other piece
  // of furniture of play, and under the fade mask (0.00001 at depth 0).
  static constexpr float kReplayCaptionDepth = 0.00005f;

  CSystem2dDrawObject(int32_t kind, int32_t first, int32_t second);
  ~CSystem2dDrawObject() override;

  void Move() override;
  void MoveLetterbox();
  void MoveSideMask();
  void MoveAreaTitleLine();
  void MoveBossWarning();
  void MoveReplayCamera();

  int32_t Frame() const { return workInt[kFrame]; }
  int32_t State() const { return workInt[kState]; }
  int32_t Alpha() const { return workInt[kAlpha]; }

  int32_t kind;
  GButtonCheck buttons;  // kind 15 only

 private:
  void MoveReplayMark();
  void MoveAreaTitle();
  void MoveAreaTitleBase();
  void MoveBossBand();
  void MoveBossRing();
  void MoveBossName();
  void MoveBossNameShadow();
  void MoveFlash();
  void MoveFastForwardCaption();
};

// The furniture every game starts with: both letterbox bars, both side
// masks and the fast-forward caption, in that order.
void CreatePlayScreenObjects();
