// quendix in a web page: the start folder in the browser's storage, the canvas, share links.
//
// The page (page_runtime.js) mounts the browser's storage at /quendix before this runs and puts
// the document of a share link into /share; the build put the shipped files into /shipped and
// the console font into /font.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/web_documents.h"
#include "app/web_home.h"
#include "frontends/web/web_frontend.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "shell/program_start.h"

EM_JS(void, quendix_page_fail, (const char* text), { Module.quendixFail(UTF8ToString(text)); });
EM_JS(void, quendix_page_tell, (const char* text), { Module.quendixTell(UTF8ToString(text)); });
EM_JS(int, quendix_page_confirm, (const char* text), { return confirm(UTF8ToString(text)) ? 1 : 0; });

namespace {

constexpr const char* kHome = "/quendix";
constexpr const char* kShipped = "/shipped";
constexpr const char* kFont = "/font/default8x9.psf";
constexpr const char* kShareFolder = "/share";

quendix::SystemConfig* gConfig = nullptr;
// The shipped colour chart, which share links name instead of writing it out.
std::optional<quendix::ColorChart> gShippedChart;

std::optional<quendix::ColorChart> ReadShippedChart() {
  std::ifstream in(std::string(kShipped) + "/QUENDIX.RGB", std::ios::binary);
  quendix::ColorChart chart{};
  if (!in.read(reinterpret_cast<char*>(chart.data()), static_cast<std::streamsize>(chart.size()))) return std::nullopt;
  return chart;
}

std::string Field(const std::array<char, quendix::kDirectoryBytes>& field) {
  return std::string(field.data(), std::find(field.begin(), field.end(), '\0'));
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Types the keys that open a placed document: its main menu item, then its name in the file chooser.
void TypeOpeningKeys(const quendix::PlacedDocument& placed) {
  quendix::TypeWhenWaiting(std::string(1, placed.menuItem) + placed.baseName + "\r");
}

// The document of a share link: into the work directory (after asking before another file of
// its name is replaced), then opened in its editor.
void OpenSharedDocument(const quendix::SystemConfig& config) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(kShareFolder, error)) {
    const std::string fileName = entry.path().filename().string();
    std::string text = ReadWhole(entry.path());
    if (gShippedChart) text = quendix::WriteShippedChart(text, *gShippedChart);
    const std::string folder = Field(config.folders.workDirectory);
    auto placed = quendix::PlaceDocumentText(fileName, text, folder, false);
    if (placed.status == quendix::PlaceStatus::kDifferent) {
      const std::string question = "The work folder already has a different " + fileName +
                                   ". Replace it with the one of the link?";
      if (quendix_page_confirm(question.c_str())) placed = quendix::PlaceDocumentText(fileName, text, folder, true);
      else quendix_page_tell(("The work folder keeps its own " + fileName + "; the link's document was not saved.").c_str());
    }
    if (placed.status == quendix::PlaceStatus::kRefused) {
      quendix_page_tell(("The link's document cannot be opened: " + placed.problem).c_str());
    } else if (placed.status == quendix::PlaceStatus::kNotWritten) {
      quendix_page_tell(("The link's document cannot be saved as " + fileName + " in " + folder + ".").c_str());
    } else if (placed.status != quendix::PlaceStatus::kDifferent) {
      TypeOpeningKeys(placed);
    }
    std::filesystem::remove(entry.path(), error);
    return;  // one link, one document
  }
}

// "NAME.EXT", a line break and the open document's text form; empty when no editor has one open.
std::string ShareText() {
  auto shared = quendix::OpenDocumentForSharing();
  return shared ? shared->fileName + "\n" + shared->text : std::string();
}

// The host folder of the work directory (0) or the video directory (1); empty when it is not there.
std::string HostFolder(int which) {
  auto host = quendix::HostPathOf(Field(which == 0 ? gConfig->folders.workDirectory : gConfig->folders.videoDirectory));
  return host ? *host : std::string();
}

// An uploaded text form saved as the document fileName in the work directory, replacing one of
// that name when replace is set: "" when saved, "exists" when a different file of that name is
// there and replace is not set, else the problem.
std::string PackUpload(const std::string& fileName, const std::string& text, bool replace) {
  auto placed = quendix::PlaceDocumentText(fileName, text, Field(gConfig->folders.workDirectory), replace);
  switch (placed.status) {
    case quendix::PlaceStatus::kWritten:
    case quendix::PlaceStatus::kSame: return "";
    case quendix::PlaceStatus::kDifferent: return "exists";
    case quendix::PlaceStatus::kRefused: return placed.problem;
    case quendix::PlaceStatus::kNotWritten: break;
  }
  return "cannot write " + fileName;
}

// The page's buttons: "share"; "link-text" TEXT (a text form as a share link carries it, the
// shipped colour chart named); "folder" 0|1; "pack" NAME TEXT 0|1.
std::string PageRequest(const std::vector<std::string>& parts) {
  const std::string& name = parts[0];
  if (name == "share") return ShareText();
  if (name == "link-text" && parts.size() == 2) {
    return gShippedChart ? quendix::NameShippedChart(parts[1], *gShippedChart) : parts[1];
  }
  if (name == "folder" && parts.size() == 2) return HostFolder(parts[1] == "1" ? 1 : 0);
  if (name == "pack" && parts.size() == 4) return PackUpload(parts[1], parts[2], parts[3] == "1");
  return "unknown request " + name;
}

}  // namespace

int main() {
  std::string whyNot;
  if (!quendix::PrepareWebHome(kShipped, kHome, whyNot)) {
    quendix_page_fail(whyNot.c_str());
    return 1;
  }
  gShippedChart = ReadShippedChart();
  quendix::MountDriveC(kHome);
  quendix::ResetConsole();
  std::unique_ptr<quendix::SystemConfig> config = quendix::LoadStartupFiles(quendix::QueryDisplayCombination());
  gConfig = config.get();
  if (!quendix::StartWebFrontend(kFont, whyNot)) {
    quendix_page_fail(whyNot.c_str());
    return 1;
  }
  quendix::SetPageRequestHandler(PageRequest);
  OpenSharedDocument(*config);
  quendix::RunEnvironment(*config);
}
