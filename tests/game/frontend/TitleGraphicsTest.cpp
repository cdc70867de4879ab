// The title's sprites and backdrop, driven by a stand-in controller whose
// state and cursor the tests set.
#include <cmath>
#include <vector>

#include "game/frontend/TitleGraphics.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test::title_graphics_test {
namespace {

using G = CEnemyTitle2DGraphics;
using B = CEnemyTitle3DGraphics;

class TitleGraphics : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    controller_ = new Probe("title");
    Show(0, 0);
  }
  void Show(int32_t state, int32_t cursor) {
    controller_->workInt[kMenuState] = state;
    controller_->workInt[kMenuCursor] = cursor;
  }
  G* Sprite(int32_t kind, int32_t row = 0, int32_t variant = 0, int32_t state = 0) {
    auto* sprite = new G(controller_, kind);
    sprite->workInt[CMenuSprite::kRow] = row;
    sprite->workInt[CMenuSprite::kVariant] = variant;
    sprite->workInt[CMenuSprite::kBelongsTo] = state;
    return sprite;
  }
  Probe* controller_ = nullptr;
};

TEST_F(TitleGraphics, TheLogoMovesAsideForTheMenuAndBack) {
  G* logo = Sprite(G::kLogo);
  Show(3, 0);
  Idle(5);
  EXPECT_EQ(logo->spriteBlock.x, 400.0f);
  EXPECT_EQ(logo->spriteBlock.scaleX, 1.0f);
  EXPECT_EQ(logo->spriteBlock.diffuse, 0xFFFFFFFFu);
  // Ten steps of a tenth each.
  Show(11, 0);
  Idle(12);
  EXPECT_NEAR(logo->spriteBlock.x, 170.0f, 0.01f);
  EXPECT_NEAR(logo->spriteBlock.y, 68.0f, 0.01f);
  EXPECT_NEAR(logo->spriteBlock.scaleX, 0.4f, 0.001f);
  EXPECT_EQ(logo->spriteBlock.diffuse >> 24, 96u);
  Show(3, 0);
  Idle(12);
  EXPECT_NEAR(logo->spriteBlock.x, 400.0f, 0.01f);
  EXPECT_EQ(logo->spriteBlock.diffuse >> 24, 255u);
}

TEST_F(TitleGraphics, MenuRowsSlideInLightByTheCursorAndLeaveWithTheirState) {
  Show(11, 2);
  std::vector<G*> rows;
  for (int32_t row = 0; row < 8; ++row) rows.push_back(Sprite(G::kMenuRow, row, 0, 11));
  G* bar = Sprite(G::kCursorBar, 0, 0, 11);
  Frame();
  EXPECT_LT(rows[0]->spriteBlock.x, 1280.0f);
  EXPECT_GT(rows[0]->spriteBlock.x, 1100.0f);
  Idle(80);
  for (int32_t row = 0; row < 8; ++row) {
    EXPECT_EQ(rows[row]->spriteBlock.x, 608.0f);
    EXPECT_EQ(rows[row]->spriteBlock.y, 160.0f + 40.0f * static_cast<float>(row));
    EXPECT_EQ(rows[row]->spriteBlock.patternCell, 2 * row);
    EXPECT_EQ(rows[row]->spriteBlock.diffuse, row == 2 ? 0xFFFFFFFFu : 0xFF808080u);
  }
  EXPECT_EQ(bar->spriteBlock.x, 464.0f);
  EXPECT_NEAR(bar->spriteBlock.y, 240.0f, 0.01f);
  // The bar glides by half the way per frame.
  Show(11, 4);
  Frame();
  EXPECT_NEAR(bar->spriteBlock.y, 280.0f, 0.01f);
  // Cancel: everything of state 11 leaves to the right and goes.
  Show(3, 4);
  Frame();
  EXPECT_EQ(rows[0]->velocity2DX, 3.0f);
  Idle(40);
  EXPECT_TRUE(All<G>().empty());
}

TEST_F(TitleGraphics, TheExplanationFollowsTheCursorAndGoesWithItsState) {
  Show(11, 0);
  G* line = Sprite(G::kExplanation, 0, 0, 11);
  Idle(100);
  EXPECT_NEAR(line->spriteBlock.x, 512.0f, 1.0f);
  EXPECT_EQ(line->spriteBlock.patternCell, 0);
  Show(11, 5);
  Frame();
  EXPECT_LT(line->spriteBlock.x, -1000.0f) << "it starts again from the left";
  EXPECT_EQ(line->spriteBlock.patternCell, 5);
  // The key configuration's lines lie ten cells on; the difficulty page
  // publishes its own cells through the cursor.
  Show(51, 3);
  line->workInt[CMenuSprite::kBelongsTo] = 51;
  Frame();
  EXPECT_EQ(line->spriteBlock.patternCell, 13);
  Show(52, 3);
  Frame();
  EXPECT_TRUE(All<G>().empty()) << "gone at once";
}

TEST_F(TitleGraphics, KeyConfigurationRowsShowTheMapping) {
  SetSetting(5, kKeyFighter);
  SetSetting(1, kKeySpecialSync);
  SetSetting(1, kKeyBladeMotionStop);
  Show(51, 3);
  G* buttonsLabel = Sprite(G::kKeyLabel, 1, 0, 51);
  G* exitLabel = Sprite(G::kKeyLabel, 7, 0, 51);
  G* fighter = Sprite(G::kKeyValue, 2, 0, 51);
  G* sync = Sprite(G::kKeyValue, 5, 0, 51);
  G* blade = Sprite(G::kKeyValue, 0, 0, 51);
  Idle(80);
  EXPECT_EQ(buttonsLabel->spriteBlock.x, 300.0f);
  EXPECT_EQ(buttonsLabel->spriteBlock.patternCell, 3);
  EXPECT_EQ(buttonsLabel->spriteBlock.diffuse, 0xFFFFFFFFu) << "lit with any button row";
  EXPECT_EQ(exitLabel->spriteBlock.diffuse, 0xFF808080u);
  EXPECT_EQ(fighter->spriteBlock.x, 608.0f);
  EXPECT_EQ(fighter->spriteBlock.patternCell, 21 + 2 * 5);
  EXPECT_EQ(sync->spriteBlock.patternCell, 41 + 2 * 1);
  EXPECT_EQ(blade->spriteBlock.patternCell, 41) << "stopping the blade motion shows OFF";
  SetSetting(0, kKeyBladeMotionStop);
  Frame();
  EXPECT_EQ(blade->spriteBlock.patternCell, 43);
}

// Each label lights while the cursor is on its row; the buttons' heading
// (row 1, never selected) also while it is on any of rows 1 to 6.
TEST_F(TitleGraphics, KeyConfigurationLabelsLightWithTheCursor) {
  std::vector<G*> labels;
  for (int32_t row = 0; row < 8; ++row) labels.push_back(Sprite(G::kKeyLabel, row, 0, 51));
  for (int32_t cursor = 0; cursor < 8; ++cursor) {
    Show(51, cursor);
    Frame();
    for (int32_t row = 0; row < 8; ++row) {
      const bool lit = row == cursor || (row == 1 && cursor >= 1 && cursor <= 6);
      EXPECT_EQ(labels[static_cast<size_t>(row)]->spriteBlock.diffuse, lit ? 0xFFFFFFFFu : 0xFF808080u)
          << "the label of row " << row << " with the cursor on row " << cursor << " should be "
          << (lit ? "lit" : "dark");
    }
  }
}

// The value of each row: the cells from 41 for the two switches (BLADE_MOTION_STOP
// shown the other way round), from 21 for the buttons, two cells a value.
TEST_F(TitleGraphics, KeyConfigurationValuesShowEachRowsSetting) {
  SetSetting(1, kKeyBladeMotionStop);
  SetSetting(3, kKeyFighter);
  SetSetting(4, kKeyArmer);
  SetSetting(5, kKeySpecialAttack);
  SetSetting(1, kKeySpecialSync);
  SetSetting(8, kKeyPause);
  struct Case {
    const char* what;
    int32_t row, cell;
  };
  const Case cases[] = {
      {"BLADE_MOTION_STOP 1: motion off", 0, 41},
      {"FIGHTER on button 3", 2, 21 + 2 * 3},
      {"ARMER on button 4", 3, 21 + 2 * 4},
      {"SP_ATK on button 5", 4, 21 + 2 * 5},
      {"SP_SYNC 1", 5, 41 + 2 * 1},
      {"PAUSE on button 8", 6, 21 + 2 * 8},
  };
  Show(51, 7);
  std::vector<G*> values;
  for (const Case& c : cases) values.push_back(Sprite(G::kKeyValue, c.row, 0, 51));
  Frame();
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(values[i]->spriteBlock.patternCell, cases[i].cell) << "row " << cases[i].row << ", " << cases[i].what;
}

// The explanation line shows the cursor's cell, ten cells on while the
// controller is on the key configuration (states 50 to 59); the pages publish
// their own cells through the cursor.
TEST_F(TitleGraphics, TheExplanationCellByTheControllersState) {
  struct Case {
    const char* what;
    int32_t state, cursor, cell;
  };
  const Case cases[] = {
      {"main menu", 11, 6, 6},          {"key configuration, first state", 50, 3, 13},
      {"key configuration", 51, 4, 14}, {"key configuration, last state", 59, 2, 12},
      {"difficulty page", 13, 22, 22},  {"area select", 21, 21, 21},
      {"tutorial page", 61, 27, 27},
  };
  for (const Case& c : cases) {
    DestroyAllObjects();
    controller_ = new Probe("title");
    Show(c.state, c.cursor);
    G* line = Sprite(G::kExplanation, 0, 0, c.state);
    Idle(2);
    EXPECT_EQ(line->spriteBlock.patternCell, c.cell)
        << c.what << ": controller state " << c.state << ", cursor " << c.cursor;
  }
}

TEST_F(TitleGraphics, TheVeilAndTheWhiteSheetFollowTheControllerState) {
  G* veil = Sprite(G::kVeil);
  Sprite(G::kWhiteSheet);
  Show(11, 0);
  Idle(20);
  EXPECT_EQ(veil->spriteBlock.diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(All<G>().size(), 1u) << "the white sheet goes once the state is 3 or more";
  Show(3, 0);
  Idle(2);
  EXPECT_EQ(veil->spriteBlock.diffuse >> 24, 255u - 32u);
}

TEST_F(TitleGraphics, TheNebulaDomeTurnsWithThePivotOneFrameBehind) {
  auto* pivot = new B(controller_, B::kPivot, 0.0f, 0.0f, 0.0f);
  Frame();
  std::vector<B*> parts = All<B>();
  ASSERT_EQ(parts.size(), 4u) << "pivot, star dome, nebula dome, planet";
  B* nebula = parts[2];
  ASSERT_EQ(nebula->kind, B::kNebulaDome);
  B* planet = parts[3];
  Idle(9);
  // The pivot's frame holds the turn before this frame's step; the dome
  // adds the pivot's yaw of the frame before on top of it.
  const auto turn = [](const B* b) { return std::atan2(-b->modelBlock.world.m[0][2], b->modelBlock.world.m[0][0]); };
  EXPECT_NEAR(pivot->modelBlock.yaw, 0.010f, 1e-6f);
  EXPECT_NEAR(turn(pivot), 0.009f, 1e-5f);
  EXPECT_NEAR(nebula->modelBlock.yaw, 0.010f, 1e-6f);
  EXPECT_NEAR(turn(nebula), 0.018f, 1e-5f);
  // The planet keeps its place in the turning frame.
  const float distance = std::hypot(planet->modelBlock.x, planet->modelBlock.y, planet->modelBlock.z);
  EXPECT_NEAR(distance, std::sqrt(2.0f) * 60.0f, 0.01f);
  KillObject(controller_);
  Idle(3);
  EXPECT_TRUE(All<B>().empty()) << "the backdrop goes with the title";
}

}  // namespace
}  // namespace core_test::title_graphics_test
