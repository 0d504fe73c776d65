// The "... ? (Y/N)" questions and the one rule per kind of question for which keys mean yes.
#pragma once

#include <string_view>

namespace quendix {

enum class Question {
  ExitOrLoad,     // "Exit object editor ? (Y/N)", "Load configuration ? (Y/N)": "y", "Y" and Enter are yes
  Save,           // "Save configuration ? (Y/N)", "Save NAME ? (Y/N)": all but Esc, "N" and "n" are yes
  Confirm,        // the chart copies, the editors' block, store, recall, copy and delete questions, the file list's " Delete ?": "y" and "Y"
};

// True when key answers a question of the kind with yes.
bool AnswersYes(Question kind, int key);

// Shows the question as a message box and returns the key that answered it (a save question's
// caller passes Esc back, so that the screen stays where it was).
int AskQuestion(std::string_view text, int attribute, int pageLevel);
// Shows the question and tells whether it was answered with yes.
bool AskYes(Question kind, std::string_view text, int attribute, int pageLevel);

}  // namespace quendix
