// The answer conventions of the yes/no questions, in one place for every screen that asks.
#include "textui/questions.h"

#include "textui/key_codes.h"
#include "textui/messages.h"

namespace quendix {

bool AnswersYes(Question kind, int key) {
  switch (kind) {
    case Question::ExitOrLoad: return key == 'y' || key == 'Y' || key == kKeyEnter;
    case Question::Save: return key != kKeyEsc && key != 'N' && key != 'n';
    case Question::Confirm: return key == 'y' || key == 'Y';
  }
  return false;
}

int AskQuestion(std::string_view text, int attribute, int pageLevel) { return ShowMessage(text, attribute, pageLevel); }

bool AskYes(Question kind, std::string_view text, int attribute, int pageLevel) {
  return AnswersYes(kind, AskQuestion(text, attribute, pageLevel));
}

}  // namespace quendix
