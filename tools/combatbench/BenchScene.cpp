#include "tools/combatbench/BenchScene.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/app/Application.h"
#include "engine/files/Log.h"
#include "engine/render/Render2DObject.h"
#include "engine/sound/Music.h"
#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/StartGame.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

constexpr int32_t kUpButton = PadButton(3);       // A
constexpr int32_t kDownButton = PadButton(4);     // S
constexpr int32_t kSpawnButton = PadButton(5);    // D
constexpr int32_t kClearButton = PadButton(6);    // Q
constexpr int32_t kRestartButton = PadButton(8);  // space
// The ship is lost and comes back as in the game, but the bench never ends.
constexpr int32_t kBenchShips = 99;
constexpr int kMenuRows = 5;
constexpr int kMenuTop = 474;

void DrawLine(const char* text, int x, int y) {
  if (zet::gApplication == nullptr || !zet::gApplication->debugText) return;
  zet::DrawDebugText(text, zet::gApplication->debugText.get(), x, y);
}

bool InScript(const BenchSpawn& row, int32_t frame) {
  const BenchOptions& options = GetBenchOptions();
  return options.script && row.scriptFrame == frame && row.area == options.area &&
         (options.only.empty() || row.name.find(options.only) != std::string::npos);
}

}  // namespace

// The area's sky dome round the camera, slowly turning, in place of the
// area's scenery: the bench draws over the whole screen, as every area
// does. (The recorded runs played on the bench name it in their digests.)
class CStandInBackdrop final : public CEnemyRender3D {
 public:
  explicit CStandInBackdrop(int32_t area) : CEnemyRender3D(1), scene_(gCurrentScene) {
    // Each area's sky dome, areas 1 to 5: an area without its row would
    // quietly get model 0, so the table must hold one for every area.
    constexpr int kModel[] = {105, 105, 106, 106, 106};
    static_assert(std::size(kModel) == static_cast<size_t>(kAreaCount), "one sky dome for every area");
    SetModel(this, kModel[area >= 1 && area <= kAreaCount ? area - 1 : 0]);
    modelBlock.scale = 40.0f;
    modelBlock.fog = 0;
  }
  void Move() override {
    if (gCurrentScene != scene_) {
      KillObject(this);
      return;
    }
    modelBlock.yaw += 0.0005f;
  }

 private:
  int32_t scene_;  // it leaves when another scene is current
};

BenchOptions& GetBenchOptions() {
  static BenchOptions options;
  return options;
}

CBenchCtrl::CBenchCtrl() {
  ResetStagePhase();
  // No enemies from the map and no music: the bench shows only its own.
  gEnemySpawnerOn = 0;
  for (zet::CzetMusic* track : zet::gMusic)
    if (track != nullptr) track->Stop();
  new CStandInBackdrop(GetBenchOptions().area);
  // The black fog preset, as an area sets its own at its start: the
  // renderer's own fog would wash every model out to white.
  new CEnemyFog(kFogBlack);
  // Nothing here pauses: the game's pause menu goes.
  for (CEnemyGlobal* o : gObjectListA)
    if (dynamic_cast<CPauseMenuCtrl*>(o) != nullptr) KillObject(o);
  previousPad = gPadBits;
  gGameState->ships = kBenchShips;
  zet::WriteLogF("COMBAT BENCH: %d rows; A/S choose, D spawns, Q clears, space restarts the script",
                 static_cast<int>(GetBenchSpawns().size()));
}

void CBenchCtrl::Move() {
  // Nothing here pauses.
  gPauseRequest = 0;
  const std::vector<BenchSpawn>& rows = GetBenchSpawns();
  const int32_t count = static_cast<int32_t>(rows.size());
  const int32_t fresh = gPadBits & ~previousPad;
  previousPad = gPadBits;
  if (count > 0) {
    if ((fresh & kDownButton) != 0) cursor = (cursor + 1) % count;
    if ((fresh & kUpButton) != 0) cursor = (cursor + count - 1) % count;
    if ((fresh & kSpawnButton) != 0) Spawn(rows[static_cast<size_t>(cursor)]);
  }
  if ((fresh & kClearButton) != 0) ClearSpawned();
  if ((fresh & kRestartButton) != 0) frame = 0;
  for (const BenchSpawn& row : rows)
    if (InScript(row, frame)) Spawn(row);
  ++frame;
}

void CBenchCtrl::Spawn(const BenchSpawn& row) {
  zet::WriteLogF("Bench\tSpawn;\t%s", row.name.c_str());
  std::erase_if(spawned, [](const ObjectRef<>& object) { return !object; });
  // New objects go to the ends of the lists.
  const size_t beforeA = gObjectListA.size(), beforeB = gObjectListB.size();
  row.spawn();
  for (auto [list, before] : {std::pair{&gObjectListA, beforeA}, std::pair{&gObjectListB, beforeB}}) {
    for (auto it = std::next(list->begin(), static_cast<std::ptrdiff_t>(before)); it != list->end(); ++it)
      spawned.emplace_back(*it);
  }
}

void CBenchCtrl::ClearSpawned() {
  for (const ObjectRef<>& object : spawned)
    if (CEnemyGlobal* o = object.Live()) KillObject(o);
  spawned.clear();
}

// The frame, the menu rows around the cursor and the keys, at the bottom
// left, clear of the turrets and the dummies.
void CBenchCtrl::Draw() {
  const std::vector<BenchSpawn>& rows = GetBenchSpawns();
  const int32_t count = static_cast<int32_t>(rows.size());
  char line[96];
  std::snprintf(line, sizeof line, "COMBAT BENCH  frame %d", frame);
  DrawLine(line, 10, kMenuTop - 24);
  const int32_t first = std::clamp(cursor - kMenuRows / 2, 0, std::max(0, count - kMenuRows));
  for (int32_t i = first; i < std::min(count, first + kMenuRows); ++i) {
    std::snprintf(line, sizeof line, "%s %s", i == cursor ? ">" : " ", rows[static_cast<size_t>(i)].name.c_str());
    DrawLine(line, 10, kMenuTop + 20 * (i - first));
  }
  DrawLine("A/S ROW  D SPAWN  Q CLEAR  SPACE SCRIPT", 10, 580);
}

void MakeBenchScene(int32_t) { new CBenchCtrl; }

namespace {

// Starts the game from the object pass, as the title does: the scene switch
// that made it ends by clearing the scene request.
class CBenchStarter : public CEnemyRender2D {
 public:
  void Move() override {
    constexpr int32_t kNormal = 1, kOriginal = 0, kAppendix = 1;
    KillAllObjects();
    StartGame(kNormal, kStartNewGame, GetBenchOptions().area, 0, GetBenchOptions().appendix ? kAppendix : kOriginal);
  }
};

}  // namespace

void StartBenchGame(int32_t) { new CBenchStarter; }

void InstallBench() {
  SceneMakers& makers = GetSceneMakers();
  makers.controller[kSceneOpening] = &StartBenchGame;
  if (const AreaDescriptor* area = FindArea(GetBenchOptions().area)) {
    makers.controller[area->Scene()] = &MakeBenchScene;
    makers.factory[area->Scene()] = nullptr;
  }
}
