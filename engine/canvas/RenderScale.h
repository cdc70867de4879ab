#pragma once
// How large the canvas draws the frame, in percent of the window's width
// and height (the same for both): what the "RENDER_SCALE" setting fixes, or
// under "auto" (0, the default) what the frames at hand need. A software
// renderer's frame costs what it shades, so "auto" draws the frame smaller
// there while the frames take too long for 60 a second, and larger again
// once they are cheap; the composition stretches it over the window. On a
// graphics card "auto" is the full size.
#include <array>
#include <cstdint>

namespace zet {

class RenderScale {
 public:
  static constexpr int kAuto = 0;
  static constexpr int kFull = 100;
  // The smallest size: "auto" goes no lower, a smaller fixed one counts as it.
  static constexpr int kSmallest = 40;

  // The setting's value (0 "auto", else percent), whether the device
  // rasterises in software and how many frames go undrawn between drawn
  // ones ("AUTO_FREAM_SKIP"); read again every drawn frame.
  void Configure(int setting, bool software, int skippedFrames);
  // What the last drawn frame cost: milliseconds from the start of its
  // frame to the end of its present.
  void FrameDrawn(double milliseconds);
  // The size to draw the next frame at, kSmallest to kFull.
  int Percent() const { return percent_; }
  // "auto" on a software renderer, already at its smallest size: where the
  // effect budget (EffectBudget.h) takes over from the size.
  bool AtAutoFloor() const { return auto_ && software_ && percent_ <= kSmallest; }
  // The milliseconds a drawn frame may take: a 60th of a second for it and
  // for each frame left undrawn after it. "auto" measures late and cheap
  // frames against it.
  double Budget() const;

 private:
  static constexpr int kHistory = 60;
  double Slowest(int frames) const;
  void Resize(int percent);

  bool auto_ = true;
  bool software_ = false;
  int skipped_ = 0;
  int percent_ = kFull;
  int autoPercent_ = kFull;  // where "auto" stands, kept while a fixed size is set
  std::array<double, kHistory> costs_{};
  int count_ = 0;  // frames recorded since the last change of size
  int next_ = 0;
};

}  // namespace zet
