#include "tests/harness/RegressionRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace harness {

std::vector<std::string> RecordDigests(GameHarness& game, const PadScript& script, int64_t frames, int64_t every) {
  game.SetPadScript(script);
  std::vector<std::string> lines;
  for (int64_t done = 0; done < frames;) {
    const int64_t step = every > 0 ? std::min(every, frames - done) : frames - done;
    game.Step(step);
    done += step;
    if (every > 0 && done % every == 0) lines.push_back(game.Digest().Line());
  }
  return lines;
}

std::string CompareWithDigestFile(const std::vector<std::string>& lines, const std::string& path) {
  const char* update = std::getenv("KORVANTH_UPDATE_DIGESTS");
  if (update != nullptr && std::strcmp(update, "1") == 0) {
    // On CI a rewrite would pass every run whatever it did.
    const char* ci = std::getenv("CI");
    if (ci != nullptr && ci[0] != '\0') {
      return "KORVANTH_UPDATE_DIGESTS=1 is refused where CI is set: " + path + " is compared, not rewritten";
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    out.close();
    if (!out) return "cannot write " + path;
    std::printf("KORVANTH_UPDATE_DIGESTS: rewrote %s\n", path.c_str());
    std::fflush(stdout);
    return "";
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path + " (KORVANTH_UPDATE_DIGESTS=1 writes it)";
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  return CompareDigestLines(lines, expected, path);
}

namespace {

// The names of the fields that moved, those of one kind together: "score,
// motion, live (CEnemyItem, GEnemyS001), sounds of slot (2, 6), path of
// (CEnemyItem)".
std::string FieldNames(const std::vector<std::string>& moved) {
  static constexpr const char* kKinds[] = {"live ", "destroyed ", "items of kind ", "sounds of slot ", "path of "};
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;  // a kind (or a field) and its keys
  for (const std::string& field : moved) {
    const std::string name = field.substr(0, field.find(": expected"));
    std::string kind = name, key;
    for (const char* k : kKinds) {
      if (name.rfind(k, 0) == 0) {
        kind = std::string(k, std::strlen(k) - 1);
        key = name.substr(std::strlen(k));
      }
    }
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == kind; });
    if (group == groups.end()) group = groups.insert(groups.end(), {kind, {}});
    if (!key.empty()) group->second.push_back(key);
  }
  std::string text;
  for (const auto& [kind, keys] : groups) {
    if (!text.empty()) text += ", ";
    text += kind;
    if (keys.empty()) continue;
    text += " (";
    for (size_t i = 0; i < keys.size(); ++i) text += (i > 0 ? ", " : "") + keys[i];
    text += ")";
  }
  return text;
}

}  // namespace

std::string CompareDigestLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
                               const std::string& path) {
  // The later lines are told by the fields that moved only, a few of them.
  constexpr int kLaterLinesTold = 4;
  std::ostringstream message;
  int later = 0;
  for (size_t i = 0; i < lines.size() || i < expected.size(); ++i) {
    const std::string got = i < lines.size() ? lines[i] : "(no line)";
    const std::string want = i < expected.size() ? expected[i] : "(no line)";
    if (got == want) continue;
    StateDigest kept, played;
    const bool digests = ParseDigestLine(want, kept) && ParseDigestLine(got, played);
    const std::vector<std::string> moved = digests ? DigestDifferences(kept, played) : std::vector<std::string>{};
    if (digests && moved.empty()) continue;  // a line kept before the totals, the same in what it has
    if (message.tellp() == 0) {
      message << path << " line " << i + 1;
      if (digests) {
        message << " (frame " << kept.frame << ") differs:";
        for (const std::string& field : moved) message << "\n  " << field;
      } else {
        message << " differs\n  expected: " << want << "\n  actual:   " << got;
      }
      continue;
    }
    if (++later > kLaterLinesTold) continue;
    if (later == 1) message << "\nlater lines that differ:";
    message << "\n  line " << i + 1;
    if (!digests) continue;
    message << " (frame " << kept.frame << "): " << FieldNames(moved);
  }
  if (later > kLaterLinesTold) message << "\n  and " << later - kLaterLinesTold << " more";
  return message.str();
}

}  // namespace harness
