// Holds every #include of src/ against the folder graph: a folder includes only itself and the
// folders its row names, every arrow of a row is used by some file, and the README's layout table
// names the same graph. Exit 1 on a mismatch.
// Usage: check-include-arrows SRC_DIR FOLDER_ARROWS_FILE README
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (c == ' ' || c == ',' || c == '\t' || c == '`' || c == '/') {
      if (!word.empty()) words.insert(word);
      word.clear();
    } else {
      word += c;
    }
  }
  words.erase("nothing");
  return words;
}

// "folder: dependency dependency" lines, as the build writes them.
Graph ReadArrowsFile(const std::string& path) {
  Graph graph;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) graph[line.substr(0, colon)] = Words(line.substr(colon + 1));
  }
  return graph;
}

// The rows "| `folder/` | dependencies |" of the README's table headed "| Folder | May include |".
Graph ReadReadmeTable(const std::string& path) {
  Graph graph;
  std::ifstream in(path);
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("| Folder | May include |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.rfind("|", 0) != 0) break;
    if (line.rfind("|---", 0) == 0) continue;
    std::size_t second = line.find('|', 1);
    std::size_t third = second == std::string::npos ? second : line.find('|', second + 1);
    if (third == std::string::npos) continue;
    std::set<std::string> name = Words(line.substr(1, second - 1));
    if (name.size() != 1) continue;
    graph[*name.begin()] = Words(line.substr(second + 1, third - second - 1));
  }
  return graph;
}

// The target of an include directive in any of its spellings ("#include", "#  include", indented,
// quotes or angle brackets), or "" when the line is none.
std::string IncludeTarget(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return "";
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return "";
  const char close = line[at] == '"' ? '"' : '>';
  const std::size_t end = line.find(close, at + 1);
  if (end == std::string::npos) return "";
  return line.substr(at + 1, end - at - 1);
}

// The first path component of each include of a folder of src/ in a file, with the target.
std::set<std::string> IncludedFolders(const std::filesystem::path& file, const Graph& graph,
                                      std::ostream& lines) {
  std::set<std::string> folders;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string target = IncludeTarget(line);
    const std::size_t slash = target.find('/');
    if (slash == std::string::npos) continue;  // a file beside this one, or a system header
    const std::string folder = target.substr(0, slash);
    if (!graph.count(folder)) continue;  // <sys/stat.h>, <SDL2/SDL.h>: not a folder of src/
    folders.insert(folder);
    lines << folder << ' ' << target << '\n';
  }
  return folders;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "Usage: check-include-arrows SRC_DIR FOLDER_ARROWS_FILE README\n";
    return 2;
  }
  const std::filesystem::path source(argv[1]);
  const Graph graph = ReadArrowsFile(argv[2]);
  const Graph readme = ReadReadmeTable(argv[3]);
  int faults = 0;
  if (graph.empty()) {
    std::cerr << argv[2] << ": no folder graph\n";
    return 1;
  }
  if (readme != graph) {
    std::cerr << argv[3] << ": the layout table (| Folder | May include |) does not match src/CMakeLists.txt\n";
    for (const auto& [folder, dependencies] : graph) {
      auto row = readme.find(folder);
      if (row == readme.end() || row->second != dependencies) std::cerr << "  differs at " << folder << "/\n";
    }
    for (const auto& [folder, dependencies] : readme) {
      if (!graph.count(folder)) std::cerr << "  no such folder in the build: " << folder << "/\n";
    }
    ++faults;
  }
  Graph used;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp" && extension != ".inc") continue;
    const std::string folder = entry.path().lexically_relative(source).begin()->string();
    auto row = graph.find(folder);
    if (row == graph.end()) continue;  // files at the top of src/ belong to no folder
    std::ostringstream includes;
    IncludedFolders(entry.path(), graph, includes);
    std::istringstream read(includes.str());
    std::string included, target;
    while (read >> included >> target) {
      if (included == folder) continue;
      used[folder].insert(included);
      if (row->second.count(included)) continue;
      std::cerr << entry.path().string() << ": includes \"" << target << "\", but " << folder
                << "/ may not include " << included << "/\n";
      ++faults;
    }
  }
  // An arrow no file uses only widens what a folder may reach: the graph says exactly what is used.
  for (const auto& [folder, dependencies] : graph) {
    if (!std::filesystem::is_directory(source / folder)) continue;
    for (const std::string& dependency : dependencies) {
      if (used[folder].count(dependency)) continue;
      std::cerr << argv[2] << ": " << folder << "/ may include " << dependency
                << "/, but none of its files does; drop the arrow\n";
      ++faults;
    }
  }
  return faults == 0 ? 0 : 1;
}
