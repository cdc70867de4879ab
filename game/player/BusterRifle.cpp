/*
 * Builds the beam as a chain: a master on the ship makes segment 1, and each segment places its
 * quad in Move and may then make the next. Level and powered are handed on unchanged and choose
 * between the full beam, the narrowing one and a charge with no width. From segment 2 on, the near
 * edge comes from the corners the predecessor stored, so the predecessor must have moved first. At
 * level 8 and above, segments short of the last also make hit boxes, which deal the damage when
 * CollideWithTargets runs.
 */
#include "game/player/BusterRifle.h"

#include "engine/render/DrawSink.h"
#include "game/combat/EnemyBeam.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/SoundEffects.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"
#include "game/player/WeaponHits.h"
#include "game/player/WeaponStandIns.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr float kMasterDrop = -0.001f;
constexpr float kSegmentDrop = -0.1f;
constexpr float kSegmentStep = 1.5f;
constexpr float kFullHalfWidth = 2.0f;
constexpr int32_t kStrongLife = 10;  // enemies with more life stop the beam
constexpr int32_t kCellLoop = 32;
constexpr int32_t kPopColourRow = 2;
constexpr int32_t kBeamPattern = 26;  // "player\player_br_beam01.bmp"
constexpr int32_t kBeamStartPattern = 0;
constexpr int kPoweredWord = 8;  // work int
constexpr int kEndPlus = 0;      // work floats: the end corners the next segment starts from
constexpr int kEndMinus = 3;

void StoreVector(float* words, plat::Vector3 v) {
  words[0] = v.x;
  words[1] = v.y;
  words[2] = v.z;
}

plat::Vector3 LoadVector(const float* words) { return {words[0], words[1], words[2]}; }

void SetCorner(zet::BillboardDrawBlock& b, int corner, plat::Vector3 v) {
  b.corners[corner][0] = v.x;
  b.corners[corner][1] = v.y;
  b.corners[corner][2] = v.z;
}

// Where the beam is stopped or strikes: the rifle's flash, cell 4.
void RifleHitFlash(plat::Vector3 at) {
  new CEnemyEffectPlayer(nullptr, kPlayerEffectRifleHit, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
}

}  // namespace

CEnemyPlayerBusterRifleMaster::CEnemyPlayerBusterRifleMaster(CEnemyPlayer* player, int32_t level, int32_t powered)
    : CEnemyRender3D(0) {
  listChoice = 0;
  hitFlags = HitFlags{};
  SetModel(this, kModelPlaceholder);
  SetOwner(player, this, 1);
  SetParent(this, player);
  modelBlock.y = kMasterDrop;
  // The master stands in as the previous piece, so segment 1 starts from its position.
  new CEnemyPlayerBusterRifleShadow(this, this, 1, level, powered);
}

void CEnemyPlayerBusterRifleMaster::Move() {
  modelBlock.x = 0.0f;
  modelBlock.y = kMasterDrop;
  modelBlock.z = 0.0f;
  ApplyParentTransform();
  // It lives two updates: the beam seen in a frame is that frame's.
  if (workInt[0] == 1) KillObject(this);
  ++workInt[0];
}

CEnemyPlayerBusterRifleShadow::CEnemyPlayerBusterRifleShadow(CEnemyGlobal* masterObject, CEnemyGlobal* previousPiece,
                                                             int32_t segmentIndex, int32_t chargeLevel, int32_t powered)
    : CEnemyRenderBB(0), index(segmentIndex), level(chargeLevel), previous(previousPiece), master(masterObject) {
  listChoice = 1;
  hitFlags = HitFlags{};
  workInt[kPoweredWord] = powered;
  SetOwner(masterObject, this, 1);
  SetParent(this, masterObject);
  billboardKind = 1;
  pattern = zet::GetDrawSink().PatternSlot(kBeamPattern);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.blendMode = zet::kBlendScreen;
  // The box that IsBlocked tests; the drawn width comes from HalfWidth instead.
  halfExtentX = halfExtentY = halfExtentZ = 1.0f;
}

float CEnemyPlayerBusterRifleShadow::HalfWidth(int32_t chargeLevel, int32_t powered) {
  // Catches 8 and up first, so the division below never meets zero: level 7 gives 2, level 6 gives
  // 1 and level 4 gives 0.5.
  if (chargeLevel >= 8) return kFullHalfWidth;
  if (powered == 1) return 0.0f;  // charging: nothing shows yet
  // Winding down without gauge: the beam narrows as the level falls.
  return kFullHalfWidth / static_cast<float>(8 - chargeLevel);
}

int32_t CEnemyPlayerBusterRifleShadow::ScrollCell(int32_t segmentIndex, int32_t frameCounter) {
  // Each frame steps two cells back, and the run repeats after 16: index 5 at frame 2 gives 6,
  // while index 3 at frame 20 gives (3 - 4) x 2 = -2, raised to 30.
  const int32_t cell = ((segmentIndex % 16) - (frameCounter % 16)) * 2 % kCellLoop;
  // Floored: a negative remainder would name no cell and the segment would
  // not be drawn.
  return cell < 0 ? cell + kCellLoop : cell;
}

void CEnemyPlayerBusterRifleShadow::Move() {
  const CEnemyGlobal* m = master.Get();
  // Segments keep no count of their own: the dead master ends them, and so keeps a later Move from
  // growing a second chain.
  if (m == nullptr || m->IsDead()) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  b.x = 0.0f;
  b.y = kSegmentDrop;
  b.z = kSegmentStep * static_cast<float>(index);
  ApplyParentTransform();
  const plat::Vector3 at = GetPosition();
  const int32_t powered = workInt[kPoweredWord];
  const float w = HalfWidth(level, powered);
  plat::Vector3 axis{1.0f, 0.0f, 0.0f};
  const CEnemyGlobal* ship = gPlayer;
  GetCameraFacingAxisYaw(axis, ship != nullptr ? ship->GetYaw() : 0.0f, at);
  const plat::Vector3 d{axis.x * w, axis.y * w, axis.z * w};

  const CEnemyGlobal* before = previous.Get();
  if (index == 1) {
    const plat::Vector3 p = before != nullptr ? before->GetPosition() : at;
    SetCorner(b, 0, {p.x + d.x, p.y + d.y, p.z + d.z});
    SetCorner(b, 1, {p.x - d.x, p.y - d.y, p.z - d.z});
    pattern = zet::GetDrawSink().PatternSlot(kBeamStartPattern);
    b.patternCell = 0;
    new CEnemyEffectPlayer(nullptr, kPlayerEffectRifleGlow, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
  } else {
    if (before != nullptr) {
      // The predecessor's end corners become this segment's start, so neighbouring quads join
      // without a gap.
      SetCorner(b, 0, LoadVector(&before->workFloat[kEndPlus]));
      SetCorner(b, 1, LoadVector(&before->workFloat[kEndMinus]));
    }
    b.patternCell = ScrollCell(index, gFrameCounter);
    if (index == kSegments) {
      new CEnemyEffectPlayer(nullptr, kPlayerEffectRifleGlow, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    }
  }
  const plat::Vector3 plus{at.x + d.x, at.y + d.y, at.z + d.z};
  const plat::Vector3 minus{at.x - d.x, at.y - d.y, at.z - d.z};
  // The corners go round the quad: plus, minus, minus, plus. Putting plus at 2 would cross its
  // sides.
  SetCorner(b, 2, minus);
  SetCorner(b, 3, plus);
  StoreVector(&workFloat[kEndPlus], plus);
  StoreVector(&workFloat[kEndMinus], minus);

  if (index < kSegments) {
    bool next = false;
    if (level >= 8) {
      const CEnemySystem* system = gEnemySystemInstance;
      next = system == nullptr || !IsBlocked(*this, system->targets);
    } else {
      // Winding down runs the whole chain; a charge stops after segment 2, as only segment 1 makes
      // a successor.
      next = powered == 0 || index == 1;
    }
    CEnemyGlobal* masterObject = master.Get();
    if (next) new CEnemyPlayerBusterRifleShadow(masterObject, this, index + 1, level, powered);
    // Made even when the beam is blocked, so the segment that was stopped can still strike what
    // stopped it.
    if (level >= 8) new CEnemyPlayerBusterRifleHitCheck(this);
  }
}

bool CEnemyPlayerBusterRifleShadow::IsBlocked(const CEnemyPlayerBusterRifleShadow& segment, const HitList& targets) {
  for (const HitListEntry& t : targets) {
    // What can stop the beam goes by shotHit, while the damage from the boxes goes by blastHit.
    if (t.object->IsDead() || (t.object->hitFlags.shotHit & (kHitTakesDamage | kHitBlocks)) == 0) continue;
    if (!CheckObjectsOverlap(t.object, &segment)) continue;
    const CEnemyGlobal* root = t.rootOwner;
    // A root with 10 life lets the beam through and one with 11 stops it. The first blocker found
    // ends the search, so a segment makes one flash at most.
    if (root->life > kStrongLife || root->hitFlags.blastHit == kHitBlocks) {
      RifleHitFlash(segment.GetPosition());
      return true;
    }
  }
  return false;
}

CEnemyPlayerBusterRifleHitCheck::CEnemyPlayerBusterRifleHitCheck(CEnemyGlobal* segment)
    : CEnemyPlayerBusterRifleHitCheck(segment, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f) {
  // The other constructor leaves this mark alone; HitTarget reads it to decide whether a kill
  // scores outside game state type 1.
  playerMade = 1;
  if (const CEnemyGlobal* ship = gPlayer) modelBlock.yaw = ship->GetYaw();
}

CEnemyPlayerBusterRifleHitCheck::CEnemyPlayerBusterRifleHitCheck(CEnemyGlobal* parent, float x, float y, float z,
                                                                 float halfX, float halfY, float halfZ)
    : CEnemyRender3D(0), offset{x, y, z} {
  listChoice = 0;
  hitFlags = HitFlags{};
  attackPower = kAttack;
  halfExtentX = halfX;
  halfExtentY = halfY;
  halfExtentZ = halfZ;
  SetModel(this, kModelPlaceholder);
  SetOwner(parent, this, 1);
  SetParent(this, parent);
}

void CEnemyPlayerBusterRifleHitCheck::Move() { MoveBoxOnParent(*this, offset); }

void CEnemyPlayerBusterRifleHitCheck::CollideWithTargets(HitListEntry& entry, HitList& targets) {
  // Cleared before this box looks at its targets; rifleHit, set in HitTarget, then holds a root
  // with several parts in the box to one hit.
  ClearHitMarks();
  for (size_t i = 0; i < targets.size(); ++i) {
    const HitListEntry& t = targets[i];
    if (t.object->IsDead() || (t.object->hitFlags.blastHit & (kHitTakesDamage | kHitBlocks)) == 0) continue;
    if (HitBoxesOverlap(entry, t)) HitTarget(*t.object, *t.rootOwner);
  }
}

void CEnemyPlayerBusterRifleHitCheck::HitTarget(CEnemyGlobal& touched, CEnemyGlobal& root) {
  // Tested before anything else, so a root that is dead, only blocks or is already marked gets
  // neither damage nor effect.
  if (root.life <= 0 || root.hitFlags.blastHit == kHitBlocks || root.rifleHit != 0) return;
  ApplyWeaponDamage(*this, root);
  const plat::Vector3 at = GetPosition();
  // The root was alive on entry, so zero life here means this hit killed it. Type 1 scores the
  // kill whoever made the box; otherwise only the ship's own boxes score.
  if (root.life <= 0) {
    const bool appendix = gGameState != nullptr && gGameState->type == 1;
    if (appendix) {
      ScoreChainKill(root, touched);
    } else if (playerMade == 1) {
      ScoreMultiplierKill(root);
    }
  } else {
    PlaySoundAt(kSeShotHit, at);
  }
  if (root.clearWord == 1) {
    const plat::Vector3 rootAt = root.GetPosition();
    new CEnemyEffectCommon(this, kEffectPop, rootAt.x, rootAt.y, rootAt.z, 0.0f, 0.0f, 0.0f, kPopColourRow, 0.0f);
  } else {
    RifleHitFlash(at);
  }
  root.rifleHit = 1;
}

// Nothing is checked here, so the answer is true on every call, and the master ends itself in its
// second update.
bool FireBusterRifle(CEnemyPlayer& ship, int32_t level, int32_t powered) {
  new CEnemyPlayerBusterRifleMaster(&ship, level, powered);
  return true;
}
