#pragma once
// The alpha ramp most screen furniture shares: up by one step a frame to a
// ceiling while the piece shows, then down by another step a frame until
// nothing is left. Kinds of one class pick their steps and ceiling; the
// piece itself decides when it stops showing (a frame count, a state).
#include <algorithm>
#include <cstdint>

struct FadeEnvelope {
  int32_t rise;  // added each frame while showing
  int32_t fall;  // taken each frame once it has stopped showing
  int32_t peak;  // alpha stays within 0 to peak

  // One frame of the ramp. True once a falling alpha has reached 0: the
  // piece has faded out.
  bool Step(int32_t& alpha, bool showing) const {
    alpha = std::clamp(alpha + (showing ? rise : -fall), 0, peak);
    return !showing && alpha == 0;
  }
};
