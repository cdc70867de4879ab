/*
 * Turns the two stored poses and their weight into the backdrop's yaw and matrix, and steps that
 * weight and its rate, which the caller keeps between frames.
 */
#include "game/areas/contract/StageView.h"

#include "engine/math/MinMax.h"

float StageViewYaw(const StageViewBlend& view) {
  // Linear, so it can part from the matrix: yaws 0 and 1.5 at weight 0.5 give 0.75 half-turns
  // here, but -0.25 along the shorter arc.
  return kPi * ((1.0f - view.weight) * view.yawA + view.weight * view.yawB);
}

plat::Matrix StageViewMatrix(const StageViewBlend& view, plat::Vector3 position) {
  plat::Quaternion a, b, q;
  plat::QuaternionRotationYawPitchRoll(&a, kPi * view.yawA, kPi * view.pitchA, kPi * view.rollA);
  plat::QuaternionRotationYawPitchRoll(&b, kPi * view.yawB, kPi * view.pitchB, kPi * view.rollB);
  plat::QuaternionSlerp(&q, &a, &b, view.weight);
  plat::Matrix rotation, translation, world;
  plat::MatrixRotationQuaternion(&rotation, &q);
  plat::MatrixTranslation(&translation, position.x, position.y, position.z);
  plat::MatrixMultiply(&world, &rotation, &translation);
  return world;
}

bool StepEasedBlend(const EasedBlend& blend, float& weight, float& rate) {
  if (blend.towardsB) {
    const bool speedingUp = blend.switchInclusive ? weight <= blend.switchPoint : weight < blend.switchPoint;
    rate += speedingUp ? blend.step : -blend.step;
    if (blend.leastRate > 0.0f) rate = zet::Max(rate, blend.leastRate);
    weight += rate;
    if (weight < blend.endBound) return false;
    weight = 1.0f;
  } else {
    const bool speedingUp = blend.switchInclusive ? weight >= blend.switchPoint : weight > blend.switchPoint;
    rate += speedingUp ? -blend.step : blend.step;
    // The rate is negative when falling, so Min holds its size; without a floor, long braking
    // could reverse the weight before the bound.
    if (blend.leastRate > 0.0f) rate = zet::Min(rate, -blend.leastRate);
    weight += rate;
    if (weight > blend.endBound) return false;
    weight = 0.0f;
  }
  rate = 0.0f;
  return true;
}

// From rest at 0, step 0.125 gives weights 0.125, 0.375, 0.75, 1, 1.125.
void StepPendulum(float step, float& weight, float& rate) {
  rate += weight < 0.5f ? step : -step;
  weight += rate;
}
