// How fast a container the size of a large texture or mesh is extracted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "engine/files/Sec.h"
#include "tools/assetgen/SecWriter.h"

namespace {

// The archive is built and written once per size, before the timed loop, so only reading it back
// is measured.
void BM_ReadSecArchive(benchmark::State& state) {
  std::vector<uint8_t> data(static_cast<size_t>(state.range(0)));
  // The shifted term stretches the pattern's period from 256 bytes to 8192; byte 32 is 992 ^ 1 =
  // 993, stored as 225.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>((i * 31) ^ (i >> 5));
  const auto path = (std::filesystem::temp_directory_path() / "korvanth-bench.sec").string();
  const auto sec = assetgen::MakeSec(data, 2, true);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(sec.data(), 1, sec.size(), f);
    std::fclose(f);
  }
  for (auto _ : state) {
    zet::SecOutput out;
    benchmark::DoNotOptimize(zet::ReadSecArchive(path, out));
  }
  // Throughput counts the payload bytes, not the archive's size on disk.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  std::filesystem::remove(path);
}
// Payloads of 64 KiB, 1 MiB and 4 MiB.
BENCHMARK(BM_ReadSecArchive)->Arg(1 << 16)->Arg(1 << 20)->Arg(4 << 20);

}  // namespace

BENCHMARK_MAIN();
