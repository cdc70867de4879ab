#include "game/system/PooledAllocator.h"

#include <boost/pool/pool.hpp>
#include <map>

struct BlockPool {
  explicit BlockPool(std::size_t blockSize) : pool(blockSize) {}
  boost::pool<> pool;
};

BlockPool& BlockPoolFor(std::size_t blockSize) {
  // Never freed: a pooled container in static storage may still give its
  // blocks back while the program ends.
  static auto* pools = new std::map<std::size_t, BlockPool*>;
  BlockPool*& pool = (*pools)[blockSize];
  if (pool == nullptr) pool = new BlockPool(blockSize);
  return *pool;
}

void* AllocateBlocks(BlockPool& pool, std::size_t count) noexcept {
  if (count == 0) return nullptr;
  return count == 1 ? pool.pool.malloc() : pool.pool.ordered_malloc(count);
}

void FreeBlocks(BlockPool& pool, void* blocks, std::size_t count) noexcept {
  if (blocks == nullptr || count == 0) return;
  if (count == 1) {
    pool.pool.free(blocks);
  } else {
    pool.pool.free(blocks, count);
  }
}
