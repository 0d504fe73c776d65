// Frame scripts run on a headless machine with a temporary drive C:, and the videos they write.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error_channel.h"
#include "frames/frame_engine.h"
#include "harness/screen_harness.h"
#include "platform/machine.h"
#include "video/video_reader.h"

namespace quendix {

using Picture = std::vector<std::uint8_t>;  // 64000 bytes in screen order

class FrameScriptTest : public ScreenTest {
 protected:
  // Runs the lines; returns what RunFrameDetails returns.
  int Run(const std::vector<std::string>& lines) { return RunFrameDetails(*config, lines, hooks, TheDisplay().graphics.data()); }
  // The picture on the screen now.
  static Picture Screen() { return Picture(TheDisplay().graphics.begin(), TheDisplay().graphics.end()); }
  static void Show(const Picture& picture) { std::copy(picture.begin(), picture.end(), TheDisplay().graphics.begin()); }
  // Writes picture as a one-frame video C:\VIDEO\name.VDO with the system chart.
  void WriteVideo(const std::string& name, const Picture& picture);
  // Every frame of C:\VIDEO\name.VDO drawn over the one before, and whether each was a full frame.
  std::vector<Picture> DecodeVideo(const std::string& name, std::vector<bool>* full = nullptr) const;
  // The numbers of a FLOAT data file written by the script in C:\WORK.
  std::vector<float> ReadNumbers(const std::string& name) const;

  FrameEngineHooks hooks;
};

}  // namespace quendix
