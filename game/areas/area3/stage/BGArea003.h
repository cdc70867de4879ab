#pragma once
// Area 3's stage controller: an invisible object, made by the scene switch
// for scene 3, that runs the area's frame-counted script. The area falls
// from the stratosphere through layers of sky and a cloud sea down to the
// sea: the controller lays out the scenery (BG003BgObject.h) below itself
// and turns all of it by the stage view (game/areas/contract/StageView.h),
// rolling it left, right and level, tumbling it while the map's mid-boss
// fights, righting it over the sea, rolling it once right round and
// swinging and turning it about its yaw round the boss fight.
//
// The script in phases (gStagePhase, ../Area3Script.h) and sub-states;
// other objects move it on by their signals where the phase table says:
//   0     set-up, one frame: the stratosphere, the earth, fog, sun, the
//         area's camera script and caption;
//   1     the sky layers (frame 60) and the cloud sea (frame 572);
//   2     three slow rolls; at frame 2101 the platform holder comes;
//   3     waits: the map's mid-boss (GEnemyMB03) ends it as its wings'
//         phase ends (kMidBossPhase);
//   4     the tumble: every angle of both poses turns on, until the
//         mid-boss is done (kMidBossDone). A map that brings its mid-boss
//         before the rolls are over has its words held, not lost: phase 3
//         still comes and waits while the cloud sea sinks away (as a fight
//         there would), then takes them, a phase for each;
//   5     the sea (sub-states 0-9): the map scrolls again, the view rights
//         itself, the platform holder rises and settles (kSetPieceDone ends
//         sub-state 1), the full roll in two ramps, the stage's mid-boss
//         (GEnemyMB03_02) at frame 1000 of sub-state 8, which holds its
//         counter at 1002 until the mid-boss is done (kMidBossDone), the yaw
//         eased to its first key, the boss (GSBoss03) at frame 100 of
//         sub-state 9;
//   6-7   the yaw keys, then the pendulum between them: the platform holder
//         ends each (kSetPieceDone);
//   8     the pendulum comes to rest and the whole scenery turns once about
//         its yaw;
//   9     waits: the boss's flying unit ends it as it takes off (kBossPhase);
//   10    waits for the boss's end (kBossDown: one sub-state on);
//   11    the clear, 300 frames later.
// It never consults the ship: without one the script runs on.
#include <cstdint>

#include "game/areas/area3/Area3Script.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/Spawning.h"

class CBGArea003 : public CStageController {
 public:
  // Work data of its own, beside the base's: set to 1 once the stage's
  // mid-boss is done (kMidBossDone), cleared where the script starts to
  // wait for it.
  static constexpr int kMidBossDoneSlot = 10;  // int
  // The map's mid-boss's words heard before the stage waits for them: its
  // wings beaten and its end, 1 while held (one of each at most).
  static constexpr int kHeldWingsSlot = 11;  // int
  static constexpr int kHeldEndSlot = 12;    // int

  // The phases (kPhaseMapMidBoss ...) and the sub-states others key on.
  using enum area3::Phase;
  static constexpr int32_t kSeaPlatformRises = 1;
  static constexpr int32_t kSeaMidBoss = 8;
  static constexpr int32_t kSeaBossEntry = 9;

  // Frames of the script.
  static constexpr int32_t kSkyFrame = 60;
  static constexpr int32_t kCloudFrame = 572;
  static constexpr int32_t kRollsLength = 2100;
  static constexpr int32_t kMidBossFrame = 1000;
  static constexpr int32_t kMidBossHold = 1002;
  static constexpr int32_t kYawKeyFrame = 1060;
  static constexpr int32_t kBossFrame = 100;
  static constexpr int32_t kClearFrame = 300;

  CBGArea003();
  void AddOwnState(OwnStateWords& words) const override {
    CStageController::AddOwnState(words);
    words.Add(ease_);
  }

  int32_t MidBossDone() const { return workInt[kMidBossDoneSlot]; }
  float EaseParameter() const { return ease_; }

 protected:
  void Script() override;
  // Each signal moves the script on in the phase that waits for it
  // (Area3Script.h) and does nothing in another: the platform holder's
  // settling also starts the sea's counter afresh, and the stage's
  // mid-boss sets the "mid-boss done" field. The map's mid-boss's words
  // that come before phase 3 are held for it. The boss's end moves the
  // sub-state on (the base's way) whenever it comes.
  void OnSignal(StageSignal signal) override;

 private:
  void SetUp();
  void MoveSkies();
  void MoveRolls();
  void Tumble();
  // Phases 3 and 4 for a map mid-boss that spoke before phase 3.
  void TakeHeldWings();
  void TakeHeldEnd();
  bool Holds() const { return workInt[kHeldWingsSlot] != 0 || workInt[kHeldEndSlot] != 0; }
  void MoveSea();
  void MoveSeaMidBoss();
  void MoveSeaBossEntry();
  void MovePendulum();
  void MoveTurn();
  void MoveBossEnd();
  void MoveClear();
  // A piece of scenery below the controller.
  void Piece(int32_t kind, float x, float y, float z);

  float ease_ = 0.0f;  // 0 to 1: the eased yaw before the boss comes
};

// The scene switch's maker for scene 3.
void MakeArea3Stage(int32_t scene);
