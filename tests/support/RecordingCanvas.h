#pragma once
// An application object whose canvas holds a RecordingDevice, made without a
// window, so engine code that reaches the device through GetDevice and
// GetCanvas runs against the recorder. The program folder is private to the
// test (the canvas writes its adapter lines into the log there).
#include <memory>

#include "engine/app/Application.h"
#include "engine/canvas/Canvas.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDevice.h"

namespace testing_support {

class RecordingCanvas {
 public:
  RecordingCanvas();
  ~RecordingCanvas();
  RecordingCanvas(const RecordingCanvas&) = delete;
  RecordingCanvas& operator=(const RecordingCanvas&) = delete;

  zet::CzetCanvas& canvas() { return *app_->canvas; }
  RecordingDevice& device() { return *device_; }
  CallLog& calls() { return device_->log(); }
  std::string program() const { return folder_.program(); }
  std::string appData() const { return folder_.appData(); }
  zet::CzetApplication& application() { return *app_; }
  std::string Log() const;

 private:
  ScopedProgramFolder folder_;
  std::shared_ptr<RecordingDevice> device_;
  std::unique_ptr<zet::CzetApplication> app_;
};

}  // namespace testing_support
