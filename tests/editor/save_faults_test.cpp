// The environment's F2 under the file layer's fault switch: at every write, rename and sync of a
// save failing as a full disk does, or the program ending there as a kill does, the file on the
// disk is the document saved before or the new one complete, never a mixture, and no temporary
// stays once the folder is saved into again.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "documents/document_samples.h"
#include "documents/object_file.h"
#include "editor/document_files.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/console.h"
#include "platform/file_faults.h"
#include "platform/unfinished_files.h"
#include "textui/key_codes.h"

namespace quendix {
namespace {

class SaveFaultsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SystemConfig changed = DefaultTestConfiguration();
    SetFieldText(changed.settings[kSettingPromptOnSave], "N");
    WriteConfiguration(changed);
  }
  void TearDown() override {
    ArmFileFault(FileStep::kWrite, 0, FileFault::kNone);
    ScreenTest::TearDown();
  }
  static bool Same(const ObjectDocument& a, const ObjectDocument& b) {
    if (a.parts.size() != b.parts.size() || a.descriptions != b.descriptions) return false;
    for (std::size_t k = 0; k < a.parts.size(); ++k) {
      if (a.parts[k].name != b.parts[k].name || a.parts[k].lines != b.parts[k].lines) return false;
    }
    return true;
  }
  // Which of the two the file on the disk is: 0 the old, 1 the new, -1 neither.
  int WhichOnDisk(const ObjectDocument& old, const ObjectDocument& changed) {
    ObjectDocument loaded = NewObjectDocument("BALL", PatternChart(0));
    if (ReadObjectDocument("C:\\WORK\\BALL.WBJ", loaded).status != DocumentReadStatus::Complete) return -1;
    if (Same(loaded, old)) return 0;
    if (Same(loaded, changed)) return 1;
    return -1;
  }
  int Temporaries() {
    int count = 0;
    long pid = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HostPath("WORK"))) {
      count += IsTemporaryName(entry.path().filename().string(), pid);
    }
    return count;
  }
};

TEST_F(SaveFaultsTest, EveryFaultOfASaveLeavesTheOldFileOrTheNewOne) {
  ObjectDocument old = SampleObjectDocument(true);
  SetFieldText(old.name, "BALL");
  ObjectDocument changed = old;
  changed.parts[0].lines.push_back("PLOT 1, 2, 3");
  SetFieldText(changed.descriptions[3], "changed");
  for (FileStep step : {FileStep::kWrite, FileStep::kRename, FileStep::kSync}) {
    for (FileFault action : {FileFault::kFail, FileFault::kEnd}) {
      bool faultCame = true;
      long faults = 0;
      for (long n = 1; faultCame && n < 2000; ++n) {
        SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " " + std::to_string(static_cast<int>(action)) + " " +
                     std::to_string(n));
        ArmFileFault(FileStep::kWrite, 0, FileFault::kNone);
        ObjectDocument first = old;
        ASSERT_EQ(SaveObjectFile(*config, first), kKeyEnter);
        ASSERT_EQ(WhichOnDisk(old, changed), 0);
        if (action == FileFault::kFail) {
          HeadlessKey(kKeyEnter);  // past "Cannot save BALL.WBJ", should it come
          ArmFileFault(step, n, action);
          ObjectDocument second = changed;
          second.saved = 0;
          faultCame = SaveObjectFile(*config, second) == kKeyEsc;  // the report of a failed save
          EXPECT_EQ(second.saved, faultCame ? 0 : 1);
          if (!faultCame) ReadRawKey();  // the key nothing asked for
        } else {
          const pid_t child = fork();
          if (child == 0) {
            ArmFileFault(step, n, action);
            ObjectDocument second = changed;
            SaveObjectFile(*config, second);
            _exit(0);
          }
          int status = 0;
          ASSERT_EQ(waitpid(child, &status, 0), child);
          faultCame = WIFSIGNALED(status);
        }
        ArmFileFault(FileStep::kWrite, 0, FileFault::kNone);
        faults += faultCame;
        const int onDisk = WhichOnDisk(old, changed);
        EXPECT_EQ(onDisk, faultCame ? 0 : 1);
        ObjectDocument again = changed;
        ASSERT_EQ(SaveObjectFile(*config, again), kKeyEnter);  // the folder written again
        EXPECT_EQ(WhichOnDisk(old, changed), 1);
        EXPECT_EQ(Temporaries(), 0);
        if (HasFailure()) return;
      }
      EXPECT_FALSE(faultCame) << "the save never ran past the fault";
      EXPECT_GT(faults, 0) << "no fault came at all";
    }
  }
}

}  // namespace
}  // namespace quendix
