#pragma once
// Base of the render objects and of the mesh slots.
//
// The slot arrays built from it are static, so they exist before the entry
// function runs. Nothing here starts the log: the entry starts it once the
// single-instance lock is held, so a second copy that is about to give up
// never truncates the log of the copy that is running.

namespace zet {

class CzetDxGraphicsManager {
 public:
  CzetDxGraphicsManager() = default;
  virtual ~CzetDxGraphicsManager() = default;
  CzetDxGraphicsManager(const CzetDxGraphicsManager&) = delete;
  CzetDxGraphicsManager& operator=(const CzetDxGraphicsManager&) = delete;
};

}  // namespace zet
