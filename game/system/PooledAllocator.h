#pragma once
// The allocator of the containers the object pass fills and empties every
// frame (the object lists, the collision lists): their
// nodes and arrays come from pools of blocks of one size, kept for the
// whole run, so a steady frame asks the system for no memory. The pools
// themselves stay in PooledAllocator.cpp, out of every header that names a
// pooled container.
#include <cstddef>
#include <new>

// The pool of blocks of one size, made on first use and kept for the run.
struct BlockPool;
BlockPool& BlockPoolFor(std::size_t blockSize);
// count blocks in a row (one block the quick way); null when memory runs out.
void* AllocateBlocks(BlockPool& pool, std::size_t count) noexcept;
void FreeBlocks(BlockPool& pool, void* blocks, std::size_t count) noexcept;

template <class T>
class PooledAllocator {
 public:
  using value_type = T;

  PooledAllocator() noexcept = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    void* blocks = AllocateBlocks(Pool(), count);
    if (blocks == nullptr) throw std::bad_alloc();
    return static_cast<T*>(blocks);
  }
  void deallocate(T* blocks, std::size_t count) noexcept { FreeBlocks(Pool(), blocks, count); }

  template <class U>
  bool operator==(const PooledAllocator<U>&) const noexcept {
    return true;
  }

 private:
  static BlockPool& Pool() {
    static BlockPool& pool = BlockPoolFor(sizeof(T));
    return pool;
  }
};
