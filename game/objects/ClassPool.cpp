#include "game/objects/ClassPool.h"

#include <boost/pool/pool.hpp>
#include <cstdlib>
#include <new>

namespace {

PoolChunkGate gChunkGate = nullptr;

// Where the pools take their chunks: malloc, which gives null instead of
// throwing when memory is exhausted.
struct PoolChunkAllocator {
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  static char* malloc(size_type bytes);
  static void free(char* chunk);
};

}  // namespace

struct ClassPool::Chunks : boost::pool<PoolChunkAllocator> {
  using boost::pool<PoolChunkAllocator>::pool;
};

char* PoolChunkAllocator::malloc(size_type bytes) {
  if (gChunkGate != nullptr && !gChunkGate(bytes)) return nullptr;
  return static_cast<char*>(std::malloc(bytes));
}

void PoolChunkAllocator::free(char* chunk) { std::free(chunk); }

PoolChunkGate SetPoolChunkGate(PoolChunkGate gate) {
  const PoolChunkGate previous = gChunkGate;
  gChunkGate = gate;
  return previous;
}

ClassPool::~ClassPool() { Destroy(); }

void* ClassPool::Allocate() noexcept {
  if (pool_ == nullptr) {
    // No maximum: each chunk doubles the one before.
    pool_ = new (std::nothrow) Chunks(blockSize_, kFirstChunkBlocks, 0);
    if (pool_ == nullptr) return nullptr;
  }
  void* block = pool_->malloc();
  if (block == nullptr) {
    // Nothing was handed out, so nothing would ever bring the count back
    // to 0 and free a pool made for this request.
    if (live_ == 0) Destroy();
    return nullptr;
  }
  ++live_;
  return block;
}

std::size_t ClassPool::NextChunkBlocks() const { return pool_ != nullptr ? pool_->get_next_size() : kFirstChunkBlocks; }

void ClassPool::Release(void* block) noexcept {
  if (block == nullptr || pool_ == nullptr) return;
  pool_->ordered_free(block);
  if (--live_ == 0) Destroy();
}

void ClassPool::Destroy() noexcept {
  delete pool_;  // frees every chunk
  pool_ = nullptr;
  live_ = 0;
}
