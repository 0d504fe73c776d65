// The notation of the statement catalogue, read at compile time into steps and start tests.
//
// A row of the catalogue is written as three texts, the way a reader of the language states it:
//   start     the tokens a line must begin with: a keyword ("PLOT"), alternatives ("SHIFT|ROTATE"),
//             "L" any letter, "axis" the letter X, Y or Z, "name" a global name, "=" and, with a
//             leading "!", a token that must NOT come next (looked at, not taken);
//   sections  "obj act cam lgt frm": object part, action, camera, light and frame details;
//   form      what follows the start: "e" an expression, "L" a letter, "list" a print list,
//             "cond" a condition, "index" L[e] or L[e][e], "label" a label name, keywords and the
//             separators "," "=" ":", "FLOAT|CHAR" either word; a bracketed tail is optional:
//             "[STEP e]" only when STEP comes next, "[list]" only when the line goes on.
// A mistake in a row's texts stops the compilation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "script/keywords.h"
#include "script/syntax_check.h"
#include "script/syntax_check_reader.h"
#include "script/token.h"

namespace quendix {

enum class StepKind : std::uint8_t {
  Expression,
  Letter,
  Token,        // code, or either code and other
  List,
  Condition,
  IndexPart,
  Label,
  TailIfToken,  // the rest of the form only when the next token is code (it is stepped over)
  TailIfMore,   // the rest of the form only when the line goes on
};

struct FormStep {
  StepKind kind = StepKind::Expression;
  std::uint8_t code = 0;
  std::uint8_t other = 0;
};

constexpr int kMaxFormSteps = 24;
struct Form {
  std::array<FormStep, kMaxFormSteps> steps{};
  int length = 0;
};

// One token of a start: any of the codes (or any letter); a negated test is only looked at.
struct StartTest {
  std::array<std::uint8_t, 6> codes{};
  int count = 0;
  bool anyLetter = false;
  bool negated = false;
};

struct Start {
  std::array<StartTest, 3> tests{};
  int length = 0;
};

using SpecialForm = void (*)(FormReader&);

// A recogniser: its start, its sections, and either a form of steps or a special function.
struct StatementForm {
  Start start;
  unsigned sections = 0;
  Form form;
  SpecialForm special = nullptr;
};

constexpr unsigned SectionBit(SectionKind kind) { return 1u << static_cast<int>(kind); }

namespace notation {

// The words of a text, separated by blanks.
struct Words {
  std::string_view rest;
  consteval bool Next(std::string_view& word) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) return false;
    std::size_t end = rest.find(' ');
    if (end == std::string_view::npos) end = rest.size();
    word = rest.substr(0, end);
    rest.remove_prefix(end);
    return true;
  }
};

consteval bool IsKeywordWord(std::string_view word) {
  for (const VocabularyEntry& entry : kStatementKeywords) {
    if (word == std::string_view(entry.word)) return true;
  }
  return false;
}

// The token code of a keyword or separator of the notation.
consteval std::uint8_t WordCode(std::string_view word) {
  if (word == ",") return kTokenComma;
  if (word == "=") return kTokenEqual;
  if (word == ":") return kTokenColon;
  for (const VocabularyEntry& entry : kStatementKeywords) {
    if (word == std::string_view(entry.word)) return entry.code;
  }
  throw "unknown word in a statement form";
}

consteval FormStep ParseStep(std::string_view word) {
  if (word == "e") return {StepKind::Expression};
  if (word == "L") return {StepKind::Letter};
  if (word == "list") return {StepKind::List};
  if (word == "cond") return {StepKind::Condition};
  if (word == "index") return {StepKind::IndexPart};
  if (word == "label") return {StepKind::Label};
  std::size_t bar = word.find('|');
  if (bar != std::string_view::npos) {
    return {StepKind::Token, WordCode(word.substr(0, bar)), WordCode(word.substr(bar + 1))};
  }
  std::uint8_t code = WordCode(word);
  return {StepKind::Token, code, code};
}

consteval void Push(Form& form, FormStep step) {
  if (form.length == kMaxFormSteps) throw "statement form too long";
  form.steps[form.length++] = step;
}

}  // namespace notation

consteval Form ParseForm(std::string_view text) {
  Form form;
  notation::Words words{text};
  std::string_view word;
  bool closed = false;
  while (words.Next(word)) {
    if (closed) throw "an optional tail must end the form";
    bool tail = word.front() == '[';
    if (tail) word.remove_prefix(1);
    if (!word.empty() && word.back() == ']') {
      word.remove_suffix(1);
      closed = true;
    }
    if (tail && notation::IsKeywordWord(word)) {
      notation::Push(form, {StepKind::TailIfToken, notation::WordCode(word)});
      continue;
    }
    if (tail) notation::Push(form, {StepKind::TailIfMore});
    notation::Push(form, notation::ParseStep(word));
  }
  return form;
}

consteval StartTest ParseStartTest(std::string_view word) {
  StartTest test;
  test.negated = word.front() == '!';
  if (test.negated) word.remove_prefix(1);
  if (word == "L") {
    test.anyLetter = true;
    return test;
  }
  if (word == "axis") word = "X|Y|Z";
  while (!word.empty()) {
    std::size_t bar = word.find('|');
    std::string_view alternative = word.substr(0, bar);
    std::uint8_t code = 0;
    if (alternative == "name") {
      code = kTokenName;
    } else if (alternative.size() == 1 && alternative[0] >= 'X' && alternative[0] <= 'Z') {
      code = static_cast<std::uint8_t>(alternative[0]);
    } else {
      code = notation::WordCode(alternative);
    }
    if (test.count == static_cast<int>(test.codes.size())) throw "too many alternatives";
    test.codes[test.count++] = code;
    word.remove_prefix(bar == std::string_view::npos ? word.size() : bar + 1);
  }
  return test;
}

consteval Start ParseStart(std::string_view text) {
  Start start;
  notation::Words words{text};
  std::string_view word;
  while (words.Next(word)) {
    if (start.length == static_cast<int>(start.tests.size())) throw "start too long";
    start.tests[start.length++] = ParseStartTest(word);
  }
  if (start.length == 0) throw "empty start";
  return start;
}

consteval unsigned ParseSections(std::string_view text) {
  unsigned sections = 0;
  notation::Words words{text};
  std::string_view word;
  while (words.Next(word)) {
    if (word == "obj") sections |= SectionBit(SectionKind::ObjectPart);
    else if (word == "act") sections |= SectionBit(SectionKind::ActionDetails);
    else if (word == "cam") sections |= SectionBit(SectionKind::CameraDetails);
    else if (word == "lgt") sections |= SectionBit(SectionKind::LightDetails);
    else if (word == "frm") sections |= SectionBit(SectionKind::FrameDetails);
    else throw "unknown section";
  }
  return sections;
}

// A row whose form is written in the notation.
consteval StatementForm Statement(std::string_view start, std::string_view sections, std::string_view form) {
  return {ParseStart(start), ParseSections(sections), ParseForm(form), nullptr};
}

// A row whose form is a function of its own.
consteval StatementForm Special(std::string_view start, std::string_view sections, SpecialForm special) {
  return {ParseStart(start), ParseSections(sections), Form{}, special};
}

}  // namespace quendix
