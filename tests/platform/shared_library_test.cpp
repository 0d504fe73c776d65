// Shared libraries opened while the program runs: their functions are found and called, and a
// library that is missing, one that cannot be bound and a function that is not there are each
// refused with the loader's account of why.
#include "platform/shared_library.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

TEST(SharedLibraryTest, AFunctionOfAnOpenedLibraryIsFoundAndCalled) {
  std::string problem;
  SharedLibraryHandle library = OpenSharedLibrary(QUENDIX_ANSWER_LIBRARY, problem);
  ASSERT_NE(library, nullptr) << problem;
  EXPECT_EQ(SharedLibraryName(*library), QUENDIX_ANSWER_LIBRARY);
  void* found = FindLibrarySymbol(*library, "quendix_fixture_answer", problem);
  ASSERT_NE(found, nullptr) << problem;
  EXPECT_EQ(reinterpret_cast<int (*)()>(found)(), 42);
  EXPECT_EQ(FindLibrarySymbol(*library, "quendix_fixture_question", problem), nullptr);
  EXPECT_NE(problem.find("quendix_fixture_question"), std::string::npos) << problem;
}

TEST(SharedLibraryTest, LibrariesThatCannotBeLoadedAreRefusedWithTheReason) {
  struct Case {
    std::string soname;
    std::string named;  // what the problem must mention
  };
  const Case cases[] = {
      {"libquendix-nowhere.so.7", "libquendix-nowhere.so.7"},
      {QUENDIX_BINARY_DIR "/no-such-folder/libanswer.so", "no-such-folder/libanswer.so"},
      // Every symbol is bound when the library is opened, not at its first call.
      {QUENDIX_UNBOUND_LIBRARY, "quendix_fixture_nowhere"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(OpenSharedLibrary(c.soname, problem), nullptr) << c.soname;
    EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace quendix
