#pragma once
// Area 1's fleet and set pieces as stand-in meshes, sized for the way the
// area places them (mesh units; the objects scale them by 1 to 20):
//   - the allied carrier (drawn at 5): a long hull with a flight deck, an
//     island and engines, and a hangar open on its left side where the
//     ship waits for its launch, shut by the side hatch; the three arm
//     joints that carry the ship out, picked out in hazard yellow;
//   - the enemy carrier (drawn at 5, also the battle line's enemy ships):
//     a crimson hull with a flight deck and three landing pads where its
//     docked craft sit, gun sponsons at the stern, guns at the bow and
//     eight engines; its nose along +z, as it is drawn turned round;
//   - the tube column: a tunnel of long pipes held by rings, open between
//     them, around the flight path;
//   - the nebula: not a whole sky but a broad band across it, seen from
//     inside and fading out at its borders; where it is not, the star dome
//     shows through without another layer to shade.
#include <cstdint>

namespace assetgen {

class Shaper;
class XWriter;

void AllyCarrierBody(XWriter& w, Shaper& s);
void AllyCarrierHatch(XWriter& w, Shaper& s);
// joint 1 to 3.
void AllyCarrierArm(XWriter& w, Shaper& s, int joint);
void EnemyCarrier(XWriter& w, Shaper& s);
void TubeColumn(XWriter& w, Shaper& s, float radius, float halfLength);
void NebulaBand(XWriter& w, float radius);

}  // namespace assetgen
