// The renderer's effect budget only changes what a frame shows: a giant
// blast drawn through the budget's path, with the budget fading and
// halving its effects, plays exactly as one drawn without it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawSink.h"
#include "engine/render/EffectBudget.h"
#include "engine/render/RenderBillboard.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/Random.h"
#include "tests/harness/GameHarness.h"

namespace effect_budget_run_test {

namespace {

// Hands every effect to the engine's request builder (which writes the
// world matrix back into the block, as in the game) and lets an active
// budget judge each frame's effects as if all were large; everything else
// goes to the harness's sink.
class BudgetSink : public zet::DrawSink {
 public:
  explicit BudgetSink(zet::DrawSink& harness) : harness_(harness) { budget_.SetActive(true); }

  int DrawSprite(zet::SpriteDrawBlock& b, zet::CzetRender2DObject* s) override { return harness_.DrawSprite(b, s); }
  int DrawModel(zet::ModelDrawBlock& b, zet::CzetRender3DObject* s) override { return harness_.DrawModel(b, s); }
  int DrawModelWithMatrix(zet::ModelDrawBlock& b, zet::CzetRender3DObject* s) override {
    return harness_.DrawModelWithMatrix(b, s);
  }
  int DrawBillboard(zet::BillboardForm f, zet::BillboardDrawBlock& b) override { return harness_.DrawBillboard(f, b); }
  int DrawEffect(zet::BillboardForm form, zet::BillboardDrawBlock& b, zet::EffectLook look, int32_t age) override {
    zet::BillboardRequest request;
    // Judged even where the harness's stand-in pattern lacks the cell.
    candidates_.push_back({look, age, 1.0f});
    return zet::BuildBillboardRequest(form, b, request);
  }
  zet::CzetRender3DObject* ModelSlot(int slot) override { return harness_.ModelSlot(slot); }
  zet::CzetRender2DObject* SpriteSlot(int slot) override { return harness_.SpriteSlot(slot); }
  zet::CzetTexture* PatternSlot(int slot) override { return harness_.PatternSlot(slot); }

  void EndFrame() {
    verdicts_.resize(candidates_.size());
    budget_.Judge(candidates_, verdicts_);
    for (size_t i = 0; i < verdicts_.size(); ++i) {
      const zet::EffectVerdict& v = verdicts_[i];
      if (v.fade < 1.0f) ++faded;
      if (v.fade < 1.0f && candidates_[i].look == zet::EffectLook::kSmoke) ++fadedSmoke;
      if (v.halfSize) ++halved;
    }
    candidates_.clear();
  }

  int faded = 0;
  int fadedSmoke = 0;
  int halved = 0;

 private:
  zet::DrawSink& harness_;
  zet::EffectBudget budget_;
  std::vector<zet::EffectCandidate> candidates_;
  std::vector<zet::EffectVerdict> verdicts_;
};

struct BlastRun {
  std::string digest;
  uint32_t cosmetic = 0;
  int faded = 0;
  int fadedSmoke = 0;
  int halved = 0;
};

BlastRun RunGiantBlast(bool throughBudget) {
  constexpr int kFrames = 200;  // the blast lasts 180
  harness::GameHarness game({.draw = harness::DrawMode::kDrop});
  BudgetSink sink(zet::GetDrawSink());
  zet::DrawSink* harnessSink = throughBudget ? zet::SetDrawSink(&sink) : nullptr;
  Explode(kExplosionGiant, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
  Explode(kExplosionBlast, {2.0f, 0.0f, 12.0f}, {0.0f, 0.0f, 0.0f});
  for (int frame = 0; frame < kFrames; ++frame) {
    game.Step();
    sink.EndFrame();
  }
  if (throughBudget) zet::SetDrawSink(harnessSink);
  return {game.Digest().Line(), gCosmeticRandom.State(), sink.faded, sink.fadedSmoke, sink.halved};
}

TEST(EffectBudgetRun, AGiantBlastPlaysTheSameWhileTheBudgetFadesItsEffects) {
  const BlastRun plain = RunGiantBlast(false);
  const BlastRun budgeted = RunGiantBlast(true);
  EXPECT_GT(budgeted.faded, 0);
  EXPECT_GT(budgeted.fadedSmoke, 0) << "its smoke is judged too";
  EXPECT_GT(budgeted.halved, 0);
  EXPECT_EQ(plain.digest, budgeted.digest);
  EXPECT_EQ(plain.cosmetic, budgeted.cosmetic);
}

}  // namespace

}  // namespace effect_budget_run_test
