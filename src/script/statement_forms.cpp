// The statement catalogue: one row per statement form, and the few forms that need a function.
#include "script/statement_forms.h"

#include "script/keywords.h"
#include "script/statement_notation.h"
#include "script/syntax_check_reader.h"

namespace quendix {
namespace {

// Running a form -----------------------------------------------------------------------------

void RunSteps(FormReader& r, const Form& form) {
  for (int s = 0; s < form.length; ++s) {
    const FormStep& step = form.steps[s];
    switch (step.kind) {
      case StepKind::Expression: r.Expression(); break;
      case StepKind::Letter: r.Letter(); break;
      case StepKind::Token: r.ExpectEither(step.code, step.other); break;
      case StepKind::List: r.List(); break;
      case StepKind::Condition: r.Condition(); break;
      case StepKind::IndexPart: r.IndexPart(); break;
      case StepKind::Label: r.Label(); break;
      case StepKind::TailIfToken:
        if (r.Kind() != step.code) return;
        r.Step();
        break;
      case StepKind::TailIfMore:
        if (r.Kind() == kTokenEnd) return;
        break;
    }
  }
}

bool Passes(const StartTest& test, int kind) {
  bool found = test.anyLetter && IsLetterToken(kind);
  for (int c = 0; c < test.count; ++c) found = found || kind == test.codes[c];
  return found != test.negated;
}

// The number of tokens the start takes, or -1 when the line does not begin that way.
int MatchStart(const Start& start, const TokenLine& tokens) {
  int taken = 0;
  for (int t = 0; t < start.length; ++t) {
    if (!Passes(start.tests[t], KindAt(tokens, taken))) return -1;
    if (!start.tests[t].negated) ++taken;
  }
  return taken;
}

bool UsesPlainAssignment(SectionKind kind) {
  return kind == SectionKind::CameraDetails || kind == SectionKind::LightDetails;
}

// The special forms --------------------------------------------------------------------------

constexpr Form kPlainAssignment = ParseForm("= e");
constexpr Form kPixelPosition = ParseForm("e , e");
constexpr Form kChartColour = ParseForm("e , e , e");
constexpr Form kChartLetters = ParseForm("L , L , L");

// Row 1 after its letter: L$ = list, or an optional [e] / [e][e], `=`, then PIXEL e, e or e.
void LetterAssignment(FormReader& r) {
  if (r.Kind() == kTokenDollar && r.KindAfter(1) == kTokenEqual) {
    r.Step();
    r.Step();
    return r.List();
  }
  if (r.Kind() == kTokenOpenBracket) r.IndexBrackets();
  r.Expect(kTokenEqual);
  if (r.Kind() != kKeywordPixel) return r.Expression();
  r.Step();
  RunSteps(r, kPixelPosition);
}

// After LET: the assignment form of the section, row 1 or row 2.
void Assignment(FormReader& r) {
  r.Letter();
  if (UsesPlainAssignment(r.section)) return RunSteps(r, kPlainAssignment);
  LetterAssignment(r);
}

// IF cond, IF cond LET assignment; a block opener when the condition ends the line.
void IfTail(FormReader& r) {
  r.Condition();
  if (r.Kind() != kKeywordLet) return;
  r.Step();
  Assignment(r);
}

void IfStatement(FormReader& r) { IfTail(r); }

// ELSE, ELSE IF cond [LET assignment], ELSE LET assignment.
void ElseStatement(FormReader& r) {
  if (r.Kind() == kKeywordIf) {
    r.Step();
    return IfTail(r);
  }
  if (r.Kind() != kKeywordLet) return;
  r.Step();
  Assignment(r);
}

// POLYGON, its shape: groups separated by `:`, each of exactly three expressions.
void PolygonGroups(FormReader& r) {
  while (true) {
    int expressions = 1;
    r.Expression();
    while (r.Kind() == kTokenComma) {
      r.Step();
      r.Expression();
      ++expressions;
    }
    if (expressions != 3) r.Fault();
    if (r.Kind() != kTokenColon) return;
    r.Step();
  }
}

// POLYGON, its size: 2 to 16 groups, one more than the colons of the line.
void PolygonGroupCount(FormReader& r) {
  int groups = 1;
  for (; r.Kind() != kTokenEnd; r.Step()) groups += r.Kind() == kTokenColon ? 1 : 0;
  if (groups < 2 || groups > 16) r.Fault();
}

bool IsArrow(int kind) { return kind >= kTokenArrowLeft && kind <= kTokenArrowDown; }

// A MARK segment: « or » with e [, e], or one or more of an arrow with e, e.
void MarkSegment(FormReader& r) {
  if (r.Kind() == kTokenEllipseInside || r.Kind() == kTokenEllipseOutside) {
    r.Step();
    r.Expression();
    if (r.Kind() != kTokenComma) return;
    r.Step();
    return r.Expression();
  }
  if (!IsArrow(r.Kind())) return r.Fault();
  while (IsArrow(r.Kind())) {
    r.Step();
    RunSteps(r, kPixelPosition);
  }
}

// MARK e t e t e, e segment, then (■ or ∩, e, e, segment) any number of times; each t is a
// token that is not examined, a comma by convention.
void MarkStatement(FormReader& r) {
  r.Expression();
  r.Step();
  r.Expression();
  r.Step();
  r.Expression();
  r.Expect(kTokenComma);
  r.Expression();
  MarkSegment(r);
  while (r.Kind() == kTokenNextShape || r.Kind() == kTokenNextGroup) {
    r.Step();
    RunSteps(r, kPixelPosition);
    MarkSegment(r);
  }
}

// CHART e = e, e, e or CHART e TO L, L, L; anything else after the first e is an error.
void ChartStatement(FormReader& r) {
  r.Expression();
  if (r.Kind() == kTokenEqual) {
    r.Step();
    return RunSteps(r, kChartColour);
  }
  if (r.Kind() != kKeywordTo) return r.Fault();
  r.Step();
  RunSteps(r, kChartLetters);
}

// The catalogue ------------------------------------------------------------------------------

constexpr StatementForm kCatalogue[] = {
    Special("L", "obj act frm", LetterAssignment),  // L = e, L = PIXEL e, e, L[e] = e, L$ = list
    Statement("L", "cam lgt", "= e"),
    Statement("name =", "obj act cam lgt", "e"),
    Statement("SET name =", "obj act cam lgt", "e"),
    Special("IF", "obj act cam lgt frm", IfStatement),
    Special("ELSE", "obj act cam lgt frm", ElseStatement),
    Statement("WHILE", "obj act frm", "cond"),
    Statement("FOR", "obj act frm", "L = e TO e [STEP e]"),
    Statement("END", "obj act frm", ""),
    Statement("CALL|LABEL", "obj act frm", "label"),
    Statement("FLOAT|CHAR", "obj act frm", "index"),
    Statement("READ", "obj act frm", "list FLOAT|CHAR index"),
    Statement("WRITE", "obj act frm", "list FLOAT|CHAR L"),
    Statement("DIAGNOSE", "obj act frm", "list"),
    Statement("PRINT", "obj frm", "list"),
    Statement("SHIFT|ROTATE axis", "obj act cam", ", e"),
    Statement("POLAR axis", "obj act cam", ", e , e"),
    Statement("ALIGN axis", "obj act", ", e , e , e"),
    Statement("POSITION", "obj act cam", "e , e , e"),
    // DISPLACE stores into its three operands, so they must be letters: an expression there
    // would leave the executor no letter to receive the value, or the next letter the wrong one.
    Statement("DISPLACE", "obj act cam", "L , L , L"),
    Statement("DIRECTION", "cam", "e , e , e"),
    Statement("POST|WIRE", "obj act", ""),
    Statement("NORMAL|FAST", "obj act frm", ""),
    Statement("GAPFILL", "act", ""),
    Statement("RADIAL", "obj act lgt", "e"),
    Statement("QUALITY|COLOR|LUSTER|RANDOMIZE|MODE", "obj act", "e"),
    Statement("COMPILE", "act", "[list]"),
    Statement("DRAW", "obj", "L = e TO e"),
    Special("POLYGON", "obj", PolygonGroups),
    Special("POLYGON", "obj", PolygonGroupCount),
    Statement("PLOT", "obj", "e , e , e"),
    Statement("DISTANCE", "obj", "e , e = e"),
    Statement("PIXEL", "obj frm", "e , e = e"),
    Statement("COMPASS", "obj", "e , e TO L , L"),
    Statement("CONVERT", "obj", "e , e , e TO L , L"),
    Statement("ZBUFFER", "obj", "e , e TO L , L , L"),
    Statement("DISK", "obj", "L , L , L , L AT e , e SIZE e , e"),
    Statement("CYLINDER", "obj", "L , L , L , L AT e , e , e SIZE e , e , e"),
    Statement("SPHERE", "obj", "L , L AT e , e , e SIZE e"),
    Statement("TEXT", "obj frm", "L , L AT e , e SIZE e , e"),
    Special("MARK", "obj frm", MarkStatement),
    Statement("FOCUS|ASPECT", "cam", "e"),
    Statement("SCREEN", "cam frm", "e"),
    Statement("LIGHT CAMERA", "lgt", ""),
    Statement("LIGHT !CAMERA", "lgt", "e , e , e"),
    Statement("INTENSITY|AMBIENCE|SPECULAR", "lgt", "e"),
    Statement("LOAD|OVERLAY", "frm", "list FRAME e"),
    Statement("SAVE", "frm", "list [DELTA]"),
    Statement("DELETE|LOADCHART", "frm", "list"),
    Statement("SAVECHART", "frm", ""),
    Statement("MOUSE", "frm", "L , e COLOR e"),
    Statement("CHANGE", "frm", "e TO e"),
    Statement("FILTER", "frm", "[e]"),
    Statement("COLORCHART", "frm", "L"),
    Special("CHART", "frm", ChartStatement),
    Statement("MOVE", "frm", "e , e"),
};

}  // namespace

void ApplyStatementForms(SectionKind kind, const TokenLine& tokens, VariableScope& record) {
  const unsigned section = SectionBit(kind);
  int matched = KindAt(tokens, 0) == kTokenEnd ? 1 : 0;  // an empty line or a comment
  for (const StatementForm& row : kCatalogue) {
    if ((row.sections & section) == 0) continue;
    int taken = MatchStart(row.start, tokens);
    if (taken < 0) continue;
    ++matched;
    FormReader reader{tokens, record, kind, taken};
    if (row.special != nullptr) {
      row.special(reader);
    } else {
      RunSteps(reader, row.form);
    }
    reader.LineEnd();
  }
  record.scratch = static_cast<std::int16_t>(matched);
  if (matched == 0) AddSyntaxError(record, 0);  // an unrecognised statement: its first token
}

}  // namespace quendix
