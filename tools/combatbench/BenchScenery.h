#pragma once
// A stand-in background piece for the background billboards to hang on:
// a slowly swaying model that nothing can hit, puffing a glowing cloud
// every few frames, as the areas' burning wrecks and chimneys will.
#include "tools/combatbench/BenchDummies.h"

class CBenchScenery : public CBenchDummy {
 public:
  explicit CBenchScenery(plat::Vector3 position);
  void Move() override;
};
