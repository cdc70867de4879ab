#include "tests/game/objects/ObjectWorld.h"

namespace core_test {
namespace {

using CheckDeath = ObjectWorld;

struct Expect {
  std::vector<std::string> spawns;
  bool killed = true;
  int soundSlot = -1;  // the one slot requested, if any
};

std::vector<std::string> Repeat(std::vector<std::string> head, const std::string& line, int count) {
  head.insert(head.end(), static_cast<size_t>(count), line);
  return head;
}

TEST_F(CheckDeath, DestructionClassTable) {
  struct Case {
    int32_t destructionClass;
    float z;
    uint8_t returnShot;
    Expect expect;
  };
  const Case cases[] = {
      {0, 0, 0, {{}}},
      {1, 0, 0, {{"explosion 1"}}},
      {3, 0, 0, {{"explosion 3"}}},
      {4, 0, 0, {{}}},
      {5, 0, 0, {{"explosion 6"}}},
      {11, 0, 0, {{"explosion 11"}}},
      {21, 0, 0, {{"explosion 11"}}},
      {22, 0, 0, {{"explosion 12"}}},
      {12, -6.0f, 1, {{"explosion 12", "item"}}},
      {12, -5.9f, 0, {{"explosion 12", "item"}}},
      {12, -5.9f, 1, {{"explosion 12", "item", "bullet 0", "bullet 0"}}},
      {13, 0, 0, {Repeat({"explosion 13"}, "item", 8), true, 2}},
      {13, 0, 1, {Repeat(Repeat({"explosion 13"}, "item", 8), "bullet 1", 17), true, 2}},
      {14, 0, 0, {{"explosion 14"}, true, 2}},
      {15, 0, 0, {{"explosion 15"}, true, 1}},
      {16, 0, 0, {{"explosion 16"}, true, 4}},
      {17, 0, 0, {{"explosion 17"}, true, 4}},
      {23, 0, 1, {{"explosion 13"}, true, 2}},
      {24, 0, 1, {{}, false}},
      {25, 0, 0, {{"effect 23 2"}}},
      {26, 0, 0, {{"effect 23 3"}, true, 33}},
      {27, 0, 0, {{"effect 23 0"}}},
      {28, 0, 0, {{"effect 23 1"}}},
      {29, 0, 0, {{"effect 23 2"}}},
      {30, 0, 0, {{"effect 23 3"}}},
      {31, 0, 1, {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.destructionClass << " z " << c.z << " return shot "
                                    << int(c.returnShot));
    gGameState->returnShot = c.returnShot;
    auto* enemy = new Probe("enemy");
    enemy->destructionClass = c.destructionClass;
    enemy->modelBlock.z = c.z;
    enemy->life = 0;
    ObjectRef<Probe> ref(enemy);
    UpdateObjects();
    EXPECT_EQ(spawns.log, c.expect.spawns);
    EXPECT_EQ(static_cast<bool>(ref), !c.expect.killed);
    for (int slot = 0; slot < kSoundEffectSlots; ++slot) {
      EXPECT_EQ(gSoundEffectRequests[slot].playRequest, slot == c.expect.soundSlot ? 1 : 0) << slot;
    }
    if (!c.expect.killed) {
      UpdateObjects();  // lives on at life 0 and keeps running
      EXPECT_EQ(enemy->moves, 2);
    }
    DestroyAllObjects();
    spawns = RecordingSpawns{};
    for (SoundEffectRequest& r : gSoundEffectRequests) r.playRequest = 0;
  }
}

TEST_F(CheckDeath, LivingObjectSpawnsNothing) {
  auto* enemy = new Probe("enemy");
  enemy->destructionClass = 13;
  ObjectRef<Probe> ref(enemy);
  UpdateObjects();
  EXPECT_TRUE(spawns.log.empty());
  EXPECT_TRUE(ref);
}

TEST_F(CheckDeath, ReturnBulletsAimAtThePlayer) {
  gGameState->returnShot = 1;
  auto* player = new Probe("player", 1);
  player->modelBlock.x = 3.0f;
  player->modelBlock.z = -5.0f;
  gPlayer = player;
  auto* enemy = new Probe("enemy");
  enemy->destructionClass = 12;
  enemy->modelBlock.x = 3.0f;
  enemy->modelBlock.z = 4.0f;
  enemy->life = -5;
  UpdateObjects();
  ASSERT_EQ(spawns.bullets.size(), 2u);
  // Straight down the field; the game's own pi makes it a hair over 1.
  EXPECT_FLOAT_EQ(spawns.bullets[0].heading, static_cast<float>(3.14159265358979 / 3.1415392));
  EXPECT_EQ(spawns.bullets[0].speed, 0.125f);
  EXPECT_EQ(spawns.bullets[1].speed, 0.1875f);
  ASSERT_EQ(spawns.items.size(), 1u);
  EXPECT_EQ(spawns.items[0].z, 0.2f);
}

TEST_F(CheckDeath, ClassThirteenRingAndSeventeenBullets) {
  gGameState->returnShot = 1;
  auto* enemy = new Probe("enemy");
  enemy->destructionClass = 13;
  enemy->life = 0;
  UpdateObjects();
  ASSERT_EQ(spawns.items.size(), 8u);
  EXPECT_EQ(spawns.items[0].x, 0.0f);
  EXPECT_EQ(spawns.items[0].z, 0.2f);
  EXPECT_NEAR(spawns.items[2].x, 0.5f, 1e-6);  // a quarter turn: straight across
  EXPECT_NEAR(spawns.items[2].z, 0.0f, 1e-6);
  EXPECT_NEAR(spawns.items[4].z, -0.2f, 1e-6);
  ASSERT_EQ(spawns.bullets.size(), 17u);
  for (size_t i = 0; i < spawns.bullets.size(); ++i) {
    EXPECT_EQ(spawns.bullets[i].heading, 0.125f * static_cast<float>(i));
    EXPECT_EQ(spawns.bullets[i].speed, 0.125f);
  }
  // 0 and 2.0 half-turns: two bullets leave on one heading.
  EXPECT_EQ(spawns.bullets.front().heading + 2.0f, spawns.bullets.back().heading);
}

}  // namespace
}  // namespace core_test
