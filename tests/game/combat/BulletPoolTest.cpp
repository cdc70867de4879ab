#include "game/combat/NormalAttack.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

// Watches the chunk requests of every class pool; refuses from the given
// request on (counting from 0), or none when negative.
struct Chunks {
  static std::vector<size_t>& Requests() {
    static std::vector<size_t> requests;
    return requests;
  }
  static int& RefuseFrom() {
    static int from = -1;
    return from;
  }
  static bool Gate(size_t bytes) {
    Requests().push_back(bytes);
    return RefuseFrom() < 0 || static_cast<int>(Requests().size()) <= RefuseFrom();
  }
  static void Watch(int refuseFrom = -1) {
    Requests().clear();
    RefuseFrom() = refuseFrom;
    SetPoolChunkGate(&Gate);
  }
};

class BulletPool : public CombatWorld {
 protected:
  static CENormalAttack* Fire(int32_t kind = 0) { return new CENormalAttack(kind, 0.0f, 0.0f, 0.0f, 0.1f); }
  static const ClassPool& Bullets() { return CENormalAttack::Pool(); }
  static const ClassPool& Looks() { return CEDispNormalAttack::Pool(); }
};

TEST_F(BulletPool, FirstChunkHolds256AndEachNextOneTwiceAsMany) {
  Chunks::Watch();
  EXPECT_FALSE(Bullets().Exists());
  struct Step {
    int bullets;    // fired so far
    size_t chunks;  // requested so far, bullets and looks together
    size_t nextChunkBlocks;
  };
  const Step steps[] = {{1, 2, 512}, {256, 2, 512}, {257, 4, 1024}, {768, 4, 1024}, {769, 6, 2048}};
  int fired = 0;
  for (const Step& s : steps) {
    while (fired < s.bullets) {
      ASSERT_NE(Fire(), nullptr);
      ++fired;
    }
    SCOPED_TRACE(s.bullets);
    EXPECT_EQ(Chunks::Requests().size(), s.chunks);
    EXPECT_EQ(Bullets().LiveCount(), s.bullets);
    EXPECT_EQ(Looks().LiveCount(), s.bullets);
    EXPECT_EQ(Bullets().NextChunkBlocks(), s.nextChunkBlocks);
    EXPECT_EQ(Looks().NextChunkBlocks(), s.nextChunkBlocks);
  }
  // Bullet and look chunks alternate. Each is twice the blocks of the one
  // before, plus the pool's fixed trailer.
  const std::vector<size_t>& r = Chunks::Requests();
  EXPECT_GE(r[0], 256 * sizeof(CENormalAttack));
  EXPECT_LT(r[0], 257 * sizeof(CENormalAttack));
  EXPECT_GE(r[1], 256 * sizeof(CEDispNormalAttack));
  EXPECT_LT(r[1], 257 * sizeof(CEDispNormalAttack));
  EXPECT_EQ(r[4] - r[2], 2 * (r[2] - r[0]));
  EXPECT_EQ(r[5] - r[3], 2 * (r[3] - r[1]));
}

TEST_F(BulletPool, LastBulletTakesThePoolsAlongAndTheNextStartsAfresh) {
  for (int i = 0; i < 300; ++i) Fire();
  ASSERT_EQ(Bullets().NextChunkBlocks(), 1024u);
  // Removed in the pass: fired beyond the top line, so gone on the first move.
  auto* last = new CENormalAttack(0, 0.0f, 10.5f, 0.0f, 0.1f);
  for (CEnemyGlobal* o : gObjectListA) {
    if (o != last) KillObject(o);
  }
  UpdateObjects();
  EXPECT_TRUE(gObjectListA.empty());
  EXPECT_TRUE(gObjectListB.empty());
  EXPECT_FALSE(Bullets().Exists());
  EXPECT_FALSE(Looks().Exists());
  EXPECT_EQ(Bullets().LiveCount(), 0);

  Chunks::Watch();
  ASSERT_NE(Fire(), nullptr);
  EXPECT_EQ(Chunks::Requests().size(), 2u);  // one fresh 256-block chunk each
  EXPECT_EQ(Bullets().NextChunkBlocks(), 512u);
  EXPECT_EQ(Looks().NextChunkBlocks(), 512u);
}

TEST_F(BulletPool, LookDiesFirstAndOnlyItsPoolShrinks) {
  auto* bullet = Fire();
  ASSERT_EQ(Looks().LiveCount(), 1);
  bullet->workInt[29] = 1;  // harmless: the look fades out
  for (int i = 0; i < 32; ++i) UpdateObjects();
  EXPECT_FALSE(Looks().Exists());
  EXPECT_EQ(Bullets().LiveCount(), 1);
  EXPECT_EQ(gObjectListB.size(), 0u);
}

TEST_F(BulletPool, ExhaustedMemoryMakesNoObjectAndLeavesThePoolsAsTheyWere) {
  struct Case {
    const char* what;
    int filledFirst;  // bullets fired before memory runs out
    int refuseFrom;   // the first chunk request refused
    bool bullet, look;
  };
  const Case cases[] = {
      {"no memory at all", 0, 0, false, false},
      {"the look's first chunk refused", 0, 1, true, false},
      {"no room for a second chunk", 256, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.filledFirst; ++i) Fire();
    Chunks::Watch(c.refuseFrom);
    const size_t objectsA = gObjectListA.size(), objectsB = gObjectListB.size();
    CENormalAttack* bullet = Fire();
    EXPECT_EQ(bullet != nullptr, c.bullet);
    EXPECT_EQ(gObjectListA.size(), objectsA + (c.bullet ? 1 : 0));
    EXPECT_EQ(gObjectListB.size(), objectsB + (c.look ? 1 : 0));
    EXPECT_EQ(Bullets().LiveCount(), c.filledFirst + (c.bullet ? 1 : 0));
    EXPECT_EQ(Looks().LiveCount(), c.filledFirst + (c.look ? 1 : 0));
    EXPECT_EQ(Bullets().Exists(), Bullets().LiveCount() > 0);
    EXPECT_EQ(Looks().Exists(), Looks().LiveCount() > 0);

    // A bullet without its look flies and hits undrawn.
    drawn.Clear();
    UpdateObjects();
    EXPECT_EQ(drawn.billboards.size(), static_cast<size_t>(Looks().LiveCount()));
    if (bullet != nullptr) {
      EXPECT_GT(bullet->GetZ(), 0.0f);
    }

    // Memory back: blocks freed since come first, then new chunks.
    SetPoolChunkGate(nullptr);
    EXPECT_NE(Fire(), nullptr);
    DestroyAllObjects();
    EXPECT_FALSE(Bullets().Exists());
    EXPECT_FALSE(Looks().Exists());
  }
}

}  // namespace
}  // namespace combat_test
