#pragma once
// The final boss: a huge body that rises out of the dark behind the area
// boss's wreck, opens its shoulders and fights three battles, then burns,
// vanishes in a white flash and ends the game. Two kinds of this class:
//
//   0    the controller: made by the area boss's controller at its
//        hand-over, it makes the body, switches to the final track and,
//        60 frames after the body is gone, tells the stage (kBossDown),
//        which ends the game: the ending of a full game in normal play,
//        else the game-over caption
//   1    the body: the entrance (states 0 to 7), the battles (8 to 14);
//        it rewrites itself to 999 for the destruction (15 to 18), whose
//        start it tells the stage (kBossPhase)
//
// Everything else that hangs on it (the front, the shoulders with the body
// halves, hands and banners, the wings, the arms, the bits and the glows)
// is GSLastBossparts (GSLastBossparts.h), which reads the body's state,
// frame, opening and counters every frame and writes back only the three
// things the fight waits for: the front's break (state 4 -> 5) and the
// destroyed-parts counter of the body halves and the arm roots.
//
// The body's routines by what they do: the entrance in GSLastBoss.cpp, the
// battles in GSLastBossBattles.cpp, the destruction in
// GSLastBossDestruction.cpp.
#include <cstdint>

#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class GSLastBoss final : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kController = 0,
    kBody = 1,
    kDestruction = 999,  // the body rewrites itself into it at life 0
  };

  enum WorkInt : int {
    kFrame = 0,         // per state; the parts read the body's
    kState = 1,         // controller 0 to 2; body 0 to 18
    kSubState = 3,      // the turn-around's three steps
    kOpening = 10,      // 0, 1 while the shoulders open, 2 once open; hands and banners wait for 2
    kCycles = 10,       // the final battle: whole 1792-frame cycles (the same int, reused)
    kDestroyed = 11,    // body halves, then arm roots, add one each when destroyed
    kRelayed = 12,      // the first battle: a quarter of this frame's damage, for the body halves
    kEffectCount = 31,  // the final battle: frames since the charge began
  };

  enum WorkFloat : int {
    kPattern1 = 3,  // the attack patterns' angle and speed steps
    kPattern2 = 4,
    kPattern3 = 5,
    kPattern4 = 6,
    kOpenValue = 10,  // 0 to 1 as the shoulders open; the turn-around's dive
    kTurn = 11,       // the turn-around: its turn, its start height and depth
    kStartY = 12,
    kStartZ = 13,
  };

  enum ControllerState : int32_t { kCallIn = 0, kWaiting = 1, kChoosing = 2 };

  enum BodyState : int32_t {
    kSetUp = 0,
    kApproach = 1,
    kRollUp = 2,
    kSettled = 3,
    kFrontFight = 4,  // the front's attacks; its break moves the body on
    kFrontBroken = 5,
    kOpen = 6,
    kExposed = 7,
    kFirstBattle = 8,  // the body halves
    kRecentre = 9,
    kArmsUp = 10,
    kArmBattle = 11,  // the arm roots
    kTurnAround = 12,
    kFinalStart = 13,
    kFinalBattle = 14,
    kFallStart = 15,  // kind 999 from here
    kFalling = 16,
    kVanish = 17,
    kFinale = 18,
  };

  // Figures others key on.
  static constexpr float kBodyScale = 3.5f;
  static constexpr int32_t kBodyLife = 24000;
  static constexpr int32_t kAlertFrame = 180;
  static constexpr int32_t kWhirlpoolFrame = 1080;
  static constexpr int32_t kPartsFrame = 1140;
  static constexpr int32_t kArmHubFrame = 1200;
  static constexpr float kApproachEnd = -4.0f;
  static constexpr int32_t kFrontCycle = 1600;
  static constexpr int32_t kOpenFrames = 180;
  static constexpr int32_t kFirstCycle = 1536;
  static constexpr int32_t kHalvesToDestroy = 2;
  static constexpr int32_t kRecentreFrames = 120;
  static constexpr int32_t kArmCycle = 1360;
  static constexpr int32_t kRootsToDestroy = 8;
  static constexpr int32_t kTurnWait = 180;
  static constexpr int32_t kFinalCycle = 1792;
  static constexpr int32_t kGiveUpCycles = 5;
  static constexpr int32_t kFallFrames = 240;
  static constexpr int32_t kFinaleFrames = 600;
  static constexpr int32_t kChoiceFrames = 60;

  // The link: for the body, its controller; for the controller, the stage
  // (or none).
  GSLastBoss(CEnemyGlobal* link, int32_t kind);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;
  // The body's controller: the destruction moves it on through it.
  ObjectRef<> controller;
  // The stage it tells, the controller's (the body takes it from its
  // controller).
  ObjectRef<CStageController> stage;

 private:
  // GSLastBoss.cpp
  void MoveController();
  void MoveBody();
  void Approach();
  void RollUp();
  void FrontFight(plat::Vector3 player);
  void Open();

  // GSLastBossBattles.cpp
  void FirstBattle(plat::Vector3 player);
  void Recentre();
  void ArmBattle(plat::Vector3 player);
  void TurnAround();
  void FinalStart();
  void FinalBattle(plat::Vector3 player);
  void FinalBattleFire(int32_t f);

  // GSLastBossDestruction.cpp
  void MoveDestruction();
};

// The final boss, as the area boss's controller calls it in: its
// controller, for the stage (or none).
CEnemyGlobal* MakeGSLastBoss(CStageController* stage);
