#pragma once
// Area 1's mid-boss and boss as stand-in meshes, in the frames the game
// moves their parts in (mesh units; the mid-boss is drawn at 2.5, the boss
// at 3, and every part of the boss in its parent's scaled frame).
//
// The mid-boss, nose down the field (-z): a violet hull with a glowing red
// eye (what the ship must hit once it fights), rails across its back, and
// two gold side pods that ride out along them (0.25 to 0.75 out), each with
// a gun port in front and an engine behind (0.9 back).
//
// The boss ("ice" blue and white), nose along +z (it turns to face the ship
// when it transforms):
//   - the body: twin hulls 0.25 either side with engines astern, a bridge
//     deck, and a channel between them where the centre piece slides;
//   - the centre piece: a lance with a glowing magenta core, which the
//     ship's weapons can always hit;
//   - the hatch plates over the front of the channel, top and under, hinged
//     at their front edge; the side flaps along the hulls' outer top edges;
//   - the arms: long orange gun pods with a red laser port (the targets of
//     the first phase), and the hatch on top of each where its bullets
//     leave (the muzzle);
//   - the armour blocks: slabs with yellow bands that hang beside the arms
//     and break off as wrecks.
#include <cstdint>

namespace assetgen {

class Shaper;
class XWriter;

void MidBossBody(XWriter& w, Shaper& s);
void MidBossPod(XWriter& w, Shaper& s);

void BossBody(XWriter& w, Shaper& s);
void BossCentrePiece(XWriter& w, Shaper& s);
// top: the plate above the channel; else the one under it.
void BossHatch(XWriter& w, Shaper& s, bool top);
// side: -1 the left flap (hinged at -x, lying towards +x), +1 the right.
void BossFlap(XWriter& w, Shaper& s, int side);
void BossArm(XWriter& w, Shaper& s, int side);
void BossArmHatch(XWriter& w, Shaper& s);
void BossBlock(XWriter& w, Shaper& s, int side);

}  // namespace assetgen
