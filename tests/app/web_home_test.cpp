// The web edition's start folder: the shipped files on the first visit, only the help afterwards.
#include "app/web_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quendix {
namespace {

namespace fs = std::filesystem;

// Runs PrepareWebHome against real folders under the system's temporary directory, with a shipped
// tree as the source and a home folder as the target. SetUp writes the four shipped files, a test
// may then plant or change files on either side, and Prepare makes the call. Calling Prepare twice
// in one test plays a first and a later visit, since what marks the difference lies in the home
// folder itself. All paths go through root, which TearDown deletes.
class WebHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the folder name, so the tests of this fixture don't share
    // files.
    root = fs::temp_directory_path() / ("quendix-web-home-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left; an old home folder would turn the first visit
    // into a later one.
    fs::remove_all(root);
    Write("shipped/QUENDIX.CFG", "config");
    Write("shipped/quendix.hlp", "help 1");
    Write("shipped/WORK/GLOSSY.WBJ", "glossy");
    Write("shipped/VIDEO/SUNTITLE.VDO", "video");
  }
  void TearDown() override { fs::remove_all(root); }

  void Write(const std::string& name, const std::string& text) const {
    // Parent folders are made on demand, so Write("home/...") also creates the home folder.
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(root / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Prepare() const {
    std::string whyNot;
    const bool ok = PrepareWebHome((root / "shipped").string(), (root / "home").string(), whyNot);
    EXPECT_TRUE(ok) << whyNot;
    return ok;
  }

  fs::path root;
};

TEST_F(WebHomeTest, TheFirstVisitGetsEveryShippedFile) {
  fs::create_directories(root / "home");
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(Read("home/QUENDIX.CFG"), "config");
  EXPECT_EQ(Read("home/WORK/GLOSSY.WBJ"), "glossy");
  EXPECT_EQ(Read("home/VIDEO/SUNTITLE.VDO"), "video");
  EXPECT_TRUE(fs::exists(root / "home" / kWebHomeMarker));
}

TEST_F(WebHomeTest, LaterVisitsKeepTheUsersFilesAndDeletionsAndRenewTheHelp) {
  fs::create_directories(root / "home");
  ASSERT_TRUE(Prepare());
  Write("home/WORK/GLOSSY.WBJ", "edited");
  // A missing file must stay missing: the second call may not take it for one that was never
  // delivered.
  fs::remove(root / "home/VIDEO/SUNTITLE.VDO");
  Write("shipped/quendix.hlp", "help 2");
  Write("shipped/WORK/NEW.WBJ", "a new sample");
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(Read("home/WORK/GLOSSY.WBJ"), "edited");
  EXPECT_FALSE(fs::exists(root / "home/VIDEO/SUNTITLE.VDO"));
  EXPECT_FALSE(fs::exists(root / "home/WORK/NEW.WBJ"));  // samples come on the first visit only
  EXPECT_EQ(Read("home/quendix.hlp"), "help 2");
}

TEST_F(WebHomeTest, AFileTheFolderHadBeforeTheFirstVisitIsKept) {
  Write("home/QUENDIX.CFG", "mine");
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(Read("home/QUENDIX.CFG"), "mine");
  EXPECT_EQ(Read("home/WORK/GLOSSY.WBJ"), "glossy");
}

TEST_F(WebHomeTest, AFolderThatCannotBeWrittenIsReported) {
  // A plain file takes the name home, so no folder can be made or filled there.
  Write("home", "a file where the folder should be");
  std::string whyNot;
  EXPECT_FALSE(PrepareWebHome((root / "shipped").string(), (root / "home").string(), whyNot));
  EXPECT_NE(whyNot.find("cannot be put"), std::string::npos);
}

}  // namespace
}  // namespace quendix
