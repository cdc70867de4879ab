#pragma once
// Stand-ins for the opening, the title, the ending and the after-game flow
// until the front end builds them: each does the least the flow needs of it
// and hands over as the real one will. The real controllers replace their
// entries in the scene makers and these go.
#include <cstdint>

#include "game/screen/ButtonCheck.h"
#include "game/objects/EnemyRender.h"

// Scene 8: plays its music a while (or until Z), then the title.
class COpeningStandIn : public CEnemyRender2D {
 public:
  static constexpr int32_t kLength = 300;
  COpeningStandIn();
  void Move() override;
  void Draw() override;

  int32_t frames = 0;
  GButtonCheck buttons;
};

// Scene 9: the main menu without its pictures. The menu goes to the log once;
// up and down choose, Z (FIGHTER) starts. After 600 idle frames the opening
// runs again.
class CTitleStandIn : public CEnemyRender2D {
 public:
  enum Entry : int32_t {
    kFullGame = 0,
    kArea1 = 1,      // to 5
    kTutorial1 = 6,  // to 8
    kExit = 9,
    kEntryCount = 10,
  };
  static constexpr int32_t kIdleFrames = 600;

  CTitleStandIn();
  void Move() override;
  void Draw() override;

  int32_t cursor = kFullGame;
  int32_t idleFrames = 0;
  int32_t previousPad = 0;
  GButtonCheck buttons;

 private:
  void Choose();
};

// Scene 7: records the clear in the save data, then the after-game flow (the
// title during replay playback).
class CEndingStandIn : public CEnemyRender2D {
 public:
  static constexpr int32_t kLength = 300;
  CEndingStandIn();
  void Move() override;
  void Draw() override;

  int32_t frames = 0;
  GButtonCheck buttons;
};

// Scene 31: gives the credit a full game earns, then the title.
class CAfterGameStandIn : public CEnemyRender3D {
 public:
  static constexpr int32_t kLength = 120;
  CAfterGameStandIn();
  void Move() override;
  void Draw() override;

  int32_t frames = 0;
  GButtonCheck buttons;
};

// After a full game the saved credits go up by one, to at most 573; a stored
// value above 573 is damaged and starts again from 0.
void AddFullGameCredit();

const char* TitleEntryName(int32_t entry);

void MakeOpeningStandIn(int32_t scene);
void MakeTitleStandIn(int32_t scene);
void MakeEndingStandIn(int32_t scene);
void MakeAfterGameStandIn(int32_t scene);
