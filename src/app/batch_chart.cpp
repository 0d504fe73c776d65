// quendix-batch chart: colour charts from and to the palette files of other programs.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/batch_chart.h"
#include "app/batch_command.h"
#include "app/batch_documents.h"
#include "app/batch_output.h"
#include "app/chart_from_palette.h"
#include "app/command_line.h"
#include "app/palette_files.h"
#include "app/picture_files.h"
#include "documents/animation_file.h"
#include "documents/object_file.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"

namespace quendix {

namespace {

// Empty only when the file cannot be opened; an empty file gives an empty string. Binary mode
// keeps each byte as stored, which the 768-byte check in ChartOfSource depends on.
std::optional<std::string> ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The steps stop at the first failure, so CloseDosFile, which completes the file, is reached only
// after every byte was written.
bool WriteHostFile(const std::string& path, const void* data, std::size_t size) {
  DosFileHandle out = OpenReplacingHostFile(path);
  return out && WriteDosFile(*out, data, size) && CloseDosFile(std::move(out));
}

// The extension with its dot, in capitals: "out/sky.rgb" gives ".RGB". A slash after the last dot
// means the dot belongs to a folder, so "v1.2/sky" gives "".
std::string UpperExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
  std::string extension = path.substr(dot);
  for (char& c : extension) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return extension;
}

// The chart of a palette file; prints the problem and gives nothing when it has none.
std::optional<ColorChart> ChartOfPaletteFile(const std::string& path) {
  // The format is used below without a test, so callers must first make sure that PaletteFormatOf
  // knows this path, as ImportPalette and ReadChartOrPalette do.
  const std::optional<PaletteFormat> format = PaletteFormatOf(path);
  const std::optional<std::string> text = ReadHostFile(path);
  if (!text) {
    PrintHostError("File not found: " + path);
    return std::nullopt;
  }
  std::string problem;
  std::optional<ColorChart> chart;
  // Parsing and conversion share one problem text; whichever fails leaves chart empty and its
  // reason is printed below.
  if (const auto colours = ParsePalette(*text, *format, problem)) chart = ChartFromPalette(*colours, problem);
  if (!chart) PrintHostError(path + ": " + problem);
  return chart;
}

// The chart of an object or animation document, read from its folder mounted as a drive of its
// own (no other drive is in use in this run). Prints the problem and gives nothing when it fails.
std::optional<ColorChart> ChartOfDocument(const std::string& path, bool object) {
  const std::size_t slash = path.rfind('/');
  // "art/cat.wbj" splits into "art" and "cat.wbj"; a bare "cat.wbj" is looked for in "." and
  // "/cat.wbj" in "/".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The name is checked first, so a name that does not fit mounts nothing.
  if (!FitsEightDotThree(name) || !MountDrive('D', folder)) {
    PrintHostError("File name " + name + " does not fit the DOS form NAME.EXT (8 and 3 letters or digits)");
    return std::nullopt;
  }
  const std::string dosPath = "D:\\" + UpperCaseAscii(name);
  const std::string baseName = UpperCaseAscii(name.substr(0, name.find('.')));
  if (!DosFileExists(dosPath)) {
    PrintHostError("File not found: " + path);
    return std::nullopt;
  }
  // Only a blank chart to create the document with; the chart returned is the one the document
  // holds after reading.
  ColorChart none{};
  DocumentReadResult read;
  ColorChart chart{};
  if (object) {
    ObjectDocument document = NewObjectDocument(baseName, none);
    read = ReadObjectDocument(dosPath, document);
    chart = document.chart;
  } else {
    AnimationDocument document = NewAnimationDocument(baseName, none);
    read = ReadAnimationDocument(dosPath, document);
    chart = document.chart;
  }
  // A document read only in part is refused, even though its chart was already copied out above.
  if (read.status != DocumentReadStatus::Complete) {
    PrintHostError(path + ": " + DocumentReadProblem(read));
    return std::nullopt;
  }
  return chart;
}

// The chart of a chart file (768 bytes) or of an object or animation document.
std::optional<ColorChart> ChartOfSource(const std::string& path) {
  const std::string extension = UpperExtension(path);
  if (extension == ".RGB") {
    const std::optional<std::string> bytes = ReadHostFile(path);
    // The exact size is required before the copy below, which does no bounds check of its own.
    if (!bytes || bytes->size() != 768) {
      PrintHostError(bytes ? path + ": a colour chart file holds 768 bytes" : "File not found: " + path);
      return std::nullopt;
    }
    ColorChart chart{};
    std::copy(bytes->begin(), bytes->end(), chart.begin());
    return chart;
  }
  // Anything but .WBJ is read as an animation, so callers have to rule out other extensions;
  // RunChartCommand lets only .WNM through besides.
  return ChartOfDocument(path, extension == ".WBJ");
}

// Both names are checked before any file is touched, and the output is opened only once the chart
// is complete, so a bad palette leaves an existing output file alone.
int ImportPalette(const BatchRun& run, const std::string& source, const std::string& output) {
  if (!PaletteFormatOf(source)) return RefuseUsage(run, "chart import reads a .hex, .gpl or .pal palette");
  if (UpperExtension(output) != ".RGB") return RefuseUsage(run, "chart import writes a .RGB colour chart file");
  const std::optional<ColorChart> chart = ChartOfPaletteFile(source);
  if (!chart) return kStatusFailed;
  if (!WriteHostFile(output, chart->data(), chart->size())) {
    PrintHostError("Cannot write " + output);
    return kStatusFailed;
  }
  return 0;
}

}  // namespace

// Takes no documents, although ChartOfSource could read them: only palettes and .RGB files get
// past the tests here.
std::optional<ColorChart> ReadChartOrPalette(const std::string& hostPath) {
  if (PaletteFormatOf(hostPath)) return ChartOfPaletteFile(hostPath);
  if (UpperExtension(hostPath) == ".RGB") return ChartOfSource(hostPath);
  PrintHostError(hostPath + ": a chart comes from a .hex, .gpl or .pal palette or a .RGB chart file");
  return std::nullopt;
}

// Relies on the command line having been checked already: two positionals and an -o option must be
// present, as they are used without a test. Usage errors are reported before the source is read.
int RunChartCommand(const BatchRun& run) {
  const std::string& action = run.positionals[0];
  const std::string& source = run.positionals[1];
  const std::string output = *OptionValue(run, "-o");
  if (action == "import") return ImportPalette(run, source, output);
  if (action != "export") return RefuseUsage(run, "the action is import or export");
  const std::optional<PaletteFormat> format = PaletteFormatOf(output);
  if (!format) return RefuseUsage(run, "chart export writes a .hex, .gpl or .pal palette");
  const std::string extension = UpperExtension(source);
  if (extension != ".RGB" && extension != ".WBJ" && extension != ".WNM") {
    return RefuseUsage(run, "chart export reads a .RGB chart file or a .WBJ or .WNM document");
  }
  const std::optional<ColorChart> chart = ChartOfSource(source);
  if (!chart) return kStatusFailed;
  const std::size_t slash = source.rfind('/');
  const std::string name = source.substr(slash == std::string::npos ? 0 : slash + 1);
  // The palette is named after the source file without folder and last extension: "art/sky.rgb"
  // gives "sky".
  const std::string text = FormatPalette(EightBitPalette(*chart), *format, name.substr(0, name.rfind('.')));
  if (!WriteHostFile(output, text.data(), text.size())) {
    PrintHostError("Cannot write " + output);
    return kStatusFailed;
  }
  return 0;
}

}  // namespace quendix
