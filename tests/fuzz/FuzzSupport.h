#pragma once
// Shared by the fuzz targets: a private folder for the whole run standing in
// for the program folder (the log) and the application-data folder, and a
// check that stops the run like a sanitizer would.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

// Created on first use, removed at exit. XDG_DATA_HOME, HOME and the program
// folder point into it from then on.
const std::string& ScratchFolder();

// Writes the input where a reader that takes a path will find it; aborts when
// it cannot, since every later result would be meaningless.
void WriteInput(const std::string& path, const uint8_t* data, size_t size);

// Drops the log so that it does not grow over millions of runs.
void ForgetLog();

[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);

}  // namespace fuzz_support

// A reader broke one of its own promises: stop like a sanitizer finding, so
// that libFuzzer keeps the input.
#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::fuzz_support::CheckFailed(#condition, __FILE__, __LINE__))
