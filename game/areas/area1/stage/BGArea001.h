#pragma once
// Area 1's stage controller: an invisible object, made by the scene switch
// for scene 1, that runs the area's frame-counted script. It lays out the
// scenery (BG001BgObject.h) and starts the background fleet
// (FleetObject.h), sets the scroll velocity by which both drift, turns the
// whole backdrop by the stage view (game/areas/contract/StageView.h), asks for
// one camera framing, cues the boss and, once the boss has been beaten,
// hands over to area 2 (a full game) or ends a game started from the area
// select with the game-over caption.
//
// The script in phases (gStagePhase) and sub-states:
//   0     set-up, one frame;
//   1     the launch of the ship: waits (sub-state 0) until the carrier's
//         group leader signals the launch done, then drifts 120 counts on;
//   2     the turn towards the battle: three eased blends, two waves of
//         allied ships blown up;
//   3     the long swing (sub-states 10-21) and the rock field;
//   4     the approach to the boss (sub-state 30), 2800 frames;
//   5     the boss fight and the clear (31-37): the boss's controller
//         signals the stage four times, from 31 to 35.
// It never consults the ship: without one the script runs on.
#include <cstdint>

#include "game/areas/common/StageController.h"
#include "game/areas/contract/StageView.h"

// Work data of its own, beside the base's.
inline constexpr int kStageSway = 2;  // int: phase 5's oscillator

// The eight eased blends of the script, named by phase and sub-state.
namespace area1 {
inline constexpr EasedBlend kBlend2_1{true, 0.00005f, 0.51f, true, 0.999f};
inline constexpr EasedBlend kBlend2_2{false, 0.00005f, 0.49f, true, 0.001f};
inline constexpr EasedBlend kBlend2_4{true, 0.000025f, 0.5f, false, 0.999f};
inline constexpr EasedBlend kBlend3_13{true, 0.000025f, 0.5025f, true, 1.0f};
inline constexpr EasedBlend kBlend3_15{false, 0.000025f, 0.4975f, false, 0.0f};
inline constexpr EasedBlend kBlend3_17{true, 0.000025f, 0.4975f, true, 0.9999f};
inline constexpr EasedBlend kBlend3_18{false, 0.00025f, 0.49f, false, 0.001f};
inline constexpr EasedBlend kBlend3_20{true, 0.0001f, 0.51f, true, 0.9999f};
}  // namespace area1

class CBGArea001 : public CStageController {
 public:
  CBGArea001();

 protected:
  void Script() override;

 private:
  void MakeStreak(float x, float y);
  void SetUp();
  void MoveLaunch();
  void MoveTurn();
  void MoveSwing();
  void MoveApproach();
  void MoveBossFight();
  void EndArea();
};

// The scene switch's maker for scene 1.
void MakeArea1Stage(int32_t scene);
