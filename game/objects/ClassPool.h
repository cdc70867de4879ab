#pragma once
// Fixed-size block pools for the classes the game makes by the thousand
// (enemy bullets and their looks). A class's pool exists only while an
// instance of it lives: the first allocation after the live count was 0
// makes it, and the release that brings the count back to 0 hands all of
// its memory back. Chunks grow 256, 512, 1024 ... blocks with no upper
// bound, so a steady field of bullets allocates nothing.
//
// Nothing here throws. When no chunk can be had the allocation returns
// null; the classes' operator new is noexcept, so `new` then yields null
// without running the constructor, and every creator tests the result.
#include <cassert>
#include <cstddef>
#include <cstdint>

// Test seam: sees the byte size of every chunk request before malloc does;
// returning false refuses the request as exhausted memory would. Null
// removes the gate. Returns the previous one.
using PoolChunkGate = bool (*)(std::size_t bytes);
PoolChunkGate SetPoolChunkGate(PoolChunkGate gate);

class ClassPool {
 public:
  static constexpr std::size_t kFirstChunkBlocks = 256;

  constexpr explicit ClassPool(std::size_t blockSize) : blockSize_(blockSize) {}
  ~ClassPool();
  ClassPool(const ClassPool&) = delete;
  ClassPool& operator=(const ClassPool&) = delete;

  // A free block, or null when the pool (or a new chunk) cannot be made.
  void* Allocate() noexcept;
  // Back onto the free list in address order; the last one frees the pool.
  void Release(void* block) noexcept;

  int32_t LiveCount() const { return live_; }
  bool Exists() const { return pool_ != nullptr; }
  // Blocks in the chunk the pool will add when it next runs dry.
  std::size_t NextChunkBlocks() const;

 private:
  struct Chunks;  // the block pool itself (ClassPool.cpp)
  void Destroy() noexcept;

  std::size_t blockSize_;
  Chunks* pool_ = nullptr;
  int32_t live_ = 0;
};

// Gives a final class its own pool:
//   class CThing final : public CEnemyRender3D, public PooledClass<CThing> { ... };
// `new CThing(...)` then takes a block of that pool, or yields null (without
// constructing) when memory runs out; deleting returns the block.
template <class T>
class PooledClass {
 public:
  static void* operator new(std::size_t size) noexcept {
    static_assert(alignof(T) <= alignof(void*), "the pools hand out blocks at pointer alignment");
    assert(size == sizeof(T));
    static_cast<void>(size);
    return pool_.Allocate();
  }
  static void operator delete(void* block) noexcept { pool_.Release(block); }
  static const ClassPool& Pool() { return pool_; }

 private:
  static inline ClassPool pool_{sizeof(T)};
};
