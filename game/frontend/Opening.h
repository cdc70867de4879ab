#pragma once
// The opening (scene 8): a 3000-frame sequence of captions, the machine
// scene, the city scene and a closing picture, then a fade to white and the
// title. Shown at start-up and as the title's attract sequence; a decide
// button skips to the fade.
#include <cstdint>
#include <memory>

#include "game/objects/EnemyRender.h"
#include "game/screen/ButtonCheck.h"

class COpeningCtrl : public CEnemyRender3D {
 public:
  enum OpeningState : int32_t { kSetUp = 0, kTimeline = 1, kFadeToWhite = 998, kToTitle = 999 };
  static constexpr int32_t kTimelineEnd = 3000;
  static constexpr int32_t kFadeFrames = 60;

  COpeningCtrl();
  void Move() override;

  int32_t& State() { return workInt[1]; }
  int32_t& Frame() { return workInt[0]; }

  std::shared_ptr<GButtonCheck> buttons;

 private:
  void Timeline(int32_t frame);
};

class COpening2DGraphics : public CEnemyRender2D {
 public:
  enum Kind : int32_t { kCaptionLine = 1, kCaptionBlock = 2, kPicture = 3 };
  // Work ints: 0 frame counter, 1 state (0 set-up, 1 fading in, 2 held,
  // 3 fading out), 2 frames held, 3 the fast flag, 30 alpha.
  static constexpr int kFrame = 0, kState = 1, kHold = 2, kFast = 3, kAlpha = 30;

  COpening2DGraphics(CEnemyGlobal* parent, int32_t kind, int32_t cell, int32_t row, int32_t hold, uint8_t fast);
  void Move() override;

  int32_t kind;
};

class COpening3DGraphics : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kMachineScene = 0,  // the main machine; directs its scene
    kMachineBackdrop = 1,
    kCityScene = 2,  // draws nothing; directs its scene
    kCityBlock = 3,
    kBattleship = 4,
    kCraft = 5,
    kSkyDome = 6,
    kStarDome = 999,
  };

  COpening3DGraphics(CEnemyGlobal* parent, int32_t kind, float x, float y, float z);
  void Move() override;

  int32_t& Frame() { return workInt[0]; }

  int32_t kind;

 private:
  void MoveMachineScene();
  void MoveCityScene();
  void BuildCity();
};
