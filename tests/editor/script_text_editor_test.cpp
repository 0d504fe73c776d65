// The script text editor with real key sequences: line editing, moves, blocks, search, leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "editor/script_editor_harness.h"
#include "textui/key_codes.h"

namespace quendix {
namespace {

// Plays scripted keys into the script text editor and checks the lines, the saved flag, the clip
// file and the screens that result. A test first queues its events and keeps Next() at the moments
// it cares about; nothing is edited until Run plays the queue. Only after Run does At turn a kept
// index into the screen seen before that event. Run returns the number of lines left, and saved
// drops from 1 to 0 once the document changes. Tests with several cases call NewRun between them,
// so that indexes count from a fresh queue.
constexpr std::uint8_t kCtrlK = 11, kCtrlL = 12, kCtrlO = 15, kCtrlY = 25;

// Page 2: the first text row is 9, its first column 5.
constexpr int kFirstRow = 9;

bool HasHeader(ScriptSection kind) { return kind == kSectionObjectPart || kind == kSectionAnimationObject; }

TEST_F(ScriptEditorTest, EnterSplitsTheLineAtTheCursor) {
  ScriptLines lines{"PLOT 1, 2, 3"};
  // Offsets count from 0: "PLOT 1, " fills 0 to 7, so eight steps put the cursor on offset 8, the
  // 2. The space before it stays with the first half.
  Ext(kKeyRight, 8);  // before the 2
  Key(kKeyEnter);
  std::size_t afterSplit = Next();
  Key(kKeyEsc);
  EXPECT_EQ(Run(lines, kSectionAction), 2);
  EXPECT_EQ(lines, (ScriptLines{"PLOT 1, ", "2, 3"}));
  EXPECT_EQ(saved, 0);
  const ScreenCopy& screen = At(afterSplit);
  EXPECT_EQ(StatusLine(screen), 2);
  EXPECT_EQ(screen.Row(kFirstRow, 5, 12), "PLOT 1, ");
  EXPECT_EQ(screen.Row(kFirstRow + 1, 5, 8), "2, 3");
  EXPECT_EQ(screen.Char(5, kFirstRow + 1), '2');  // the cursor cell: column 0 of the new line
  // 0xDB marks the cursor cell; the other tests use it the same way to find the cursor on a
  // screen.
  EXPECT_EQ(screen.Attr(5, kFirstRow + 1), 0xDB);
}

TEST_F(ScriptEditorTest, DelAtTheEndJoinsTheNextLineCutAt255) {
  struct JoinCase {
    std::string first, second, joined;
  };
  const std::string a200(200, 'a'), b100(100, 'b');
  // The second case has 200 + 100 = 300 characters, so 55 of the b's fit under the limit of 255
  // and the other 45 are lost. The third joins an empty line, which just removes it.
  const JoinCase cases[] = {
      {"PLOT 1,", " 2, 3", "PLOT 1, 2, 3"},
      {a200, b100, a200 + std::string(55, 'b')},
      {"X", "", "X"},
  };
  for (const JoinCase& c : cases) {
    NewRun();
    // The extra "END" line shows that one Del joins a single line and leaves those below alone.
    ScriptLines lines{c.first, c.second, "END"};
    Ext(kKeyEnd);
    if (c.first.size() > 1) Ext(kKeyRight);  // End stops on the last character of a long line
    Ext(kKeyDel);
    Key(kKeyEsc);
    EXPECT_EQ(Run(lines, kSectionAction), 2);
    EXPECT_EQ(lines, (ScriptLines{c.joined, "END"})) << c.first;
    EXPECT_LE(lines[0].size(), 255u);
  }
}

// 100 lines is the limit Run passes by default, so each key here that would add a line has to
// leave the text as it was.
TEST_F(ScriptEditorTest, AFullSectionDoesNotSplitOrInsert) {
  ScriptLines lines = NumberedLines(100);
  // One step right puts the cursor inside "L1", where Enter would split the line if there were
  // room.
  Ext(kKeyRight);
  Key(kKeyEnter);  // stores the line and moves down
  std::size_t afterEnter = Next();
  Ext(kKeyIns);
  Key(kCtrlK);
  Ext(kKeyCtrlEnd);
  Ext(kKeyDown);  // there is no row after the last line
  std::size_t atEnd = Next();
  Key(kKeyEsc);
  EXPECT_EQ(Run(lines, kSectionAction), 100);
  EXPECT_EQ(lines, NumberedLines(100));
  // Refused insertions must not mark the document as changed, although Enter, Ins and Ctrl-K were
  // all pressed.
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(StatusLine(At(afterEnter)), 2);
  EXPECT_EQ(StatusLine(At(atEnd)), 100);
}

TEST_F(ScriptEditorTest, CtrlKCopiesTheLineOrTheBlockAtTheCursor) {
  struct CopyCase {
    const char* what;
    // The keys are held as a function because calling it queues events: that must happen after
    // NewRun, or the keys of all cases would land in one queue.
    std::function<void()> keys;
    ScriptLines expected;
    int cursorLine;
  };
  const CopyCase cases[] = {
      {"no block: the line is duplicated", [&] { Ext(kKeyDown); Key(kCtrlK); },
       {"L1", "L2", "L2", "L3", "L4", "L5", "L6"}, 3},
      {"a block above the cursor", [&] { Ext(kKeyDown); Ext(kKeyCtrlPgDn, 3); Key(kCtrlK); },
       {"L1", "L2", "L3", "L4", "L2", "L3", "L4", "L5", "L6"}, 8},
      {"a block below the cursor moves down with its lines",
       [&] { Ext(kKeyDown, 3); Ext(kKeyCtrlPgDn, 2); Ext(kKeyCtrlHome); Key(kCtrlK); },
       {"L4", "L5", "L1", "L2", "L3", "L4", "L5", "L6"}, 3},
      {"the cursor inside the block", [&] { Ext(kKeyDown); Ext(kKeyCtrlPgDn, 3); Ext(kKeyUp); Key(kCtrlK); },
       {"L1", "L2", "L3", "L4", "L5", "L6"}, 4},
  };
  for (const CopyCase& c : cases) {
    NewRun();
    // Put back by hand, because an earlier case that copied lines has left it at 0.
    saved = 1;
    ScriptLines lines = NumberedLines(6);
    c.keys();
    std::size_t after = Next();
    Key(kKeyEsc);
    Run(lines, kSectionAction);
    EXPECT_EQ(lines, c.expected) << c.what;
    EXPECT_EQ(StatusLine(At(after)), c.cursorLine) << c.what;
    // Six lines means nothing was copied, and then the document must still count as saved.
    EXPECT_EQ(saved, lines.size() == 6 ? 1 : 0) << c.what;
  }
}

TEST_F(ScriptEditorTest, ACopyStopsWhenTheSectionIsFull) {
  ScriptLines lines = NumberedLines(29);
  Ext(kKeyCtrlPgDn, 3);  // L1..L3 marked, the cursor on L4
  Key(kCtrlK);
  Key(kKeyEsc);
  // 29 lines under a limit of 30 leave room for one. Of the three marked lines only L1 is copied,
  // in front of L4, which moves from index 3 to index 4.
  EXPECT_EQ(Run(lines, kSectionCamera, 30), 30);
  EXPECT_EQ(lines[3], "L1");
  EXPECT_EQ(lines[4], "L4");
}

TEST_F(ScriptEditorTest, ThreeCtrlPgDnMarkLinesFiveToSevenAndF7AsksToStoreTheBlock) {
  ScriptLines lines = NumberedLines(10);
  Ext(kKeyDown, 4);  // line 5
  Ext(kKeyCtrlPgDn, 3);
  std::size_t marked = Next();
  Ext(kKeyF7);
  std::size_t question = Next();
  Type("y");
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  const ScreenCopy& screen = At(marked);
  EXPECT_EQ(StatusLine(screen), 8);
  for (int line = 1; line <= 10; ++line) {
    if (line == 8) continue;  // the row being edited
    // 0x7F is the colour of a marked row and 0x7A that of a plain one. Columns 5 and 76 are the
    // two ends of the text window, so the marking has to span its full width.
    std::uint8_t expected = line >= 5 && line <= 7 ? 0x7F : 0x7A;
    EXPECT_EQ(screen.Attr(5, kFirstRow + line - 1), expected) << "line " << line;
    EXPECT_EQ(screen.Attr(76, kFirstRow + line - 1), expected) << "line " << line;
  }
  EXPECT_EQ(At(question).Message(2), "Store block ? (Y/N)");
  // The store question appears in 0x1E, while the question before deleting a block uses 0x4E.
  EXPECT_EQ(At(question).Attr(60, 42), 0x1E);
  EXPECT_EQ(ReadHostFile("QUENDIX.TXT"), "L5\r\nL6\r\nL7\r\n");
}

TEST_F(ScriptEditorTest, MarkingUpwardAndTheAltKeys) {
  struct MarkCase {
    std::uint8_t key;
    int presses;
    int first, last;  // the marked lines, from 1
    int cursorLine;
  };
  const MarkCase cases[] = {
      {kKeyCtrlPgUp, 2, 4, 5, 3},
      {kKeyAltPgUp, 3, 3, 5, 2},
      {kKeyAltPgDn, 2, 5, 6, 7},
  };
  for (const MarkCase& c : cases) {
    NewRun();
    ScriptLines lines = NumberedLines(10);
    Ext(kKeyDown, 4);
    Ext(c.key, c.presses);
    std::size_t marked = Next();
    Ext(kKeyF7);
    Type("y");
    Key(kKeyEsc);
    Run(lines, kSectionAction);
    // The key is converted to int because a stream prints a std::uint8_t as a character, which
    // would make the failure text unreadable.
    EXPECT_EQ(StatusLine(At(marked)), c.cursorLine) << int{c.key};
    std::string expected;
    for (int line = c.first; line <= c.last; ++line) expected += "L" + std::to_string(line) + "\r\n";
    EXPECT_EQ(ReadHostFile("QUENDIX.TXT"), expected) << int{c.key};
  }
}

TEST_F(ScriptEditorTest, F7WithoutABlockStoresTheWholeSectionAndNoKeepsTheFile) {
  WriteHostFile("QUENDIX.TXT", "old\r\n");
  // The empty middle line must reach the file as a bare line end, so that the number of lines
  // survives.
  ScriptLines lines{"A = 1", "", "PLOT A, 2, 3"};
  Ext(kKeyF7);
  std::size_t question = Next();
  Type("n");
  Ext(kKeyF7);
  Type("Y");
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  EXPECT_EQ(At(question).Message(2), "Store editor ? (Y/N)");
  EXPECT_EQ(ReadHostFile("QUENDIX.TXT"), "A = 1\r\n\r\nPLOT A, 2, 3\r\n");
  EXPECT_EQ(saved, 1);  // storing changes nothing of the document
}

TEST_F(ScriptEditorTest, StoreThenRecallThroughTheClipFile) {
  ScriptLines source{"SHIFT X, 1", "ROTATE Y, 2", "COMPILE"};
  Ext(kKeyDown);
  Ext(kKeyCtrlPgDn, 2);
  Ext(kKeyF7);
  Type("y");
  Key(kKeyEsc);
  Run(source, kSectionAction);
  // An ASSERT, since the second half recalls this very file and would mean nothing with other
  // contents.
  ASSERT_EQ(ReadHostFile("QUENDIX.TXT"), "ROTATE Y, 2\r\nCOMPILE\r\n");

  NewRun();
  // The two empty lines at the end show the order of events: recalling two lines makes six, then
  // Esc drops the empty end and four remain.
  ScriptLines target{"A = 1", "B = 2", "", ""};
  Ext(kKeyDown);
  Ext(kKeyF8);
  std::size_t question = Next();
  Type("y");
  std::size_t afterRecall = Next();
  Key(kKeyEsc);
  saved = 1;
  EXPECT_EQ(Run(target, kSectionAction), 4);
  EXPECT_EQ(At(question).Message(2), "Recall block ? (Y/N)");
  EXPECT_EQ(target, (ScriptLines{"A = 1", "ROTATE Y, 2", "COMPILE", "B = 2"}));
  EXPECT_EQ(StatusLine(At(afterRecall)), 4);
  EXPECT_EQ(saved, 0);
}

TEST_F(ScriptEditorTest, RecallReadsForeignLineEndsAndLongLines) {
  const std::string a255(255, 'a'), b300(300, 'b');
  // The length 11 is needed to keep the zero byte inside the string, as a plain literal would end
  // there. "after" is a separate literal because its first letters are hex digits and would be
  // read as part of the \x escape.
  WriteHostFile("QUENDIX.TXT", "one\ntwo\r\n" + a255 + "\r\n" + b300 + std::string("\nzero\0byte\n", 11) + "\x1A" + "after");
  ScriptLines lines{"X"};
  Ext(kKeyF8);
  Type("y");
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  // A line of exactly 255 characters yields no extra empty line, while 300 characters become 255 +
  // 45. The zero byte cuts its line to "zero", and reading ends at the 0x1A byte, so "after" does
  // not appear. X, the line under the cursor, is pushed to the end.
  EXPECT_EQ(lines, (ScriptLines{"one", "two", a255, std::string(255, 'b'), std::string(45, 'b'), "zero", "X"}));
}

TEST_F(ScriptEditorTest, RecallStopsAtAFullSectionAndAMissingFileInsertsNothing) {
  WriteHostFile("QUENDIX.TXT", "C1\r\nC2\r\nC3\r\n");
  ScriptLines lines = NumberedLines(28);
  Ext(kKeyF8);
  Type("y");
  Key(kKeyEsc);
  Run(lines, kSectionLight, 30);
  // Checked with ASSERT before the lines are indexed. 28 lines under a limit of 30 take C1 and C2,
  // and C3 is left out.
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "C1");
  EXPECT_EQ(lines[1], "C2");
  EXPECT_EQ(lines[2], "L1");

  NewRun();
  std::filesystem::remove(HostPath("QUENDIX.TXT"));
  ScriptLines other{"A"};
  // The first run recalled lines, so the flag is set again to show that a recall without a file
  // does not touch it.
  saved = 1;
  Ext(kKeyF8);
  Type("y");
  Key(kKeyEsc);
  Run(other, kSectionLight, 30);
  EXPECT_EQ(other, ScriptLines{"A"});
  EXPECT_EQ(saved, 1);
}

TEST_F(ScriptEditorTest, CtrlDelRemovesTheLineOrAsksForTheBlock) {
  ScriptLines lines = NumberedLines(7);
  Key(kCtrlY);  // no block: the line goes
  Ext(kKeyCtrlPgDn, 3);  // L2..L4, the cursor on L5
  Key(kCtrlY);
  std::size_t question = Next();
  Type("n");  // keeps everything
  // This second press works on the same block: answering "n" kept the marking as well as the
  // lines.
  Key(kCtrlY);
  Type("y");
  std::size_t afterDelete = Next();
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  EXPECT_EQ(At(question).Message(2), "Delete block ? (Y/N)");
  EXPECT_EQ(At(question).Attr(60, 42), 0x4E);
  EXPECT_EQ(lines, (ScriptLines{"L5", "L6", "L7"}));
  EXPECT_EQ(StatusLine(At(afterDelete)), 1);  // the cursor followed its line up
  EXPECT_EQ(At(afterDelete).Attr(5, kFirstRow + 1), 0x7A);  // the block is gone
}

TEST_F(ScriptEditorTest, LinesMoveUpAndDownWithTheCursor) {
  struct MoveCase {
    std::function<void()> keys;
    ScriptLines expected;
    int cursorLine;
  };
  // Ctrl-O and Ctrl-Up both move the line up, Ctrl-L and Ctrl-Down both move it down. The cursor
  // goes along, which is why repeated presses carry the same line: L1 is at the bottom after two
  // moves and a third has no effect.
  const MoveCase cases[] = {
      {[&] { Key(kCtrlO); }, {"L1", "L2", "L3"}, 1},  // the first line cannot go up
      {[&] { Ext(kKeyDown); Key(kCtrlO); }, {"L2", "L1", "L3"}, 1},
      {[&] { Ext(kKeyDown); Ext(kKeyCtrlUp); }, {"L2", "L1", "L3"}, 1},
      {[&] { Key(kCtrlL); Key(kCtrlL); }, {"L2", "L3", "L1"}, 3},
      {[&] { Ext(kKeyCtrlDown, 3); }, {"L2", "L3", "L1"}, 3},  // the last line cannot go down
  };
  for (const MoveCase& c : cases) {
    NewRun();
    ScriptLines lines = NumberedLines(3);
    c.keys();
    std::size_t after = Next();
    Key(kKeyEsc);
    Run(lines, kSectionAction);
    EXPECT_EQ(lines, c.expected);
    EXPECT_EQ(StatusLine(At(after)), c.cursorLine);
  }
}

TEST_F(ScriptEditorTest, InsOpensAnEmptyLineAtTheCursorAndTheBlockMovesWithItsLines) {
  ScriptLines lines = NumberedLines(4);
  Ext(kKeyDown, 2);
  Ext(kKeyCtrlPgDn);  // L3 marked, the cursor on L4
  // The cursor must leave the block and go above it, so that the new line shifts the marked one.
  Ext(kKeyCtrlHome);
  Ext(kKeyIns);
  Ext(kKeyF7);
  Type("y");
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  EXPECT_EQ(lines, (ScriptLines{"", "L1", "L2", "L3", "L4"}));
  EXPECT_EQ(ReadHostFile("QUENDIX.TXT"), "L3\r\n");
  EXPECT_EQ(saved, 0);
}

TEST_F(ScriptEditorTest, PageKeysMoveTheViewAndTheCursor) {
  ScriptLines lines = NumberedLines(100);
  struct Step {
    std::uint8_t key;
    int line;  // the status after it
    int row;   // the cursor's screen row
  };
  // The window shows 36 rows, 9 to 44, and a page key moves the cursor by 35 lines, so one line
  // stays in view. PgDn gives 1, 36, 71 and then 100, the last line, instead of 106. PgUp gives
  // 65, 30 and then 1. PgDn leaves the cursor on the bottom row and PgUp on the top row.
  const Step steps[] = {
      {kKeyPgDn, 36, 44},  {kKeyPgDn, 71, 44}, {kKeyPgDn, 100, 44}, {kKeyPgUp, 65, 9},
      {kKeyPgUp, 30, 9},   {kKeyPgUp, 1, 9},   {kKeyCtrlEnd, 100, 44}, {kKeyCtrlHome, 1, 9},
      {kKeyDown, 2, 10},   {kKeyUp, 1, 9},     {kKeyUp, 1, 9},
  };
  std::vector<std::size_t> marks;
  for (const Step& step : steps) {
    Ext(step.key);
    marks.push_back(Next());
  }
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const ScreenCopy& screen = screens[marks[i]];
    EXPECT_EQ(StatusLine(screen), steps[i].line) << "step " << i;
    std::string label = "L" + std::to_string(steps[i].line);
    // The text starts at column 5, so a label of n characters ends at column 4 + n; "L100" takes
    // columns 5 to 8.
    EXPECT_EQ(screen.Row(steps[i].row, 5, 4 + static_cast<int>(label.size())), label) << "step " << i;
    EXPECT_EQ(screen.Attr(5, steps[i].row), 0xDB) << "step " << i;
  }
  EXPECT_EQ(saved, 1);
}

TEST_F(ScriptEditorTest, ShortSectionsPageToTheirEnd) {
  struct EndCase {
    ScriptSection kind;
    int lines;
    std::uint8_t key;
    int line;
  };
  const EndCase cases[] = {
      {kSectionAction, 10, kKeyPgDn, 10},
      {kSectionAction, 10, kKeyCtrlEnd, 10},
      {kSectionAction, 0, kKeyCtrlEnd, 1},  // the row after the last line
      {kSectionObjectPart, 10, kKeyPgDn, 10},
      {kSectionObjectPart, 0, kKeyCtrlEnd, 0},  // the header row
  };
  for (const EndCase& c : cases) {
    NewRun();
    ScriptLines lines = NumberedLines(c.lines);
    Ext(c.key);
    std::size_t after = Next();
    Key(kKeyEsc);
    Run(lines, c.kind);
    EXPECT_EQ(StatusLine(At(after)), c.line) << c.kind << " " << c.lines << " " << int{c.key};
  }
}

TEST_F(ScriptEditorTest, F3FindsPlotInAnyCaseAndF4ReplacesOnlyTheExactCase) {
  // PLOT is the only possible match and stands above the last line, so a search that starts below
  // it can fail.
  ScriptLines lines{"A = 1", "B = 2", "PLOT 1, 2, 3", "C = 3"};
  Ext(kKeyF3);
  Type("plot");
  std::size_t prompt = Next();
  Key(kKeyEnter);
  std::size_t found = Next();
  Ext(kKeyF3);
  std::size_t offered = Next();
  Key(kKeyEnter);  // the previous text again, from the line after the cursor
  std::size_t notFound = Next();
  Key(kKeyEnter);
  Ext(kKeyF4);
  Type("plot");
  Key(kKeyEnter);
  Type("DRAW");
  Key(kKeyEnter);
  std::size_t afterReplace = Next();
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  EXPECT_NE(At(prompt).Row(42).find("Search for plot"), std::string::npos);
  EXPECT_EQ(StatusLine(At(found)), 3);
  EXPECT_EQ(At(found).Attr(5, kFirstRow + 2), 0xDB);  // column 0
  EXPECT_NE(At(offered).Row(42).find("Search for plot"), std::string::npos);
  EXPECT_EQ(At(notFound).Message(2), "Not found");
  EXPECT_EQ(At(notFound).Attr(66, 42), 0x5F);
  // "plot" finds PLOT in a search but must not replace it, so the text and the saved flag stay as
  // they were.
  EXPECT_EQ(lines[2], "PLOT 1, 2, 3");
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(StatusLine(At(afterReplace)), 3);
}

TEST_F(ScriptEditorTest, AFoundLineFarDownIsShownOnRow30) {
  // The two matches differ in case, and both differ from the typed "Polygon".
  ScriptLines lines = NumberedLines(50);
  lines[40] = "POLYGON 0,0,0 : 1,0,0";
  lines[10] = "polygon 0,0,0 : 0,1,0";
  Ext(kKeyF3);
  Type("Polygon");
  Key(kKeyEnter);
  std::size_t near = Next();
  Ext(kKeyF3);
  Key(kKeyEnter);
  std::size_t far = Next();
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  EXPECT_EQ(StatusLine(At(near)), 11);
  EXPECT_EQ(At(near).Attr(5, kFirstRow + 10), 0xDB);
  EXPECT_EQ(StatusLine(At(far)), 41);
  EXPECT_EQ(At(far).Attr(5, kFirstRow + 30), 0xDB);
  EXPECT_EQ(At(far).Row(kFirstRow, 5, 11), "polygon");  // the view starts 30 lines above it
}

TEST_F(ScriptEditorTest, F4ReplacesEveryOccurrenceInTheBlockOnly) {
  // 254 characters, just under the limit, so that the replacements push the line over it.
  const std::string longLine = "AB" + std::string(250, ' ') + "AB";
  ScriptLines lines{"A = A + A", "AA", longLine, "A = 1"};
  Ext(kKeyCtrlPgDn, 3);
  Ext(kKeyF4);
  std::size_t prompt = Next();
  Type("A");
  Key(kKeyEnter);
  Type("AAAA");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  EXPECT_NE(At(prompt).Row(42).find("Block search for "), std::string::npos);
  std::string longReplaced = "AAAAB" + std::string(250, ' ') + "AAAAB";
  // Inserted text is not searched again: each A gives exactly four, so "AA" becomes eight. The
  // long line grows to 5 + 250 + 5 = 260 and is cut at 255, which removes the whole replaced end.
  // "A = 1" lies outside the block and stays.
  EXPECT_EQ(lines, (ScriptLines{"AAAA = AAAA + AAAA", "AAAAAAAA", longReplaced.substr(0, 255), "A = 1"}));
  EXPECT_EQ(saved, 0);
}

TEST_F(ScriptEditorTest, F5ChecksEveryLineWithTheCheckOfItsSection) {
  struct CheckCase {
    ScriptSection kind;
    ScriptLines lines;
    std::string message;
    int cursorLine;  // where the cursor goes; the first line when every line passes
  };
  ScriptLines farDown = NumberedLines(45);
  // Every line must pass the check except the one at index 40, which lacks its closing bracket. It
  // lies below the 36 visible rows, so the cursor has to move to a line that was out of view.
  for (std::string& line : farDown) line = "X = 1";
  farDown[40] = "X = (1 + 2";
  // The same line can pass in one section and fail in another: PLOT 1, 2, 3 passes in an object
  // part but not in an action, and COMPILE passes in an action but not in a frame section.
  const CheckCase cases[] = {
      {kSectionAction, {"A = 1", "COMPILE", "PLOT 1, 2, 3", "B = 2"}, "Errors", 3},
      {kSectionObjectPart, {"A = 1", "PLOT 1, 2, 3", "", "// a note"}, "Correct", 1},
      {kSectionCamera, {"FOCUS 2", "POSITION 0, 0, -5"}, "Correct", 1},
      {kSectionLight, {"LIGHT CAMERA", "LIGHT CAMERA, 1"}, "Errors", 2},
      {kSectionFrame, {"SAVECHART", "FILTER 2"}, "Correct", 1},
      {kSectionFrame, {"SAVECHART", "COMPILE"}, "Errors", 2},
      {kSectionAction, farDown, "Errors", 41},
  };
  for (const CheckCase& c : cases) {
    NewRun();
    ScriptLines lines = c.lines;
    if (HasHeader(c.kind)) Ext(kKeyDown);  // from the header row to the first line
    Ext(kKeyCtrlPgDn);  // a block, which the check drops
    Ext(kKeyF5);
    std::size_t message = Next();
    Key(kKeyEnter);
    std::size_t after = Next();
    Key(kKeyEsc);
    Run(lines, c.kind);
    const int page = HasHeader(c.kind) ? 3 : 2;
    EXPECT_EQ(At(message).Message(page), c.message) << c.lines.back();
    // A message box sits one column and one row further on for each page level: 71, 42 on page 2
    // and 72, 43 on page 3.
    EXPECT_EQ(At(message).Attr(page + 69, page + 40), c.message == "Errors" ? 0x4E : 0x1E) << c.lines.back();
    int expectedLine = c.message == "Errors" ? c.cursorLine : 2;  // passing: where the block keys left it
    EXPECT_EQ(StatusLine(At(after)), expectedLine) << c.lines.back();
    const int firstRow = HasHeader(c.kind) ? 10 : 9;
    EXPECT_EQ(At(after).Attr(HasHeader(c.kind) ? 7 : 6, firstRow + (HasHeader(c.kind) ? 1 : 0)), 0x7A)
        << "the block is dropped";
    EXPECT_EQ(lines, c.lines);
  }
}

// F5 and Ctrl-Enter check the section's own lines, which show the upper-casing of the tokenizer
// afterwards as after an execution: single letters and string contents, not names or keywords.
TEST_F(ScriptEditorTest, ChecksUpperCaseTheLettersAndLiteralsOfTheLines) {
  for (const bool wholeSection : {true, false}) {
    NewRun();
    ScriptLines lines{"a = sin b", "print \"ok\", speed"};
    if (HasHeader(kSectionObjectPart)) Ext(kKeyDown);
    if (wholeSection) {
      Ext(kKeyF5);
      Next();
      Key(kKeyEnter);
    } else {
      Key(kKeyCtrlEnter);
    }
    Key(kKeyEsc);
    Run(lines, kSectionObjectPart);
    // F5 goes through both lines. Ctrl-Enter checks only the first, where the cursor is, so the
    // "ok" in the second line keeps its case.
    const ScriptLines checked = wholeSection ? ScriptLines{"A = sin B", "print \"OK\", speed"}
                                             : ScriptLines{"A = sin B", "print \"ok\", speed"};
    EXPECT_EQ(lines, checked) << (wholeSection ? "F5" : "Ctrl-Enter");
  }
}

TEST_F(ScriptEditorTest, CtrlEnterChecksTheLineOrDropsTheBlock) {
  ScriptLines lines{"PLOT 1, 2", "A = 1", "B = 2", "C = 3"};
  Key(kKeyCtrlEnter);  // the line fails: the cursor stays
  std::size_t failed = Next();
  Ext(kKeyDown);
  Key(kKeyCtrlEnter);  // passes: down
  std::size_t passed = Next();
  Ext(kKeyCtrlPgDn);
  Key(kKeyCtrlEnter);  // a block: dropped, and down
  std::size_t dropped = Next();
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  EXPECT_EQ(StatusLine(At(failed)), 1);
  EXPECT_EQ(StatusLine(At(passed)), 3);
  EXPECT_EQ(StatusLine(At(dropped)), 5);
  EXPECT_EQ(At(dropped).Attr(5, kFirstRow + 2), 0x7A);
  EXPECT_EQ(lines, (ScriptLines{"PLOT 1, 2", "A = 1", "B = 2", "C = 3"}));
}

TEST_F(ScriptEditorTest, EscDropsTheEmptyLinesAtTheEnd) {
  ScriptLines lines{"A = 1", "", "B = 2", "", "", ""};
  Key(kKeyEsc);
  EXPECT_EQ(Run(lines, kSectionAction), 3);
  // Only the empty lines at the end go; the one between A and B is part of the text.
  EXPECT_EQ(lines, (ScriptLines{"A = 1", "", "B = 2"}));
  EXPECT_EQ(saved, 0);  // the document held them
}

TEST_F(ScriptEditorTest, WalkingPastTheLastLineChangesNothing) {
  ScriptLines lines{"A = 1"};
  Ext(kKeyDown, 2);  // each visit of the row after the last line leaves an empty line
  Key(kKeyEnter);
  Ext(kKeyUp);
  Key(kKeyEsc);
  EXPECT_EQ(Run(lines, kSectionAction), 1);
  // The empty lines came from walking, not from the document, so dropping them restores what was
  // there and it still counts as saved.
  EXPECT_EQ(lines, ScriptLines{"A = 1"});
  EXPECT_EQ(saved, 1);

  NewRun();
  ScriptLines empty;
  Key(kKeyEsc);
  EXPECT_EQ(Run(empty, kSectionCamera, 30), 0);
  EXPECT_EQ(saved, 1);
}

TEST_F(ScriptEditorTest, TypingOnTheRowAfterTheLastLineAddsALineWithItsSymbols) {
  ScriptLines lines{"A = 1"};
  Ext(kKeyDown);
  Type("B = 90'*;");
  Key(kKeyEnter);
  Type("C = 2");
  // There is no Enter after "C = 2", so leaving with Esc must also store the line being edited.
  Key(kKeyEsc);
  EXPECT_EQ(Run(lines, kSectionAction), 3);
  // While typing, the apostrophe becomes byte 0xF8 and the semicolon 0xE3; the asterisk stays.
  EXPECT_EQ(lines, (ScriptLines{"A = 1", "B = 90\xF8*\xE3", "C = 2"}));
  EXPECT_EQ(saved, 0);
}

TEST_F(ScriptEditorTest, ALineTheFieldDidNotChangeKeepsItsText) {
  // A space at the end and a zero byte inside are details that a line could lose if visiting it
  // wrote the field's text back. The length 3 keeps the zero byte in the string.
  ScriptLines lines{"PLOT 1, ", std::string("A\0B", 3)};
  Ext(kKeyDown, 2);
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  EXPECT_EQ(lines, (ScriptLines{"PLOT 1, ", std::string("A\0B", 3)}));
  EXPECT_EQ(saved, 1);
}

TEST_F(ScriptEditorTest, TheViewScrollsSidewaysForEveryRow) {
  ScriptLines lines{std::string(50, 'a') + std::string(50, 'b'), std::string(40, 'c') + "0123456789"};
  Ext(kKeyEnd);  // the cursor after the last character, column 100: the window moves by 29
  std::size_t scrolled = Next();
  Ext(kKeyHome);  // back to the start
  std::size_t home = Next();
  Key(kKeyEsc);
  Run(lines, kSectionAction);
  // The window is 72 columns wide. Starting at offset 29 it shows 50 - 29 = 21 a's, the 50 b's and
  // one blank cell for the cursor.
  EXPECT_EQ(At(scrolled).Row(kFirstRow, 5, 76), std::string(21, 'a') + std::string(50, 'b') + " ");
  // The second row is shifted by the same 29 although the cursor is not on it: 40 - 29 = 11 c's
  // remain in front of the digits.
  EXPECT_EQ(At(scrolled).Row(kFirstRow + 1, 5, 26), std::string(11, 'c') + "0123456789 ");
  EXPECT_EQ(At(scrolled).Attr(76, kFirstRow), 0xDB);
  EXPECT_EQ(At(home).Row(kFirstRow + 1, 5, 44), std::string(40, 'c'));
}

TEST_F(ScriptEditorTest, TheScreenOfASectionWithoutHeader) {
  ScriptLines lines{"A = 1", "B = 2"};
  Ext(kKeyDown);
  std::size_t second = Next();
  Key(kKeyEsc);
  Run(lines, kSectionLight, 30);
  const ScreenCopy& screen = At(second);
  EXPECT_EQ(screen.Row(7, 64, 71), "line 2\xC4\xC4");
  EXPECT_EQ(screen.Attr(64, 7), 0x7A);
  EXPECT_EQ(screen.Row(kFirstRow, 5, 9), "A = 1");
  EXPECT_EQ(screen.Attr(5, kFirstRow), 0x7A);
  EXPECT_EQ(screen.Row(kFirstRow + 1, 5, 9), "B = 2");
  // Column 6 is read because column 5 holds the cursor, which has its own colour.
  EXPECT_EQ(screen.Attr(6, kFirstRow + 1), 0x59);  // the field being edited
  EXPECT_EQ(screen.Row(50, 1, 24), "\x1B\x18\x19\x1A <Ctrl \x18\x19>-Move <Ctr");
  EXPECT_NE(screen.Row(48).find("F3-Search F4-Replace F5-Syntax F7-Store F8-Recall"), std::string::npos);
}

TEST_F(ScriptEditorTest, TheHeaderRowEditsThePartName) {
  SetFieldText(name, "WHEEL");
  ScriptLines lines{"DRAW U = 0 TO 1"};
  std::size_t header = Next();
  Type("s");
  Key(kKeyEnter);
  std::size_t firstLine = Next();
  Key(kKeyEsc);
  Run(lines, kSectionObjectPart);
  const ScreenCopy& screen = At(header);
  // With a header row the whole screen lies one row lower and one column further right: the status
  // is at row 8, column 65, instead of row 7, column 64.
  EXPECT_EQ(screen.Row(8, 65, 71), "line 0\xC4");
  EXPECT_EQ(screen.Row(10, 6, 11), "Part: ");
  EXPECT_EQ(screen.Attr(6, 10), 0x7F);
  EXPECT_EQ(screen.Row(11, 6, 20), "DRAW U = 0 TO 1");
  EXPECT_EQ(screen.Attr(12, 10), 0x59);  // the name's field at column 12
  // The typed letter is added at the end of the name and turned to upper case.
  EXPECT_EQ(std::string(name.data()), "WHEELS");
  EXPECT_EQ(StatusLine(At(firstLine)), 1);
  EXPECT_EQ(At(firstLine).Attr(6, 11), 0xDB);  // column 0 of the first line
  EXPECT_EQ(At(firstLine).Row(10, 12, 77), "WHEELS" + std::string(60, ' '));
  // The script line was not touched, so a changed name alone is enough to clear the flag.
  EXPECT_EQ(saved, 0);
}

TEST_F(ScriptEditorTest, AnAnimationObjectsHeaderTakesAFileName) {
  SetFieldText(name, "ROBOT");
  ScriptLines lines;
  std::size_t header = Next();
  Type("1-x");  // digits stay, "-" is refused, letters go upper case
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(lines, kSectionAnimationObject);
  EXPECT_EQ(At(header).Row(10, 6, 13), "Object: ");
  // "Object: " is two characters longer than "Part: ", so this name field begins at column 14 and
  // not 12.
  EXPECT_EQ(At(header).Row(10, 14, 19), "ROBOT ");
  EXPECT_EQ(std::string(name.data()), "ROBOT1X");
}

TEST_F(ScriptEditorTest, F1OpensTheHelpOnePageDeeperAndTheEditorGoesOn) {
  WriteHostFile("quendix.lex", std::string("WORD\0", 5));
  // Both help files contain zero bytes, so their lengths are given: 4 + 11 + 2 = 17 here. Without
  // them the strings would end at the first zero.
  WriteHostFile("quendix.hlp", std::string("\xB1\xB1\xB1\xB1 Help index\0\x01", 17));
  ScriptLines lines{"PLOT 1, 2, 3"};
  Ext(kKeyF1);
  std::size_t inHelp = Next();
  Key(kKeyEsc);                     // leaves the help
  std::size_t back = Next();
  Key(kKeyEsc);                     // leaves the editor
  EXPECT_EQ(Run(lines, kSectionAction), 1);
  EXPECT_EQ(At(inHelp).Row(8, 13, 28), "Help information") << "page 3, above the editor's page 2";
  EXPECT_EQ(At(inHelp).Row(9, 5, 19), "\xB1\xB1\xB1\xB1 Help index");
  EXPECT_EQ(At(back).Row(kFirstRow, 5, 16), "PLOT 1, 2, 3");
  EXPECT_NE(At(back).Row(48).find("F1-Help"), std::string::npos) << "the hint lines are drawn again";
}

}  // namespace
}  // namespace quendix
