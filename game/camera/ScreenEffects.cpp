#include "game/camera/ScreenEffects.h"

#include "engine/app/Application.h"
#include "engine/canvas/Canvas.h"

namespace {

struct StandInFields {
  float zoomBlur = 1.0f;
  float afterimage = 0.0f;
  float crossFade = 0.0f;
  int32_t holdFades = 0;
};
StandInFields gStandIn;

}  // namespace

ScreenEffectFields ScreenEffects() {
  if (zet::gApplication != nullptr && zet::gApplication->canvas) {
    zet::CzetCanvas& canvas = *zet::gApplication->canvas;
    return {canvas.zoomBlur, canvas.afterimage, canvas.crossFade, canvas.holdFades};
  }
  return {gStandIn.zoomBlur, gStandIn.afterimage, gStandIn.crossFade, gStandIn.holdFades};
}
