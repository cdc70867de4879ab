#pragma once
// Area 4's stage controller: an invisible object, made by the scene switch
// for scene 4, that runs the area's frame-counted script. It lays out the
// sky (BG004BgObject.h) and the scroll master (BG004BgObjMst.h), which
// carries every scrolling tile row and brings the boss; it drives the
// scenery's height and the scroll speed, tilts the whole backdrop by the
// stage view (game/areas/contract/StageView.h) through eased blends of two
// poses, brings the mid-boss (GEnemyMB04.h) and, once the boss has been
// beaten, hands over to area 5 (a full game) or ends a game started from
// the area select with the game-over caption.
//
// The script in phases (gStagePhase, ../Area4Script.h):
//   0     set-up, one frame;
//   1     the rise: the scenery climbs from -80 to -4 (sub-states 0-2);
//   2     over the sea: the scenery dips, then the view tilts while sea
//         bases pass, and the scenery sinks toward the city (sub-states 0-4);
//   3     the city, 1360 frames;
//   4     the scenery climbs back to -10;
//   5     300 frames, then the view stands level;
//   6     1800 frames;
//   7     the mid-boss, made 120 frames in; its controller ends the phase
//         by its signal (sub-state 0 -> 1), which takes two more frames;
//   8     one frame;
//   9     the map scrolls again from frame 120; 2400 frames;
//   10    the scroll master brakes to a stop over the shaft (its signal,
//         kScrollStopped, starts phase 11);
//   11    the boss fight: the scenery rises away; the boss's end
//         (kBossDown) has the master end its course, which it reports the
//         next frame (kSetPieceDone);
//   13    the master's report; 14 the clear, 300 frames later. Phase 12
//         never comes.
// It never consults the ship: without one the script runs on.
#include <cstdint>

#include "game/areas/area4/Area4Script.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/Spawning.h"

class CBG004_BgObjMst;

class CBGArea004 : public CStageController {
 public:
  // Work data of its own, beside the base's (its velocities are the base's
  // scroll slots: x, height and z in that order).
  static constexpr int kOffsetXSlot = 11;  // float
  static constexpr int kHeightSlot = 12;   // float

  // The phases that are waited on (kMidBossPhase ...).
  using enum area4::Phase;
  // Frames into a phase.
  static constexpr int32_t kMidBossFrame = 120;
  static constexpr int32_t kMapRestartFrame = 120;
  static constexpr int32_t kClearFrame = 300;

  CBGArea004();
  void AddOwnState(OwnStateWords& words) const override {
    CStageController::AddOwnState(words);
    words.Add(progress_);
  }

  // The scenery's x offset and height, which the scroll master and the
  // scenery add to their places every frame.
  float& OffsetX() { return workFloat[kOffsetXSlot]; }
  float OffsetX() const { return workFloat[kOffsetXSlot]; }
  float& Height() { return workFloat[kHeightSlot]; }
  float Height() const { return workFloat[kHeightSlot]; }
  // Linear progress (0 to 1) of the running view blend; the view's weight
  // is its eased value.
  float BlendProgress() const { return progress_; }

  // True while a fight holds the enemy map stopped: from the mid-boss's
  // coming until the map goes on after it, and from the boss's coming on.
  bool FightHoldsMap() const;

 protected:
  void Script() override;
  // The scroll master's stop (kScrollStopped) restarts the counter, moves
  // the sub-state on and, braking, starts the boss fight; in the fight the
  // boss's end (kBossDown) has the master end its course, and the master's
  // report of it (kSetPieceDone) is the boss beaten. The mid-boss's end
  // moves the sub-state on (the base's way).
  void OnSignal(StageSignal signal) override;

 private:
  void SetUp();
  void MoveRise();
  void MoveSea();
  void MoveCity();
  void MoveClimb();
  void MoveLevelOut();
  void MoveMidBoss();
  void MoveMapRestart();
  void MoveBraking();
  void MoveBossFight();
  void MoveClear();

  // One frame of the view blend: the progress by `step`, at most 1.
  void BlendStep(float step);
  // The next blend: pose A takes pose B's pitch and roll, pose B the new
  // ones (the yaws stay), and the blend starts again from A.
  void Rekey(float pitch, float roll);

  float progress_ = 0.0f;
  ObjectRef<CBG004_BgObjMst> master_;
};

// The scene switch's maker for scene 4.
void MakeArea4Stage(int32_t scene);
