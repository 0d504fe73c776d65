// The video frame editor engine: frame scripts run on the graphics screen, and the picture operations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// What a frame script needs from whoever runs it beyond the machine: the screen hands in the
// colour chart editor; a run without a person leaves it empty and reports DIAGNOSE itself.
struct FrameEngineHooks {
  // COLORCHART: edits the chart on the graphics screen and returns the selected colour. Empty:
  // the statement fails with "Color chart editor not available".
  std::function<int(ColorChart& chart)> editColorChart;
  // DIAGNOSE without a screen: receives its two lines instead of showing them and waiting for
  // a key. Empty: they are shown on the picture until a key.
  std::function<void(const std::string& header, const std::string& items)> reportDiagnose;
};

// Runs the frame details (at most their first 100 lines) in graphics mode with the system
// chart, on picture (64000 bytes; the screens give graphics memory, so the run is watched),
// cleared first: LOAD, OVERLAY, SAVE, the picture and chart statements and the common language.
// Leaves the display in graphics mode; the caller returns to text mode.
// A failure or an interruption leaves its ErrorCode pending with the error fields set (a key
// typed by the user stays in the console); returns the pending code, or 0.
int RunFrameDetails(SystemConfig& config, const ScriptLines& lines, const FrameEngineHooks& hooks,
                    std::uint8_t* picture);

// Smooths the picture twice in place: an isolated pixel between two equal neighbours takes
// their colour, and a pixel inside its colour group between two shades of the group takes the
// nearer one unless the pixel above or below has its colour. group 0..20 limits the pass to
// the pixels of that group (16..20 match none); -1 takes every pixel. Colour 0 is never changed.
void FilterPicture(std::uint8_t* picture, int group);
// Every pixel of colour from becomes colour to.
void ChangeColour(std::uint8_t* picture, std::uint8_t from, std::uint8_t to);
// Moves the picture as one run of 64000 bytes by displacement (-63999..63999) pixels: dx - 320 dy
// moves it dx right and dy up, a horizontal move carrying pixels across row ends; what is
// uncovered becomes 0.
void MovePicture(std::uint8_t* picture, int displacement);
// The mouse painter on picture (the screen's graphics memory): the left button paints colour at the pointer, the right button picks the
// colour under it, a key ends it. x, y (script coordinates, y from the bottom) and colour go
// in as the start and come out as the last pointer position and colour. Returns the key that
// ended it; Esc is also pushed, so that the run stops as interrupted.
int MousePaint(std::uint8_t* picture, int& x, int& y, int& colour);

}  // namespace quendix
