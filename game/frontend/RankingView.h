#pragma once
// The ranking view: the top ten of one ranking (a category, that is the
// rules type and difficulty, and a start area, for the return-shot setting
// the game state holds), typed out four characters a frame as glyphs, each
// with a flash. From the title the player pages through the categories
// (left, right) and the start areas (up, down); after a game it shows the
// game's own ranking and closes by itself after ten seconds. Either way
// button 0 or 8 closes it; it fades for 30 frames and then reports to its
// opener by raising the opener's state by one.
#include <cstdint>

#include "game/frontend/MenuPage.h"
#include "game/objects/EnemyRender.h"

// The view shown when one last closed; the title's view opens on it.
extern int32_t gRankingViewCategory;  // 1 (ORIGINAL / NORMAL) at start
extern int32_t gRankingViewArea;      // 0 (the whole game) at start

class CRankingCtrl : public CMenuPageCtrl {
 public:
  enum ViewState : int32_t {
    kStart = 0,
    kBuild = 1,
    kBrowse = 2,
    kClose = 3,
    kFading = 4,
  };
  static constexpr int32_t kCategories = 6;  // difficulty + 3 x type
  static constexpr int32_t kAreas = 6;       // 0 the whole game, 1-5
  // After a game the view closes once this count has run below zero.
  static constexpr int32_t kAfterGameFrames = 600;
  static constexpr int32_t kFadeFrames = 30;
  static constexpr int32_t kTypedPerFrame = 4;
  static constexpr int kPageRows = 32, kPageColumns = 64;

  // With showLastViewed the view opens on the one last shown instead of the
  // category and area given; only then can the player page through.
  CRankingCtrl(CEnemyGlobal* opener, int32_t category, int32_t startArea, bool showLastViewed, bool afterGame);
  void Move() override;

  int32_t category;
  int32_t startArea;
  uint8_t showLastViewed;
  uint8_t afterGame;
  int32_t countdown = kAfterGameFrames;
  int32_t typingPosition = 0;
  int32_t repeatCounter = 1;
  int32_t previousPad = 0;
  // The page: rows of text, each with its glyph scale.
  char page[kPageRows][kPageColumns + 1] = {};
  float rowScaleX[kPageRows] = {};
  float rowScaleY[kPageRows] = {};
  int32_t colour[kPageRows][kPageColumns] = {};  // attribute per character; 0 white

 private:
  void BuildPage();
  void Browse(bool closeRequest, int32_t direction);
  void TypeOut();
};

// One character of the ranking page, or the flash that comes with it.
class CRanking2DGraphics : public CEnemyRender2D {
 public:
  enum Mode : int32_t { kLetter = 1, kFlash = 3 };
  static constexpr int kState = 1, kMode = 3, kAlpha = 30;  // work ints
  static constexpr int kScaleX = 11, kScaleY = 12;          // work floats, 1.0 at construction

  CRanking2DGraphics(CEnemyGlobal* view, float x, float y, char character, int32_t colourAttribute);
  void Move() override;

  int32_t colourAttribute;
};
