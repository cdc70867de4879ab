/*
 * Encodes the scripted input of each tutorial recording in the manifest behind one shared replay
 * header and writes the results below root.
 */
#include "tools/assetgen/ReplayWriter.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "game/save/ReplayFile.h"
#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/TutorialScript.h"

namespace assetgen {

bool WriteTutorialRecordings(const std::string& root) {
  ReplayHeader header;
  std::snprintf(header.date, sizeof header.date, "%04d/%02d/%02d", 2026, 1, 1);
  // Pads on the left to 16 characters: eight spaces, then the eight letters.
  std::snprintf(header.name, sizeof header.name, "%16s", "TUTORIAL");
  header.areaReached = 1;
  header.difficulty = 1;
  std::copy(std::begin(kTutorialKeys), std::end(kTutorialKeys), std::begin(header.keys));
  bool ok = true;
  for (const DataFileAsset& d : GameAssetManifest().dataFiles) {
    if (d.kind != DataFileKind::TutorialRecording) continue;
    const std::vector<int32_t> words = TutorialScript(d.number);
    // The write stands before "&& ok", so one failure doesn't skip the remaining recordings.
    ok = WriteAsset(root, d.file, EncodeReplayFile(header, words.data(), words.size())) && ok;
  }
  return ok;
}

}  // namespace assetgen
