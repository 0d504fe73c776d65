// The documents the web page passes in and out: share links and uploaded text forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/system_config.h"

namespace quendix {

// A document as a share link carries it: its file name ("SCENE.WBJ") and its text form.
struct SharedDocument {
  std::string fileName;
  std::string text;
};

// The document of the editor screen open now, in its text form without the stored picture (the
// one who opens the link renders it again): nothing when no editor has a document open.
std::optional<SharedDocument> OpenDocumentForSharing();

// A share link's text names the shipped colour chart in one line instead of writing out its 256
// entries, when the document's chart is that one: so the samples' links stay short.
inline constexpr const char* kShippedChartLine = "color chart: shipped";
// The text with the chart block of `shipped` replaced by that line; unchanged for another chart.
std::string NameShippedChart(const std::string& text, const ColorChart& shipped);
// The text with that line replaced by the chart block of `shipped` again.
std::string WriteShippedChart(const std::string& text, const ColorChart& shipped);

enum class PlaceStatus {
  kWritten,    // the file is new or replaced
  kSame,       // the folder has the file already with the same content
  kDifferent,  // the folder has a different file of that name, which was kept
  kRefused,    // the name or the text is not a sound document (problem says why)
  kNotWritten, // the file could not be written
};

struct PlacedDocument {
  PlaceStatus status = PlaceStatus::kRefused;
  std::string problem;
  std::string baseName;  // "SCENE"
  char menuItem = 0;     // the main menu item of its editor: '1' object, '2' animation, '3' frame
};

// Puts the document a text form describes into the directory (a DOS path, "C:\WORK") as
// fileName, NAME.EXT with the extension of its kind. An existing file of that name that holds
// another document is replaced only when replace is true.
PlacedDocument PlaceDocumentText(std::string_view fileName, std::string_view text, std::string_view directory,
                                 bool replace);

}  // namespace quendix
