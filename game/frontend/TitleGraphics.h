#pragma once
// The title screen's pictures: one sprite per object (logo, bands, menu
// rows, cursor bar, explanation line, page titles, key-configuration rows,
// veil) and the slowly turning 3D backdrop (star dome, nebula dome, planet,
// machine silhouette, ring). The title controller makes them with itself as
// parent, picks the look by kind, and then sets the row, variant and owning
// state in work ints 2, 3 and 4; each object goes with its controller.
#include <cstdint>

#include "game/frontend/MenuPage.h"
#include "game/objects/EnemyRender.h"

class CEnemyTitle2DGraphics : public CMenuSprite {
 public:
  enum Kind : int32_t {
    kMenuRow = 1,      // row = the main-menu item
    kExplanation = 2,  // the line that explains the item under the cursor
    kLogoZoom = 3,     // the logo zooming in; ends the controller's wait
    kLogo = 5,         // the logo, centred or moved aside while a menu shows
    kBand = 6,         // by variant (work int 3), see BandVariant
    kCursorBar = 8,    // row: 0 main menu, 1 key configuration
    kKeyLabel = 9,
    kKeyValue = 10,
    kWhiteSheet = 11,  // white behind the logo zoom
    kVeil = 12,        // the soft white band behind the menu
    kPageTitle = 13,   // by variant (work int 3), see PageTitle
  };
  enum BandVariant : int32_t { kTopRule = 0, kPageHeader = 1, kBottomRule = 2, kLowRule = 3 };
  // The cursor bar's row (work int 2): its cell and the menu it serves.
  enum CursorBarRow : int32_t { kMainMenuBar = 0, kKeyConfigBar = 1 };
  enum PageTitle : int32_t {
    kMainMenuTitle = 0,
    kKeyConfigTitle = 1,
    kStartTitle = 2,
    kAreaSelectTitle = 3,
    kTutorialTitle = 4,
    kAppendixTitle = 5,
  };
  // Own work ints beyond the menu sprite's: the explanation's cell last
  // frame, and an alpha. Own work floats: the logo's travel, the zoom scale.
  static constexpr int kCellSeen = 5, kAlpha = 30;
  static constexpr int kTravel = 0, kZoom = 2;

  CEnemyTitle2DGraphics(CEnemyGlobal* parent, int32_t kind);
  void Move() override;

  int32_t kind;

 private:
  void FirstFrame();
  void MoveMenuRow();
  void MoveExplanation();
  // The line for the controller's cursor; on the key-configuration page a
  // failed settings write shows its own.
  int32_t ExplanationCell() const;
  void MoveLogoZoom();
  void MoveLogo();
  void MoveBand();
  void MoveCursorBar();
  void MoveKeyRow();
  void MoveVeil();
  void MovePageTitle();
  // Slides in from the right to x while the controller is in its state,
  // then out for good.
  void ComeAndGoFromRight(float x);

  bool firstFrame_ = false;  // the frame it was made in: set up, no step yet
};

class CEnemyTitle3DGraphics : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kPivot = 0,  // turns the domes and the planet
    kStarDome = 1,
    kNebulaDome = 2,
    kPlanet = 3,
    kMachineSilhouette = 4,
    kRing = 5,
  };
  static constexpr int kState = 1;
  // The planet's place, kept from its constructor.
  static constexpr int kStartX = 11, kStartY = 12, kStartZ = 13;

  CEnemyTitle3DGraphics(CEnemyGlobal* parent, int32_t kind, float x, float y, float z);
  void Move() override;

  int32_t kind;

 private:
  void PlaceOnParent();
};
