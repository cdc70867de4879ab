#include "tests/harness/PadScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/system/PadBits.h"

namespace harness {

namespace {

struct PadName {
  const char* name;
  int32_t bits;
};
constexpr PadName kDirections[] = {{"RIGHT", kPadRight}, {"LEFT", kPadLeft}, {"DOWN", kPadDown}, {"UP", kPadUp}};

bool ParseNumber(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 0);
  return errno == 0 && end == text.c_str() + text.size();
}

bool ParseWord(const std::string& text, int32_t& bits) {
  long long number = 0;
  if (ParseNumber(text, number)) {
    if (number < 0 || number > 0xFFFF'FFFFll) return false;
    bits = static_cast<int32_t>(static_cast<uint32_t>(number));
    return true;
  }
  bits = 0;
  if (text.empty() || text.back() == '+') return false;
  std::istringstream parts(text);
  std::string part;
  while (std::getline(parts, part, '+')) {
    const auto direction =
        std::find_if(std::begin(kDirections), std::end(kDirections), [&](const PadName& d) { return part == d.name; });
    if (direction != std::end(kDirections)) {
      bits |= direction->bits;
    } else if (part.size() == 2 && part[0] == 'B' && part[1] >= '0' && part[1] < '0' + kPadButtonCount) {
      bits |= PadButton(part[1] - '0');
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

PadScript PadScript::Hold(int32_t padBits) { return PadScript().At(1, padBits); }

PadScript& PadScript::At(int64_t frame, int32_t padBits) {
  const auto at =
      std::lower_bound(changes_.begin(), changes_.end(), frame, [](const Change& c, int64_t f) { return c.frame < f; });
  if (at != changes_.end() && at->frame == frame) {
    at->padBits = padBits;
  } else {
    changes_.insert(at, Change{frame, padBits});
  }
  return *this;
}

int32_t PadScript::WordAt(int64_t frame) const {
  const auto after =
      std::upper_bound(changes_.begin(), changes_.end(), frame, [](int64_t f, const Change& c) { return f < c.frame; });
  return after == changes_.begin() ? 0 : std::prev(after)->padBits;
}

PadScript PadScript::Parse(const std::string& text) {
  PadScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string frameText, wordText, extra;
    if (!(fields >> frameText)) continue;
    long long frame = 0;
    int32_t bits = 0;
    if (!(fields >> wordText) || (fields >> extra) || !ParseNumber(frameText, frame) || frame < 1 ||
        !ParseWord(wordText, bits)) {
      throw std::invalid_argument("pad script line " + std::to_string(number) + ": \"" + line +
                                  "\" is not \"frame word\"");
    }
    script.At(frame, bits);
  }
  return script;
}

PadScript PadScript::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read pad script " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

}  // namespace harness
