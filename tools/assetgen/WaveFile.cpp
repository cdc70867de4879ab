#include "tools/assetgen/WaveFile.h"

#include <charconv>

namespace assetgen {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next whitespace-separated word of the line, or an empty view.
std::string_view NextWord(std::string_view& line) {
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const std::string_view word = line.substr(start, end - start);
  line.remove_prefix(end);
  return word;
}

bool ParseInt(std::string_view word, int& value) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last;
}

}  // namespace

const char* FindWaveFile(std::string_view name) {
  for (const EmbeddedWaveFile& f : EmbeddedWaveFiles())
    if (name == f.name) return f.text;
  return nullptr;
}

bool ReadWaves(std::string_view text, std::string_view name, EnemyMapGrid& grid, std::string& error) {
  int lineNumber = 0;
  const auto fail = [&](const std::string& what) {
    error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  while (!text.empty()) {
    ++lineNumber;
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    // What follows '#' is the line's comment.
    line = line.substr(0, line.find('#'));
    const std::string_view rowWord = NextWord(line);
    if (rowWord.empty()) continue;
    const std::string_view columnWord = NextWord(line);
    const std::string_view idWord = NextWord(line);
    int row = 0, column = 0, id = 0;
    if (!ParseInt(rowWord, row) || !ParseInt(columnWord, column) || !ParseInt(idWord, id) || !NextWord(line).empty()) {
      return fail("expected \"row column id\", then at most a comment");
    }
    if (row < 1 || row >= kEnemyMapRows) return fail("row " + std::to_string(row) + " is outside 1 to 1023");
    if (column < 0 || column >= kEnemyMapSpawnColumns)
      return fail("column " + std::to_string(column) + " is outside 0 to 31");
    if (id < 1 || id >= 1024) return fail("id " + std::to_string(id) + " is outside 1 to 1023");
    int16_t& cell = grid.at(row, column);
    if (cell != 0) {
      return fail("row " + std::to_string(row) + " column " + std::to_string(column) + " already holds id " +
                  std::to_string(cell));
    }
    cell = static_cast<int16_t>(id);
  }
  return true;
}

}  // namespace assetgen
