// How long a mesh takes from text to drawable data: scene loads read dozens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "platform/formats/MeshData.h"
#include "tools/assetgen/XWriter.h"

namespace {

void BM_LoadMesh(benchmark::State& state) {
  // A sphere of about range(0) vertices plus a box, two materials.
  const auto side = static_cast<uint32_t>(std::max(4.0, std::sqrt(static_cast<double>(state.range(0)))));
  assetgen::XWriter writer;
  assetgen::XWriterMaterial a, b;
  b.diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
  const uint32_t ma = writer.AddMaterial(a), mb = writer.AddMaterial(b);
  writer.AddSphere({0, 0, 0}, 1.0f, side, side, ma);
  writer.AddBox({0, 2, 0}, {1, 1, 1}, mb);
  const std::vector<uint8_t> bytes = writer.Bytes();
  for (auto _ : state) {
    plat::MeshData mesh;
    benchmark::DoNotOptimize(mesh.LoadFromMemory(bytes.data(), bytes.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadMesh)->Arg(500)->Arg(5000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
