// The file watcher on real folders: a write closed, a file renamed over another, a deletion, and
// what it does not report (a file only read, another folder).
#include "platform/file_watcher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/temporary_drive.h"

namespace quendix {
namespace {

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The names of the changes within a second of waiting (the events are there at once on a quiet
// machine; the second only keeps a busy one from failing the test).
std::vector<std::string> NamesChanged(FileWatcher& watcher) {
  std::vector<std::string> names;
  for (const FileChange& change : WaitForFileChanges(watcher, 1000)) names.push_back(change.name);
  for (const FileChange& change : WaitForFileChanges(watcher, 50)) names.push_back(change.name);
  return names;
}

TEST(FileWatcher, SavesInPlaceAndByRenameAndDeletionsAreReported) {
  TemporaryDriveC drive;
  const std::string folder = drive.Folder();
  const std::string other = drive.HostPath("OTHER");
  std::filesystem::create_directory(other);
  Write(folder + "/BALL.WBJ.txt", "first");
  std::string whyNot;
  FileWatcherHandle watcher = WatchFolders({folder, folder}, whyNot);  // a folder twice is one watch
  ASSERT_TRUE(watcher) << whyNot;
  EXPECT_TRUE(WaitForFileChanges(*watcher, 0).empty());

  Write(folder + "/BALL.WBJ.txt", "in place");
  EXPECT_EQ(NamesChanged(*watcher), std::vector<std::string>{"BALL.WBJ.txt"});

  Write(folder + "/.BALL.swp", "by rename");
  const std::vector<std::string> written = NamesChanged(*watcher);  // the temporary, closed
  EXPECT_EQ(written, std::vector<std::string>{".BALL.swp"});
  std::filesystem::rename(folder + "/.BALL.swp", folder + "/BALL.WBJ.txt");
  EXPECT_EQ(NamesChanged(*watcher), std::vector<std::string>{"BALL.WBJ.txt"});

  std::ifstream(folder + "/BALL.WBJ.txt").get();  // only read: nothing changed
  Write(other + "/ELSE.DAT", "another folder");
  EXPECT_TRUE(WaitForFileChanges(*watcher, 100).empty());

  std::filesystem::remove(folder + "/BALL.WBJ.txt");
  EXPECT_EQ(NamesChanged(*watcher), std::vector<std::string>{"BALL.WBJ.txt"});
  const std::vector<FileChange> none = WaitForFileChanges(*watcher, 0);
  EXPECT_TRUE(none.empty());
}

TEST(FileWatcher, AFolderThatIsNotThereIsRefusedWithTheReason) {
  TemporaryDriveC drive;
  std::string whyNot;
  EXPECT_FALSE(WatchFolders({drive.HostPath("MISSING")}, whyNot));
  EXPECT_NE(whyNot.find("MISSING"), std::string::npos) << whyNot;
}

}  // namespace
}  // namespace quendix
