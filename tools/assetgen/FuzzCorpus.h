#pragma once
// Seed corpora for the fuzz targets of tests/fuzz: for each reader, valid
// files of every kind it reads plus a few cut and bit-flipped ones. The same
// bytes on every run, so a corpus regression never changes by itself.
//
// Seed names start with "ok-" for files the reader must accept; anything else
// ("cut-", "flip-", "bad-") is damaged on purpose.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct FuzzSeed {
  std::string name;
  std::vector<uint8_t> bytes;
};

struct FuzzCorpus {
  const char* target;  // the fuzz target's name: tests/fuzz/<target>Fuzz.cpp
  std::vector<FuzzSeed> (*seeds)();
};

std::vector<FuzzSeed> SecArchiveSeeds();
std::vector<FuzzSeed> SecStreamSeeds();
std::vector<FuzzSeed> TextureImageSeeds();
std::vector<FuzzSeed> SaveDataSeeds();
std::vector<FuzzSeed> WaveSeeds();
std::vector<FuzzSeed> XFileSeeds();
std::vector<FuzzSeed> SettingsSeeds();
std::vector<FuzzSeed> EnemyMapSeeds();
std::vector<FuzzSeed> ReplayFileSeeds();

// Every target's corpus, one entry per target.
const std::vector<FuzzCorpus>& FuzzCorpora();

// Writes each corpus into folder/<target>/, replacing what was there; false
// when anything could not be written.
bool WriteFuzzCorpora(const std::string& folder);

}  // namespace assetgen
