#include "tools/assetgen/TutorialScript.h"

#include <algorithm>
#include <cmath>

#include "game/system/PadBits.h"

namespace assetgen {

namespace {

// Each section's controller fades out at this frame and hands over to the
// title 60 frames later.
constexpr int kFadeFrame[3] = {5760, 2880, 5040};

constexpr int32_t kFighter = PadButton(0);
constexpr int32_t kArmer = PadButton(1);
constexpr int32_t kSpecial = PadButton(2);

// The ship's forms as its routines switch them, and its speed in each
// (field units per frame).
enum Form : int { kFighterForm = 0, kToArmer = 1, kArmerForm = 2, kToFighter = 3 };
constexpr float kFormSpeed[4] = {0.16f, 0.1f, 0.1f, 0.07f};
constexpr float kTransformStep = 0.18f;  // of the blend between the forms, per frame

// Where the ship stands when it begins to play, and the field it keeps to.
constexpr float kStartX = 0.0f, kStartZ = -5.15f;
constexpr float kFieldX = 9.5f, kFieldZ = 6.5f;

// Frames a roll needs: the stick held to one side until the bank is full,
// then the other way within the six frames that allow the flick.
constexpr int kBankFrames = 12;
constexpr int kFlickFrames = 4;

struct Leg {
  int at;  // section frame it starts at, or when the one before ends
  float x, z;
  int roll;  // 0 a move to (x, z); else a roll to the right (1) or the left (-1)
};

// A section's input, built in section frames and turned into recording
// words at the end.
class Choreography {
 public:
  explicit Choreography(int section) : frames_(kFadeFrame[section - 1] + 120), buttons_(frames_, 0) {}

  // The button held over section frames [from, to).
  void Hold(int from, int to, int32_t bits) {
    for (int f = std::max(from, 0); f < std::min(to, frames_); ++f) buttons_[f] |= bits;
  }
  // A short press, held alone: any other button in those frames is let go,
  // so a change of form is never taken for the special attack.
  void Tap(int at, int32_t bits) {
    for (int f = at; f < std::min(at + 4, frames_); ++f) buttons_[f] = bits;
  }
  // The button held `on` frames and let go `off` frames, again and again.
  void Bursts(int from, int to, int32_t bits, int on, int off) {
    for (int f = from; f < to; f += on + off) Hold(f, std::min(f + on, to), bits);
  }
  void MoveTo(int at, float x, float z) { legs_.push_back({at, x, z, 0}); }
  void Roll(int at, int direction) { legs_.push_back({at, 0.0f, 0.0f, direction}); }

  std::vector<int32_t> Words() const {
    std::vector<int32_t> moves(frames_, 0);
    const std::vector<int> form = Forms();
    float x = kStartX, z = kStartZ;
    int f = kFirstPlayFrame;
    for (const Leg& leg : legs_) {
      f = std::max(f, leg.at);
      if (leg.roll != 0) {
        const int32_t first = leg.roll > 0 ? kPadLeft : kPadRight;
        const int32_t second = leg.roll > 0 ? kPadRight : kPadLeft;
        for (int i = 0; i < kBankFrames + kFlickFrames && f < frames_; ++i, ++f) {
          moves[f] = i < kBankFrames ? first : second;
          Step(moves[f], form[f], x, z);
        }
        continue;
      }
      while (f < frames_) {
        const float speed = kFormSpeed[form[f]];
        int32_t bits = 0;
        if (x - leg.x > speed * 0.5f) bits |= kPadLeft;
        if (leg.x - x > speed * 0.5f) bits |= kPadRight;
        if (z - leg.z > speed * 0.5f) bits |= kPadDown;
        if (leg.z - z > speed * 0.5f) bits |= kPadUp;
        if (bits == 0) break;
        moves[f] = bits;
        Step(bits, form[f], x, z);
        ++f;
      }
    }
    // Recorded from the ship's first frame of play.
    std::vector<int32_t> words;
    for (int frame = kFirstPlayFrame; frame < frames_; ++frame) {
      int32_t b = buttons_[frame];
      // The special attack is held alone; FIGHTER and ARMER together would
      // count as the special attack too.
      if ((b & kSpecial) != 0) b = kSpecial;
      if ((b & kArmer) != 0) b &= ~kFighter;
      words.push_back(b | moves[frame]);
    }
    return words;
  }

 private:
  // The form of every frame, as the ship's routines change it: ARMER alone
  // starts the change to the armoured form, FIGHTER alone the change back,
  // each over six frames.
  std::vector<int> Forms() const {
    std::vector<int> form(frames_, kFighterForm);
    int current = kFighterForm;
    float blend = 0.0f;
    for (int f = kFirstPlayFrame; f < frames_; ++f) {
      int32_t b = buttons_[f];
      if ((b & kSpecial) != 0) b = 0;
      const bool fighter = (b & kFighter) != 0 && (b & kArmer) == 0;
      const bool armer = (b & kArmer) != 0 && (b & kFighter) == 0;
      if (current == kFighterForm && armer) {
        current = kToArmer;
      } else if (current == kToArmer) {
        blend += kTransformStep;
        if (blend >= 1.0f) {
          blend = 1.0f;
          current = kArmerForm;
        }
      } else if (current == kArmerForm && fighter) {
        current = kToFighter;
      } else if (current == kToFighter) {
        blend -= kTransformStep;
        if (blend <= 0.0f) {
          blend = 0.0f;
          current = kFighterForm;
        }
      }
      form[f] = current;
    }
    return form;
  }

  // One frame of the ship's flight under these direction bits.
  static void Step(int32_t bits, int form, float& x, float& z) {
    const float speed = kFormSpeed[form];
    const float diagonal = speed * 0.70710677f;
    const bool across = (bits & (kPadLeft | kPadRight)) != 0, along = (bits & (kPadUp | kPadDown)) != 0;
    const float s = across && along ? diagonal : speed;
    if ((bits & kPadRight) != 0) x += s;
    if ((bits & kPadLeft) != 0) x -= s;
    if ((bits & kPadUp) != 0) z += s;
    if ((bits & kPadDown) != 0) z -= s;
    x = std::clamp(x, -kFieldX, kFieldX);
    z = std::clamp(z, -kFieldZ, kFieldZ);
  }

  int frames_;
  std::vector<int32_t> buttons_;
  std::vector<Leg> legs_;
};

// Section 1, the fighter. Its explanation changes every 720 frames: moving;
// the shots; the homing lasers; chains; hits; the roll and the power of the
// shots; larger enemies and items; keep moving.
std::vector<int32_t> FighterLesson() {
  Choreography c(1);
  // Moving, no shot yet.
  c.MoveTo(120, -5.0f, -4.0f);
  c.MoveTo(240, 5.0f, -4.0f);
  c.MoveTo(420, 0.0f, -1.5f);
  c.MoveTo(560, 0.0f, -4.5f);
  // The shots: under each wave, sweeping it.
  c.Hold(720, 1420, kFighter);
  c.MoveTo(740, -5.0f, -4.0f);
  c.MoveTo(900, 5.0f, -4.0f);
  c.MoveTo(1080, -4.0f, -4.0f);
  c.MoveTo(1220, 0.0f, -4.5f);
  // Homing lasers, a few at a time, with shots between.
  c.Hold(1440, 2140, kFighter);
  c.Bursts(1470, 2100, kSpecial, 45, 75);
  c.MoveTo(1460, -3.0f, -4.0f);
  c.MoveTo(1700, 3.0f, -4.0f);
  c.MoveTo(1950, 0.0f, -4.5f);
  // A chain: under the stream down the middle, then the two at the sides.
  c.Hold(2160, 2860, kFighter);
  c.MoveTo(2170, 0.0f, -4.0f);
  c.MoveTo(2470, -5.0f, -4.0f);
  c.MoveTo(2620, 5.0f, -4.0f);
  // Hits: weaving while firing.
  c.Hold(2880, 3580, kFighter);
  c.MoveTo(2890, -4.0f, -2.0f);
  c.MoveTo(3000, 4.0f, -5.0f);
  c.MoveTo(3150, -4.0f, -5.0f);
  c.MoveTo(3300, 4.0f, -2.5f);
  c.MoveTo(3450, 0.0f, -4.0f);
  // Rolls, both ways, firing all along.
  c.Hold(3600, 4300, kFighter);
  c.MoveTo(3610, -5.0f, -4.0f);
  c.Roll(3700, 1);
  c.Roll(3820, -1);
  c.MoveTo(3900, 3.0f, -4.0f);
  c.Roll(3980, 1);
  c.Roll(4100, -1);
  c.MoveTo(4200, 0.0f, -4.0f);
  // Larger enemies: shots and lasers at them.
  c.Hold(4320, 5020, kFighter);
  c.Bursts(4500, 4620, kSpecial, 40, 40);
  c.Bursts(4780, 4900, kSpecial, 40, 40);
  c.MoveTo(4330, 0.0f, -3.5f);
  c.MoveTo(4720, -2.0f, -4.0f);
  c.MoveTo(4860, 2.0f, -4.0f);
  // Keep moving and shooting.
  c.Hold(5040, 5740, kFighter);
  c.MoveTo(5050, -6.0f, -3.0f);
  c.MoveTo(5250, 6.0f, -3.0f);
  c.MoveTo(5500, 0.0f, -4.5f);
  return c.Words();
}

// Section 2, the armoured form: changing forms; the saber; the rifle;
// switching forms to suit the enemies.
std::vector<int32_t> ArmouredLesson() {
  Choreography c(2);
  c.Tap(150, kArmer);
  c.MoveTo(170, -4.0f, -4.0f);
  c.MoveTo(260, 4.0f, -4.0f);
  c.Tap(420, kFighter);
  c.MoveTo(440, 0.0f, -4.0f);
  c.Tap(560, kArmer);
  // The saber: swings in threes, closing in on the enemies.
  c.Bursts(740, 1400, kArmer, 24, 40);
  c.MoveTo(740, 0.0f, -1.0f);
  c.MoveTo(900, -4.0f, 0.0f);
  c.MoveTo(1060, 4.0f, 0.0f);
  c.MoveTo(1250, 0.0f, -2.0f);
  // The rifle, up the column of enemies; then aside, out of the way of any
  // it has not brought down. Each full charge throws the ship back; at the
  // field's lower edge the script and the ship meet again.
  c.Bursts(1460, 2100, kSpecial, 90, 60);
  c.MoveTo(1440, 0.0f, -4.0f);
  c.MoveTo(1700, -7.0f, -4.0f);
  c.MoveTo(2100, -7.0f, -kFieldZ);
  c.MoveTo(2130, -7.0f, -4.0f);
  // The fighter for the line, the armoured form for the pair that follows.
  c.Tap(2170, kFighter);
  c.Hold(2190, 2380, kFighter);
  c.MoveTo(2190, -5.0f, -4.0f);
  c.MoveTo(2290, 5.0f, -4.0f);
  c.Tap(2390, kArmer);
  c.Bursts(2420, 2760, kArmer, 24, 30);
  c.MoveTo(2420, 0.0f, -3.0f);
  return c.Words();
}

// Section 3, scoring: chains; the multiplier and the saber after a chain;
// the gauge; then play on through the rest of the explanation.
std::vector<int32_t> ScoringLesson() {
  Choreography c(3);
  // Chains on the two streams down the middle.
  c.Hold(100, 700, kFighter);
  c.MoveTo(100, 0.0f, -4.0f);
  c.MoveTo(400, -1.0f, -4.0f);
  c.MoveTo(520, 0.0f, -4.0f);
  // A chain, then the saber while the multiplier is up.
  c.Hold(720, 1100, kFighter);
  c.MoveTo(730, 0.0f, -3.0f);
  c.Tap(1110, kArmer);
  c.Bursts(1130, 1380, kArmer, 24, 16);
  c.MoveTo(1130, 0.0f, -1.0f);
  c.Tap(1400, kFighter);
  // The gauge: lasers, then the rifle in the armoured form.
  c.Hold(1440, 1780, kFighter);
  c.Bursts(1460, 1700, kSpecial, 40, 40);
  c.MoveTo(1440, 0.0f, -4.0f);
  c.MoveTo(1740, -6.0f, -4.0f);
  c.Tap(1800, kArmer);
  c.Bursts(1830, 2100, kSpecial, 80, 40);
  c.MoveTo(2100, -6.0f, -kFieldZ);
  c.Tap(2120, kFighter);
  c.MoveTo(2130, -5.0f, -4.0f);
  // Playing on.
  c.Hold(2160, 2860, kFighter);
  c.MoveTo(2170, -5.0f, -4.0f);
  c.MoveTo(2400, 5.0f, -4.0f);
  c.MoveTo(2700, 0.0f, -4.0f);
  c.Hold(2880, 3580, kFighter);
  c.MoveTo(2890, -4.0f, -5.0f);
  c.MoveTo(3080, 4.0f, -5.0f);
  c.MoveTo(3300, 0.0f, -4.0f);
  c.Hold(3600, 4300, kFighter);
  c.Bursts(3760, 3880, kSpecial, 40, 40);
  c.MoveTo(3610, 0.0f, -3.0f);
  c.Roll(4000, 1);
  c.Roll(4120, -1);
  c.Hold(4320, 5000, kFighter);
  c.MoveTo(4330, -4.0f, -4.0f);
  c.MoveTo(4500, 4.0f, -4.0f);
  c.MoveTo(4700, 0.0f, -4.5f);
  return c.Words();
}

}  // namespace

int TutorialScriptFrames(int section) { return kFadeFrame[std::clamp(section, 1, 3) - 1] + 120 - kFirstPlayFrame; }

std::vector<int32_t> TutorialScript(int section) {
  switch (std::clamp(section, 1, 3)) {
    case 1:
      return FighterLesson();
    case 2:
      return ArmouredLesson();
    default:
      return ScoringLesson();
  }
}

}  // namespace assetgen
