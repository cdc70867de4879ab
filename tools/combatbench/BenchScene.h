#pragma once
// The combat bench's scene: in area 1's place (its resources, its music
// slots), or area 2's to 5's with --area=2 to 5, but without its map, its
// script or its enemies. The ship flies as
// in the game (arrows, Z, X, C), with lives that never run out. The
// controller spawns the bench's rows on a timed script and from a menu on
// the keys the ship leaves alone:
//   A / S      choose the row above / below
//   D          spawn it
//   Q          remove everything the bench spawned
//   space      run the script again from its start
// Every spawn goes to the log ("Bench\tSpawn;\t<name>").
#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectRef.h"
#include "tools/combatbench/BenchSpawns.h"

struct BenchOptions {
  bool script = true;
  int32_t area = 1;       // the number of the area whose place (resources, sky) the bench takes
  std::string only;       // when set, the script spawns only rows whose name holds it
  bool appendix = false;  // the game runs under APPENDIX rules
};
BenchOptions& GetBenchOptions();

class CBenchCtrl : public CEnemyRender2D {
 public:
  CBenchCtrl();
  void Move() override;
  void Draw() override;

  void Spawn(const BenchSpawn& row);
  void ClearSpawned();

  int32_t frame = 0;  // of the script
  int32_t cursor = 0;
  int32_t previousPad = 0;
  std::vector<ObjectRef<>> spawned;
};

// The scene maker of the bench's scene.
void MakeBenchScene(int32_t scene);
// In the opening's place: starts a game of the bench's area as the title does.
void StartBenchGame(int32_t scene);
// Puts both into the scene makers, and takes the enemy factory of the
// bench's area out.
void InstallBench();
