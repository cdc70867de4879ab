#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/game/scenes/SceneWorld.h"

namespace core_test {
namespace {

class EnemySpawner : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    gCurrentScene = 1;
    gEnemySpawnerOn = 1;
    gMapScrollEnabled = 1;
  }

  // Runs frames and notes on which the factory was called.
  struct Seen {
    int frame;
    SpawnCall call;
    bool operator==(const Seen&) const = default;
    friend void PrintTo(const Seen& s, std::ostream* os) {
      *os << "frame " << s.frame << ": " << s.call.id << " in column " << s.call.column;
    }
  };
  std::vector<Seen> Run(int frames, const std::function<void(int)>& before = {}) {
    std::vector<Seen> seen;
    for (int frame = 1; frame <= frames; ++frame) {
      if (before) before(frame);
      const size_t had = Spawns().size();
      UpdateEnemySpawner();
      for (size_t i = had; i < Spawns().size(); ++i) seen.push_back({frame, Spawns()[i]});
    }
    return seen;
  }
};

TEST_F(EnemySpawner, RowsFromTheLastOneEvery16FramesAfterThe17th) {
  gEnemyMap[1023][31] = 1023;
  gEnemyMap[1023][32] = 9;    // never spawned
  gEnemyMap[1023][0] = 1024;  // not an id
  gEnemyMap[1023][1] = -3;    // passed on
  gEnemyMap[1022][0] = 2;
  gEnemyMap[1021][5] = 3;
  const std::vector<Seen> expected = {{17, {-3, 1}}, {17, {1023, 31}}, {33, {2, 0}}, {49, {3, 5}}};
  EXPECT_EQ(Run(64), expected);
  EXPECT_EQ(gEnemyMapRow, 1021);
  EXPECT_EQ(RecordingFactory::live, 0) << "one factory per cell, deleted after the call";
}

TEST_F(EnemySpawner, HeldFramesDelayEveryLaterRow) {
  struct Case {
    const char* what;
    std::function<void(bool)> hold;  // true: held this frame
  };
  const Case cases[] = {
      {"pause menu", [](bool on) { gPause = on ? 1 : 0; }},
      {"continue screen", [](bool on) { gPause = on ? 2 : 0; }},
      {"hit-stop", [](bool on) { gHitStop = on ? 3 : 0; }},
      {"map scrolling off", [](bool on) { gMapScrollEnabled = on ? 0 : 1; }},
      {"spawner off", [](bool on) { gEnemySpawnerOn = on ? 0 : 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEnemyMap();
    gEnemySpawnerOn = 1;
    Spawns().clear();
    gEnemyMap[1023][4] = 1;
    gEnemyMap[1022][6] = 2;
    // 100 held frames from frame 5 on.
    const std::vector<Seen> seen = Run(140, [&](int frame) { c.hold(frame >= 5 && frame < 105); });
    const std::vector<Seen> expected = {{117, {1, 4}}, {133, {2, 6}}};
    EXPECT_EQ(seen, expected);
  }
}

// A hit-stop holds the spawner while it is above 0, to its last frame (the
// one it is 1 in, which the object pass counts down to 0): set to n before a
// frame, it holds that frame and the n - 1 after, and the rows come n frames
// later. The frames run as the game's do: the spawner, then the object pass.
TEST_F(EnemySpawner, AHitStopHoldsItToItsLastFrame) {
  struct Case {
    int32_t hitStop;
    int setBefore;             // the frame
    std::vector<Seen> expected;  // rows 1023 and 1022, at 17 and 33 unheld
  };
  const Case cases[] = {
      {1, 5, {{18, {1, 4}}, {34, {2, 6}}}},
      {2, 5, {{19, {1, 4}}, {35, {2, 6}}}},
      {12, 5, {{29, {1, 4}}, {45, {2, 6}}}},
      // Its last frame is the frame row 1023 is due on.
      {2, 16, {{19, {1, 4}}, {35, {2, 6}}}},
      {1, 17, {{18, {1, 4}}, {34, {2, 6}}}},
      // Set the frame after a row: only the next one waits.
      {3, 18, {{17, {1, 4}}, {36, {2, 6}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a hit-stop of " << c.hitStop << " set before frame " << c.setBefore);
    ResetEnemyMap();
    gEnemySpawnerOn = 1;
    gHitStop = 0;
    Spawns().clear();
    gEnemyMap[1023][4] = 1;
    gEnemyMap[1022][6] = 2;
    std::vector<int> held;  // the frames the hit-stop was above 0 in the spawner's turn
    std::vector<Seen> seen;
    for (int frame = 1; frame <= 50; ++frame) {
      if (frame == c.setBefore) gHitStop = c.hitStop;
      if (gHitStop > 0) held.push_back(frame);
      const size_t had = Spawns().size();
      UpdateEnemySpawner();
      UpdateObjects();
      for (size_t i = had; i < Spawns().size(); ++i) seen.push_back({frame, Spawns()[i]});
    }
    std::vector<int> wantHeld;
    for (int frame = c.setBefore; frame < c.setBefore + c.hitStop; ++frame) wantHeld.push_back(frame);
    ASSERT_EQ(held, wantHeld) << "the frames the object pass left the hit-stop running";
    EXPECT_EQ(seen, c.expected) << "the frames rows reach the factory";
  }
}

TEST_F(EnemySpawner, RowZeroRepeatsOnceReached) {
  gEnemyMap[0][7] = 4;
  gEnemyMapRow = 1;
  const std::vector<Seen> expected = {{17, {4, 7}}, {33, {4, 7}}, {49, {4, 7}}};
  EXPECT_EQ(Run(50), expected);
  EXPECT_EQ(gEnemyMapRow, 0);
}

TEST_F(EnemySpawner, EmptyMapCallsNoFactory) {
  EXPECT_TRUE(Run(300).empty());
  EXPECT_EQ(RecordingFactory::live, 0);
}

TEST_F(EnemySpawner, MapFileReadsOverTheGridAndLogs) {
  std::filesystem::create_directories(folder_.program() + "map");
  // A whole file: header, then cells with the last one negative.
  std::vector<uint8_t> whole(131076, 0);
  whole[0] = 0x34;  // header words are not used
  whole[4 + 2 * (64 * 1023 + 63)] = 0x00;
  whole[4 + 2 * (64 * 1023 + 63) + 1] = 0x80;  // -32768
  whole[4 + 2 * (64 * 2 + 1)] = 0x01;
  whole[4 + 2 * (64 * 2 + 1) + 1] = 0x02;  // 0x0201
  testing_support::WriteBytes(folder_.program() + "map/whole.dat", whole);
  // Cut in the middle of cell (0, 1): the low byte is still read.
  testing_support::WriteBytes(folder_.program() + "map/cut.dat", {0, 0, 0, 0, 9, 0, 0x11});

  ASSERT_EQ(LoadEnemyMap("map\\whole.dat"), 1);
  EXPECT_EQ(GetEnemyMapCell(1023, 63), -32768);
  EXPECT_EQ(GetEnemyMapCell(2, 1), 0x0201);
  for (auto [row, column] : {std::pair{-1, 0}, {1024, 0}, {0, -1}, {0, 64}}) {
    EXPECT_EQ(GetEnemyMapCell(row, column), 0) << row << " " << column;
  }

  gEnemyMap[0][1] = 0x2200;
  ASSERT_EQ(LoadEnemyMap("map\\cut.dat"), 1);
  EXPECT_EQ(GetEnemyMapCell(0, 0), 9);
  EXPECT_EQ(GetEnemyMapCell(0, 1), 0x2211);
  EXPECT_EQ(GetEnemyMapCell(1023, 63), -32768) << "what the file does not reach stays";

  EXPECT_EQ(LoadEnemyMap("map\\missing.dat"), 0);
  const std::string log = testing_support::ReadText(folder_.program() + "zetlog.txt");
  EXPECT_NE(log.find("Load Mapdata\tSuccessful;\tFILENAME: map\\whole.dat\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Load Mapdata\tFailed;\t\tFILENAME: map\\missing.dat\n"), std::string::npos) << log;

  ResetEnemyMap();
  EXPECT_EQ(GetEnemyMapCell(1023, 63), 0);
  EXPECT_EQ(gEnemyMapRow, 1024);
  EXPECT_EQ(gEnemyMapScroll, 0);
  EXPECT_EQ(gEnemySpawnerOn, 0);
}

}  // namespace
}  // namespace core_test
