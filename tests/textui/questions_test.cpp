// The yes/no questions: which keys answer yes for each kind of question, and the box they show in.
#include "textui/questions.h"

#include <gtest/gtest.h>

#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

// Save takes any key as yes except n, N and Esc, while the other two kinds need an explicit yes.
// Enter counts for ExitOrLoad but not for Confirm.
TEST(Questions, WhichKeysAnswerYes) {
  struct Case {
    int key;
    // The chart column holds the answers expected for Question::Confirm.
    bool exitOrLoad, save, chart;
  } cases[] = {
      {'y', true, true, true},     {'Y', true, true, true},      {kKeyEnter, true, true, false},
      {'n', false, false, false},  {'N', false, false, false},   {kKeyEsc, false, false, false},
      {'j', false, true, false},   {' ', false, true, false},    {kKeyF2, false, true, false},
      {kKeyDown, false, true, false}, {0, false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswersYes(Question::ExitOrLoad, c.key), c.exitOrLoad) << c.key;
    EXPECT_EQ(AnswersYes(Question::Save, c.key), c.save) << c.key;
    EXPECT_EQ(AnswersYes(Question::Confirm, c.key), c.chart) << c.key;
  }
}

using QuestionBoxTest = ScreenTest;

TEST_F(QuestionBoxTest, AQuestionShowsItsBoxAndTakesTheAnswer) {
  std::string shown;
  ObserveEachWait([&] {
    // Keeps the row of the first wait only, so the two later boxes don't replace the text checked
    // below.
    if (shown.empty()) shown = RowText(41, 1, 80);
  });
  HeadlessKey(kKeyEnter);
  EXPECT_TRUE(AskYes(Question::ExitOrLoad, "Exit object editor ? (Y/N)", 0x4E, 1));
  EXPECT_NE(shown.find("  Exit object editor ? (Y/N)  "), std::string::npos) << shown;
  EXPECT_EQ(WindowDepth(), 0);
  // The same Enter that meant yes above must mean no for a Confirm question.
  HeadlessKey(kKeyEnter);
  EXPECT_FALSE(AskYes(Question::Confirm, "Load system color chart ? (Y/N)", 0x4E, 1));
  HeadlessKey(kKeyEsc);
  // AskQuestion hands back the key itself and leaves it to the caller to judge it.
  EXPECT_EQ(AskQuestion("Save ROBOT ? (Y/N)", 0x1E, 1), kKeyEsc);
}

}  // namespace
}  // namespace quendix
