#include <algorithm>

#include "tests/game/objects/ObjectWorld.h"

namespace core_test {
namespace {

using ObjectPass = ObjectWorld;

// An owner killed in its own Move in pass 1 takes its update-mode-1 child
// in the same pass when the child comes later in list order, else in the
// next; a grandchild follows its own owner the same way.
TEST_F(ObjectPass, UpdateModeOneDeathFollowsListOrder) {
  struct Case {
    const char* order;  // creation order of owner O, child C, grandchild G
    int childPass, grandchildPass;
  };
  for (const Case& c : {Case{"OCG", 1, 1}, Case{"GCO", 2, 3}, Case{"OGC", 1, 2}, Case{"CGO", 2, 2}}) {
    SCOPED_TRACE(c.order);
    Probe* made[3] = {};
    for (const char* n = c.order; *n; ++n) made[std::string("OCG").find(*n)] = new Probe(std::string(1, *n));
    Probe* owner = made[0];
    Probe* child = made[1];
    Probe* grandchild = made[2];
    SetOwner(owner, child, 1);
    SetOwner(child, grandchild, 1);
    owner->onMove = [](Probe& self) { KillObject(&self); };
    ObjectRef<Probe> childRef(child), grandchildRef(grandchild);

    UpdateObjects();
    int childPass = childRef ? 0 : 1;
    int grandchildPass = grandchildRef ? 0 : 1;
    for (int pass = 2; pass <= 4 && (childRef || grandchildRef); ++pass) {
      UpdateObjects();
      if (!childRef && childPass == 0) childPass = pass;
      if (!grandchildRef && grandchildPass == 0) grandchildPass = pass;
    }
    EXPECT_EQ(childPass, c.childPass);
    EXPECT_EQ(grandchildPass, c.grandchildPass);
    DestroyAllObjects();
  }
}

TEST_F(ObjectPass, UpdateModeZeroNeverMovesButIsStillIntegratedAndDrawn) {
  auto* still = new Probe("still");
  still->updateMode = 0;
  still->velocityX = 1.0f;
  UpdateObjects();
  EXPECT_EQ(still->moves, 0);
  EXPECT_EQ(still->draws, 1);
  EXPECT_EQ(still->GetX(), 1.0f);
}

TEST_F(ObjectPass, OnePassVisitsInListOrderAndNewObjectsCollideFromTheNextPass) {
  new Probe("B1", 1);
  auto* a1 = new Probe("A1");
  auto* a2 = new Probe("A2");
  MakeCollidable(a1, 0);
  MakeCollidable(a2, 1);
  a2->collideAmong = 1;
  Probe* made = nullptr;
  a1->onMove = [&](Probe&) {
    if (made != nullptr) return;
    made = new Probe("N");
    MakeCollidable(made, 1);
  };

  UpdateObjects();
  const std::vector<std::string> expected = {
      "A1:Collide",         "A2:CollideAmong", "A1:Move", "A1:ApplyVelocity", "A1:CheckDeath", "A1:CheckOffScreen",
      "A1:InheritHitFlash", "A1:Draw",         "A2:Move", "A2:ApplyVelocity", "A2:CheckDeath", "A2:CheckOffScreen",
      "A2:InheritHitFlash", "A2:Draw",         "N:Move",  "N:ApplyVelocity",  "N:CheckDeath",  "N:CheckOffScreen",
      "N:InheritHitFlash",  "N:Draw",          "B1:Move", "B1:ApplyVelocity", "B1:CheckDeath", "B1:CheckOffScreen",
      "B1:InheritHitFlash", "B1:Draw"};
  EXPECT_EQ(Trace(), expected);
  EXPECT_EQ(a1->seenTargets, (std::vector<CEnemyGlobal*>{a2}));

  UpdateObjects();
  EXPECT_EQ(a1->seenTargets, (std::vector<CEnemyGlobal*>{a2, made}));
}

// Replays depend on this odd order: an object killed earlier in the pass
// still moves and runs its checks; it is only not drawn.
TEST_F(ObjectPass, KilledObjectStillRunsItsChecksButIsNotDrawn) {
  auto* killer = new Probe("K");
  auto* victim = new Probe("V");
  killer->onMove = [&](Probe&) { KillObject(victim); };
  UpdateObjects();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"K:Move", "K:ApplyVelocity", "K:CheckDeath", "K:CheckOffScreen",
                                               "K:InheritHitFlash", "K:Draw", "V:Move", "V:ApplyVelocity",
                                               "V:CheckDeath", "V:CheckOffScreen", "V:InheritHitFlash"}));
  EXPECT_EQ(gObjectListA.size(), 1u);
}

TEST_F(ObjectPass, CollisionListsTakeOnlyObjectsNearThePlayPlane) {
  struct Case {
    const char* name;
    uint8_t layer;
    float y;
    uint8_t listChoice;
    float halfExtentX;
    int32_t hitWord;
    bool hitter, target;
  };
  const Case cases[] = {
      {"target at y 5.0", 0, 5.0f, 1, 0.5f, 1, false, true},
      {"target at y -5.0", 0, -5.0f, 1, 0.5f, 1, false, true},
      {"target at y 5.01", 0, 5.01f, 1, 0.5f, 1, false, false},
      {"target at y -5.01", 0, -5.01f, 1, 0.5f, 1, false, false},
      {"target with half extent x 0", 0, 0.0f, 1, 0.0f, 1, false, false},
      {"target with all hit words 0", 0, 0.0f, 1, 0.5f, 0, false, false},
      {"hitter without extent or hit words", 0, 0.0f, 0, 0.0f, 0, true, false},
      {"hitter at y 5.01", 0, 5.01f, 0, 0.5f, 1, false, false},
      {"list B never collides", 1, 0.0f, 1, 0.5f, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* probe = new Probe("probe");
    probe->listChoice = 0;
    std::vector<CEnemyGlobal*> hitters;
    probe->onCollide = [&](Probe&, HitListEntry&, HitList&) {
      for (const HitListEntry& e : system_->hitters) hitters.push_back(e.object);
    };
    auto* subject = new Probe("subject", c.layer);
    subject->modelBlock.y = c.y;
    subject->listChoice = c.listChoice;
    subject->halfExtentX = c.halfExtentX;
    subject->hitFlags.playerHarm = c.hitWord;
    UpdateObjects();
    EXPECT_EQ(std::count(hitters.begin(), hitters.end(), subject), c.hitter ? 1 : 0);
    EXPECT_EQ(std::count(probe->seenTargets.begin(), probe->seenTargets.end(), subject), c.target ? 1 : 0);
    DestroyAllObjects();
  }
}

TEST_F(ObjectPass, CollisionEntryCarriesBoxAndRootOwner) {
  auto* boss = new Probe("boss");
  auto* part = new Probe("part");
  SetOwner(boss, part, 1);
  MakeCollidable(part, 1);
  part->modelBlock.x = 2.0f;
  part->halfExtentY = 0.25f;
  const HitListEntry e = MakeHitListEntry(part);
  EXPECT_EQ(e.rootOwner, boss);
  EXPECT_EQ(e.minX, 1.5f);
  EXPECT_EQ(e.maxX, 2.5f);
  EXPECT_EQ(e.minY, -0.25f);
  EXPECT_EQ(e.maxY, 0.25f);
}

TEST_F(ObjectPass, PauseAndHitStopGates) {
  struct Case {
    int32_t pause, hitStop;
    uint8_t runWhilePaused, runDuringHitStop;
    bool moves;
  };
  const Case cases[] = {
      {0, 0, 0, 0, true},  {1, 0, 0, 0, false}, {1, 0, 1, 0, true},  {2, 0, 0, 0, false}, {2, 0, 1, 0, true},
      {0, 2, 0, 0, false}, {0, 2, 0, 1, true},  {1, 2, 1, 0, false}, {1, 2, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pause " << c.pause << " hit-stop " << c.hitStop << " bytes "
                                    << int(c.runWhilePaused) << int(c.runDuringHitStop));
    auto* hitter = new Probe("hitter");
    MakeCollidable(hitter, 0);
    hitter->runWhilePaused = c.runWhilePaused;
    hitter->runDuringHitStop = c.runDuringHitStop;
    hitter->velocityZ = 1.0f;
    auto* target = new Probe("target");
    MakeCollidable(target, 1);
    gPause = c.pause;
    gHitStop = c.hitStop;
    UpdateObjects();
    EXPECT_EQ(hitter->moves, c.moves ? 1 : 0);
    EXPECT_EQ(hitter->GetZ(), c.moves ? 1.0f : 0.0f);
    EXPECT_EQ(hitter->draws, 1);  // frozen objects are still drawn
    EXPECT_EQ(hitter->collisions, c.pause == 0 && c.hitStop == 0 ? 1 : 0);
    DestroyAllObjects();
    gPause = 0;
    gHitStop = 0;
  }
}

// The countdown runs at the end of the pass, so a hit-stop of 3 set during a
// pass freezes the rest of that pass and the two passes after it; the third
// runs normally (one frozen pass fewer than "the next three" would say).
TEST_F(ObjectPass, HitStopCountsDownAtTheEndOfEachPass) {
  auto* ordinary = new Probe("ordinary");
  MakeCollidable(ordinary, 0);
  auto* target = new Probe("target");
  MakeCollidable(target, 1);
  auto* trigger = new Probe("trigger");
  trigger->onMove = [](Probe& self) {
    if (self.moves == 1) gHitStop = 3;
  };
  auto* late = new Probe("late");  // after the trigger in list order
  struct After {
    int32_t hitStop;
    int moves, collisions, lateMoves;
  };
  const After expected[] = {{2, 1, 1, 0}, {1, 1, 1, 0}, {0, 1, 1, 0}, {0, 2, 2, 1}};
  for (const After& e : expected) {
    UpdateObjects();
    EXPECT_EQ(gHitStop, e.hitStop);
    EXPECT_EQ(ordinary->moves, e.moves);
    EXPECT_EQ(ordinary->collisions, e.collisions);
    EXPECT_EQ(late->moves, e.lateMoves);
  }
}

TEST_F(ObjectPass, ClearAllDeletesEveryObjectIncludingItsCaller) {
  auto* caller = new Probe("caller");
  auto* other = new Probe("other", 1);
  auto* player = new Probe("player");
  gPlayer = player;
  caller->onMove = [](Probe&) { gClearAllObjects = 1; };
  (void)other;
  UpdateObjects();
  EXPECT_TRUE(gObjectListA.empty());
  EXPECT_TRUE(gObjectListB.empty());
  EXPECT_EQ(gPlayer, nullptr);
  EXPECT_EQ(gClearAllObjects, 0);
  EXPECT_EQ(gMapScrollEnabled, 0);
  // Drawn once in that pass: the clear comes after the update.
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "other:Draw"), 1);
}

template <class Base>
class Wanderer : public Base {
 public:
  explicit Wanderer(uint8_t layer = 0) : Base(layer) {}
  void Move() override {}
};

TEST_F(ObjectPass, OffScreenForMoreThan120FramesRemovesTheObject) {
  struct Case {
    int framesOutside;
    bool survives;
  };
  for (const Case& c : {Case{120, true}, Case{121, false}}) {
    SCOPED_TRACE(c.framesOutside);
    auto* model = new Wanderer<CEnemyClipBySec3D>;
    auto* board = new Wanderer<CEnemyClipBySecBB>;
    ObjectRef<> modelRef(model), boardRef(board);
    model->modelBlock.x = 20.5f;
    board->billboardBlock.z = -14.5f;
    for (int i = 0; i < c.framesOutside; ++i) UpdateObjects();
    if (modelRef) model->modelBlock.x = 0.0f;  // back on the field
    if (boardRef) board->billboardBlock.z = 0.0f;
    UpdateObjects();
    EXPECT_EQ(static_cast<bool>(modelRef), c.survives);
    EXPECT_EQ(static_cast<bool>(boardRef), c.survives);
    if (modelRef) {
      EXPECT_EQ(model->outsideFrames, 0);
    }
    DestroyAllObjects();
  }
}

TEST_F(ObjectPass, BoxesThatOnlyTouchDoNotOverlap) {
  struct Case {
    float dx, dy, dz;
    bool overlap;
  };
  // Half extents 0.5 / 0.7 / 0.5 on each object: sums 1.0, 1.4, 1.0.
  const Case cases[] = {{1.0f, 0, 0, false}, {0.99f, 0, 0, true},  {0, 1.4f, 0, false},
                        {0, 1.39f, 0, true}, {0, 0, -1.0f, false}, {0, 0, -0.99f, true}};
  auto* a = new Probe("a");
  auto* b = new Probe("b");
  a->halfExtentX = a->halfExtentZ = b->halfExtentX = b->halfExtentZ = 0.5f;
  for (const Case& c : cases) {
    b->modelBlock.x = c.dx;
    b->modelBlock.y = c.dy;
    b->modelBlock.z = c.dz;
    const HitListEntry ea = MakeHitListEntry(a), eb = MakeHitListEntry(b);
    const float minA[3] = {ea.minX, ea.minY, ea.minZ}, maxA[3] = {ea.maxX, ea.maxY, ea.maxZ};
    const float minB[3] = {eb.minX, eb.minY, eb.minZ}, maxB[3] = {eb.maxX, eb.maxY, eb.maxZ};
    EXPECT_EQ(CheckObjectsOverlap(a, b), c.overlap) << c.dx << " " << c.dy << " " << c.dz;
    EXPECT_EQ(CheckBoxOverlap(minA, maxB, maxA, minB), c.overlap) << c.dx << " " << c.dy << " " << c.dz;
  }
  b->modelBlock = {};
  b->modelBlock.x = 12.0f;  // box 11.5 to 12.5 touches the field's edge
  EXPECT_FALSE(IsInPlayArea(b));
  b->modelBlock.x = 11.9f;
  EXPECT_TRUE(IsInPlayArea(b));
}

TEST_F(ObjectPass, HitFlashDrawsGreyForOneFrameAndSpreadsFromTheRootOwner) {
  auto* boss = new Probe("boss");
  auto* part = new Probe("part");
  SetOwner(boss, part, 1);
  for (Probe* p : {boss, part}) {
    p->model = FakeModel();
    p->modelBlock.blendMode = 3;
    p->modelBlock.red = 0.25f;
    p->modelBlock.green = 0.5f;
    p->modelBlock.blue = 0.75f;
    p->modelBlock.alpha = 0.5f;
  }
  boss->hitFlash = 1;  // a weapon hit it this frame
  UpdateObjects();
  ASSERT_EQ(sink.calls.size(), 2u);
  for (const DrawCall& call : sink.calls) {
    EXPECT_EQ(call.blendMode, 6);
    EXPECT_EQ(call.colour[0], 0.50196f);
    EXPECT_EQ(call.colour[3], 1.0f);
  }
  EXPECT_EQ(boss->modelBlock.blendMode, 3);
  EXPECT_EQ(boss->modelBlock.alpha, 0.5f);
  EXPECT_EQ(boss->hitFlash, 0);
  EXPECT_EQ(part->hitFlash, 0);

  sink.calls.clear();
  UpdateObjects();
  ASSERT_EQ(sink.calls.size(), 2u);
  EXPECT_EQ(sink.calls[0].blendMode, 3);
  EXPECT_EQ(sink.calls[0].colour[1], 0.5f);
}

TEST_F(ObjectPass, DrawPicksTheRequestByParentMatrixFlagAndBillboardKind) {
  auto* parent = new Probe("parent");
  parent->model = FakeModel();
  auto* free3D = new Probe("free");
  free3D->model = FakeModel();
  auto* flagged = new Probe("flagged");
  flagged->model = FakeModel();
  flagged->modelBlock.worldMatrixFlag = 1;
  auto* child = new Probe("child");
  child->model = FakeModel();
  SetParent(child, parent);
  new Probe("no model");
  UpdateObjects();
  std::vector<std::string> seen;
  for (const DrawCall& c : sink.calls) seen.push_back(c.what);
  EXPECT_EQ(seen, (std::vector<std::string>{"model", "model", "model with matrix", "model with matrix"}));

  DestroyAllObjects();
  sink.calls.clear();
  auto* anchor = new Wanderer<CEnemyRenderBB>;
  const struct {
    int kind;
    bool inParent;
  } boards[] = {{0, false}, {0, true}, {1, false}, {2, true}, {3, true}, {4, false}};
  for (const auto& b : boards) {
    auto* board = new Wanderer<CEnemyRenderBB>(1);  // list B: only its own draw clears the flash
    board->billboardKind = b.kind;
    board->pattern = FakeTexture();
    board->hitFlash = 1;
    if (b.inParent) SetParent(board, anchor);
  }
  new Wanderer<CEnemyRenderBB>;  // no pattern: nothing
  UpdateObjects();
  seen.clear();
  for (const DrawCall& c : sink.calls) seen.push_back(c.what);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"billboard 0", "billboard 1", "billboard 2", "billboard 3", "billboard 4"}));
  ASSERT_EQ(gObjectListB.size(), 6u);
  for (CEnemyGlobal* o : gObjectListB) EXPECT_EQ(o->hitFlash, 0);
}

TEST_F(ObjectPass, ClearHitMarksReachesTargetsAndTheirRootOwners) {
  auto* boss = new Probe("boss");
  boss->modelBlock.y = 20.0f;  // off the play plane: not a target itself
  auto* part = new Probe("part");
  SetOwner(boss, part, 1);
  MakeCollidable(part, 1);
  auto* weapon = new Probe("weapon");
  MakeCollidable(weapon, 0);
  weapon->onCollide = [](Probe&, HitListEntry&, HitList&) { ClearHitMarks(); };
  boss->hitMark = part->hitMark = weapon->hitMark = 1;
  ClearHitMarks();  // outside the collision phase the list is empty
  EXPECT_EQ(part->hitMark, 1);
  UpdateObjects();
  EXPECT_EQ(part->hitMark, 0);
  EXPECT_EQ(boss->hitMark, 0);
  EXPECT_EQ(weapon->hitMark, 1);
}

}  // namespace
}  // namespace core_test
