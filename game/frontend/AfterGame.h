#pragma once
// Scene 31, after every game played in normal mode: the saved credit a full
// game earns, the name entry with the ranking, the ranking view of the game's
// table, and a fade to the opening (after a full game) or to the title
// (after a game of one area, which comes back to the area select).
#include <cstdint>

#include "game/objects/EnemyRender.h"

class CAfterGameOverCtrl : public CEnemyRender3D {
 public:
  enum FlowState : int32_t {
    kCreditReward = 0,
    kOpenNameEntry = 1,
    kNameEntryOpen = 2,  // the name entry reports
    kAfterNameEntry = 3,
    kOfferReplay = 10,
    kReplayMenuOpen = 11,  // the replay menu reports
    kAfterReplayMenu = 12,
    kBeforeRanking = 13,
    kOpenRanking = 20,
    kRankingOpen = 21,  // the ranking view reports
    kFadeOut = 22,
    kFading = 23,
  };
  // Work int the name entry writes the place into (0-9); 99 while unranked.
  static constexpr int kPlace = 4;
  static constexpr int32_t kUnranked = 99;
  // Frames between the steps, and of the last fade.
  static constexpr int32_t kPauseFrames = 31;
  static constexpr int32_t kFadeFrames = 30;

  CAfterGameOverCtrl();
  void Move() override;

  int32_t& State() { return workInt[1]; }
  int32_t& Frame() { return workInt[0]; }

 private:
  // Counts a pause between steps; true on its last frame.
  bool Paused();
};

void MakeAfterGame(int32_t scene);
