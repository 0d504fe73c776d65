// Test support for the video tests: a fresh drive C: folder and generated pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error_channel.h"
#include "core/system_config.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/temporary_drive.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/machine.h"

namespace quendix::testing {

// Each test gets an empty host folder as drive C:, a quiet console and a blank screen.
class VideoFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_ = std::make_unique<TemporaryDriveC>();
    folder_ = drive_->Folder();
    StartHeadlessFrontend(false);
    ResetConsole();
    TheDisplay().graphics.fill(0);
  }
  void TearDown() override { drive_.reset(); }

  std::filesystem::path HostPath(const std::string& name) const { return folder_ / name; }
  std::vector<std::uint8_t> ReadHostFile(const std::string& name) const;
  void WriteHostFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

  std::unique_ptr<TemporaryDriveC> drive_;
  std::filesystem::path folder_;
};

// The code waiting in the push-back slot, -1 for none.
inline int PendingCode() { return PendingErrorCode(); }

using Picture = std::vector<std::uint8_t>;  // 64000 bytes in screen order

inline Picture ScreenPicture() { return Picture(TheDisplay().graphics.begin(), TheDisplay().graphics.end()); }
inline void ShowPicture(const Picture& picture) {
  std::copy(picture.begin(), picture.end(), TheDisplay().graphics.begin());
}

// Uniform noise over all 256 colours.
Picture NoisePicture(std::uint32_t seed);
// A smooth shaded disc of colours 16..31 centred at (cx, cy) on a black background.
Picture DiscPicture(int cx, int cy, int radius);
// What a render leaves: spheres of several colour groups, each pixel's shade from a light at the
// upper left (16 shades a group), overlapping in depth order, on black.
Picture LitSpheresPicture(std::uint32_t seed);
// Random rectangles of random colours: long runs, short runs and edges.
Picture BlockPicture(std::uint32_t seed);
// A grey ramp: colour k is (k / 4) in every component.
ColorChart RampPalette();

}  // namespace quendix::testing
