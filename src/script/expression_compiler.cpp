// CompileSection: each expression's slots reduced once by the shared slot method, recording the
// operations the reduction performs instead of performing them.
#include <algorithm>
#include <cstdint>
#include <new>

#include "script/compiled_section.h"
#include "script/functions.h"
#include "script/script_state.h"
#include "script/slot_reduction.h"

namespace quendix {
namespace {

// During compilation a slot's value is the number of the operand it stands for; number 0 is the
// constant 0, the value the collection gives every slot that is no operand.
float OperandNumber(int number) { return static_cast<float>(number); }
int NumberOf(float value) { return static_cast<int>(value); }

// What an operand number stands for while the program is built.
struct Source {
  enum Kind : std::uint8_t { kTemporary, kLetter, kConstant } kind;
  std::uint16_t place;
};

// The value of a binary operation, as the reduction computes it.
float Compute(int op, float x, float y, VariableScope& scope) {
  switch (op) {
    case kTokenPower: return Power(x, y, scope);
    case kTokenTimes: return Product(x, y);
    case kTokenPlus: return Sum(x, y);
    case kTokenMinus: return x - y;
    default: return Quotient(x, y, scope);
  }
}

ProgramOp ArithmeticOp(int op) {
  switch (op) {
    case kTokenPower: return ProgramOp::kPower;
    case kTokenTimes: return ProgramOp::kMultiply;
    case kTokenPlus: return ProgramOp::kAdd;
    case kTokenMinus: return ProgramOp::kSubtract;
    default: return ProgramOp::kDivide;
  }
}

bool IsBinaryForm(ProgramOp op) { return op >= ProgramOp::kAdd && op < ProgramOp::kFunctionOf; }
bool IsFused(ProgramOp op) { return op == ProgramOp::kSumOfProducts || op == ProgramOp::kAddProduct; }

// Steps the runner does without calling anything.
bool IsSimple(ProgramOp op) {
  switch (op) {
    case ProgramOp::kRandom: case ProgramOp::kGlobal: case ProgramOp::kPower: case ProgramOp::kFunction:
    case ProgramOp::kElement: case ProgramOp::kElementPair:
      return false;
    default:
      return op < ProgramOp::kFunctionOf || IsFused(op);
  }
}

// Which operands a step reads.
bool ReadsA(ProgramOp op) {
  switch (op) {
    case ProgramOp::kRandom: case ProgramOp::kGlobal: case ProgramOp::kTime: case ProgramOp::kInc:
    case ProgramOp::kCount: case ProgramOp::kInvalidUnlessFailed: case ProgramOp::kSumOfProducts:
      return false;
    default:
      return true;
  }
}
// Steps that write their temporary: all but the stops and the finish.
bool WritesValue(ProgramOp op) {
  return op != ProgramOp::kStopIfFailed && op != ProgramOp::kInvalidUnlessFailed && op != ProgramOp::kFinish;
}

// The operand as kPrevious when it is the temporary the step before wrote.
std::uint16_t FromPrevious(std::uint16_t operand, int previous) {
  if (KindOf(operand) != OperandKind::kTemporary || PlaceOf(operand) != previous) return operand;
  return MakeOperand(OperandKind::kPrevious, PlaceOf(operand));
}

bool ReadsB(ProgramOp op) {
  return op == ProgramOp::kFunction || op == ProgramOp::kPower || op == ProgramOp::kElementPair || IsBinaryForm(op);
}

class ProgramBuilder {
 public:
  ProgramBuilder(CompiledSection& section, const TokenLine& tokens)
      : section_(section), tokens_(tokens), firstConstant_(section.constants.size()) {
    sources_.push_back(Source{Source::kConstant, 0});  // number 0, the constant 0
    constants_.push_back(0.0f);
  }

  // Collects the slots as the reduction does; false for an expression longer than the slot list,
  // which stays with the reduction.
  bool Collect(int first, SlotList& list) {
    const int size = static_cast<int>(tokens_.size());
    if (size == 0) return false;
    int i = std::clamp(first, 0, size - 1);
    int depth = 0;
    SlotKind slot = SlotKind::Operand;
    for (; ClassifySlot(KindAt(tokens_, i), KindAt(tokens_, i + 1), depth, slot); ++i) {
      if (list.count == kSlotLimit) return false;
      const int kind = KindAt(tokens_, i);
      if (slot == SlotKind::Operand) {
        list.slots[list.count++] = Slot{slot, 0, OperandNumber(CollectOperand(i))};
      } else {
        const int code = slot == SlotKind::ArrayHead ? kind - kTokenLetterA : kind;
        list.slots[list.count++] = Slot{slot, static_cast<std::uint8_t>(code), 0.0f};
      }
    }
    end_ = i;
    return true;
  }

  // The cycles of ReduceSlots, each preceded by a stop when a step before it may have failed.
  void Reduce(SlotList& list) {
    while (list.count > 1) {
      if (mayHaveFailed_) Stop(ProgramOp::kStopIfFailed, list);
      mayHaveFailed_ = false;
      const int before = list.count;
      slots::RunCycle(list, *this);
      if (list.count == before) {  // nothing reduces: the reduction reports it and stops
        Push(ProgramOp::kInvalidUnlessFailed, 0, 0, 0);
        return Stop(ProgramOp::kFinish, list);
      }
    }
    if (!list.IsOperand(0)) Push(ProgramOp::kInvalidUnlessFailed, 0, 0, 0);
    Stop(ProgramOp::kFinish, list);
  }

  // Puts the program into the section: the constants its steps read, then its steps with their
  // operands as the runner reads them.
  CompiledExpression Place() {
    FuseProducts();
    CompiledExpression program;
    program.end = static_cast<std::int16_t>(end_);
    const bool simple = std::all_of(steps_.begin(), steps_.end(), [](const Built& built) { return IsSimple(built.op); });
    program.entry = simple ? ProgramEntry::kSimple : ProgramEntry::kCalling;
    std::vector<int> constantPlace(constants_.size(), -1);
    const std::size_t firstStep = section_.steps.size();
    std::size_t first = 0;
    if (!steps_.empty() && steps_[0].op == ProgramOp::kStopIfFailed) {
      program.stopsAtStart = true;
      program.atStart = RunnerOperand(steps_[0].a, constantPlace);
      first = 1;
    }
    int previous = -1;  // the temporary the step before wrote, or none
    std::vector<bool> stored(static_cast<std::size_t>(temporaries_), false);  // read from the temporaries
    auto mark = [&stored](std::uint16_t operand) {
      if (KindOf(operand) == OperandKind::kTemporary) stored[static_cast<std::size_t>(PlaceOf(operand))] = true;
    };
    for (const Built& built : std::span(steps_).subspan(first)) {
      ProgramStep step = built.step;
      if (ReadsA(built.op)) mark(step.a = FromPrevious(RunnerOperand(built.a, constantPlace), previous));
      if (ReadsB(built.op)) mark(step.b = FromPrevious(RunnerOperand(built.b, constantPlace), previous));
      previous = WritesValue(built.op) ? step.target : -1;
      step.code = static_cast<std::uint8_t>(built.op);
      if (IsBinaryForm(built.op)) {  // the form names the kinds; the operands are their places
        step.code = static_cast<std::uint8_t>(BinaryForm(built.op, KindOf(step.a), KindOf(step.b)));
        step.a = static_cast<std::uint16_t>(PlaceOf(step.a));
        step.b = static_cast<std::uint16_t>(PlaceOf(step.b));
      } else if (IsFused(built.op)) {  // the letters stay as LetterPair put them
        step.code = static_cast<std::uint8_t>(FusedVariant(built.op, KindOf(step.a), 0));
        if (built.op == ProgramOp::kAddProduct) step.a = static_cast<std::uint16_t>(PlaceOf(step.a));
      } else if (built.op == ProgramOp::kSquare) {  // the product form of a with itself
        step.code = static_cast<std::uint8_t>(BinaryForm(ProgramOp::kMultiply, KindOf(step.a), KindOf(step.a)));
        step.a = step.b = static_cast<std::uint16_t>(PlaceOf(step.a));
      } else if (built.op == ProgramOp::kFinish) {  // so is the finish's
        step.code = static_cast<std::uint8_t>(FinishForm(KindOf(step.a)));
        step.a = static_cast<std::uint16_t>(PlaceOf(step.a));
      }
      section_.steps.push_back(step);
    }
    const std::span<ProgramStep> placed = std::span(section_.steps).subspan(firstStep);
    for (std::size_t k = 0; k < placed.size(); ++k) {
      ProgramStep& step = placed[k];
      const bool binary = step.code >= static_cast<int>(ProgramOp::kAdd) && step.code < static_cast<int>(ProgramOp::kFunctionOf);
      const bool fused = step.code >= static_cast<int>(ProgramOp::kSumOfProducts);
      if (!(binary || fused) || stored[step.target]) continue;
      const bool finishes = k + 1 < placed.size() && placed[k + 1].code == FinishForm(OperandKind::kPrevious);
      const int variant = finishes ? 2 : 1;
      if (binary) {
        step.code = static_cast<std::uint8_t>(step.code + (finishes ? kFinishingForm : kUnstoredForm));
      } else {
        step.code = static_cast<std::uint8_t>(step.code + (step.code < static_cast<int>(ProgramOp::kAddProduct) ? variant : 4 * variant));
      }
    }
    const ProgramStep& last = section_.steps.back();
    if (!program.stopsAtStart && section_.steps.size() - firstStep == 1) {  // a lone operand
      if (last.code == FinishForm(OperandKind::kLetter)) program.entry = ProgramEntry::kLetter;
      if (last.code == FinishForm(OperandKind::kConstant)) program.entry = ProgramEntry::kConstant;
      if (program.entry != ProgramEntry::kSimple) program.atStart = last.a;
    }
    return program;
  }

  // The operations of the slot method (its Values).
  float Element(int letter, float i, float j, bool twoIndices) {
    mayHaveFailed_ = true;
    const ProgramOp op = twoIndices ? ProgramOp::kElementPair : ProgramOp::kElement;
    return OperandNumber(Step(op, NumberOf(i), twoIndices ? NumberOf(j) : 0, letter));
  }
  float Negate(float x) {
    if (IsConstant(x)) return OperandNumber(Constant(-ConstantOf(x)));
    return OperandNumber(Step(ProgramOp::kNegate, NumberOf(x), 0));
  }
  float Arithmetic(int op, float x, float y) {
    if (IsConstant(x) && IsConstant(y)) {
      VariableScope trial;
      trial.holdsLibraryErrors = true;  // a range error is raised when the expression runs
      const float value = Compute(op, ConstantOf(x), ConstantOf(y), trial);
      if (trial.mathErrors == 0 && trial.libraryErrors == 0) return OperandNumber(Constant(value));
    }
    if (op == kTokenPower && IsConstant(y) && ConstantOf(y) == 2.0f) {
      return OperandNumber(Step(ProgramOp::kSquare, NumberOf(x), 0));
    }
    mayHaveFailed_ = mayHaveFailed_ || op == kTokenPower || op == kTokenDivide;
    return OperandNumber(Step(ArithmeticOp(op), NumberOf(x), NumberOf(y)));
  }
  float Function(int code, float x, float previous) {
    if (IsConstant(x) && IsConstant(previous)) {
      VariableScope trial;
      trial.holdsLibraryErrors = true;
      const float value = ApplyFunction(code, ConstantOf(x), ConstantOf(previous), trial);
      if (trial.mathErrors == 0 && trial.libraryErrors == 0) return OperandNumber(Constant(value));
    }
    mayHaveFailed_ = true;
    if (NumberOf(previous) == 0 && code != kTokenFirstFunction + 9 && code <= kFunctionMod) {  // code 19 is no function
      const auto op = static_cast<ProgramOp>(static_cast<int>(ProgramOp::kFunctionOf) + code - kTokenFirstFunction);
      return OperandNumber(Step(op, NumberOf(x), 0));
    }
    return OperandNumber(Step(ProgramOp::kFunction, NumberOf(x), NumberOf(previous), code));
  }

 private:
  // A step with the operand numbers it reads; its target is the program's own temporary number.
  struct Built {
    ProgramOp op = ProgramOp::kFinish;
    ProgramStep step;
    int a = 0;
    int b = 0;
  };

  // The letters of operand `number` when it is a product of two letters (or a letter's square)
  // that no step but one reads: its step's index, else -1.
  int LetterProduct(int number, const std::vector<int>& reads, const std::vector<int>& writer) const {
    const Source& source = sources_[static_cast<std::size_t>(number)];
    if (source.kind != Source::kTemporary || reads[static_cast<std::size_t>(number)] != 1) return -1;
    const int index = writer[source.place];
    if (index < 0) return -1;
    const Built& built = steps_[static_cast<std::size_t>(index)];
    auto isLetter = [this](int operand) { return sources_[static_cast<std::size_t>(operand)].kind == Source::kLetter; };
    if (built.op == ProgramOp::kSquare) return isLetter(built.a) ? index : -1;
    return built.op == ProgramOp::kMultiply && isLetter(built.a) && isLetter(built.b) ? index : -1;
  }
  std::uint16_t LettersOf(int index) const {
    const Built& built = steps_[static_cast<std::size_t>(index)];
    const int second = built.op == ProgramOp::kSquare ? built.a : built.b;
    return LetterPair(sources_[static_cast<std::size_t>(built.a)].place, sources_[static_cast<std::size_t>(second)].place);
  }

  // An addition of products of letters that nothing else reads computes them itself: neither
  // operation can fail and letters do not change while a program runs, so computing a product
  // where its sum is gives the same bits, whatever stops come between. A product on the left of
  // another operand stays a step of its own: two forms cover the sums the scripts write most.
  void FuseProducts() {
    std::vector<int> reads(sources_.size(), 0);
    std::vector<int> writer(static_cast<std::size_t>(temporaries_), -1);
    for (std::size_t k = 0; k < steps_.size(); ++k) {
      const Built& built = steps_[k];
      if (ReadsA(built.op)) ++reads[static_cast<std::size_t>(built.a)];
      if (ReadsB(built.op)) ++reads[static_cast<std::size_t>(built.b)];
      if (WritesValue(built.op)) writer[built.step.target] = static_cast<int>(k);
    }
    std::vector<bool> removed(steps_.size(), false);
    for (Built& built : steps_) {
      if (built.op != ProgramOp::kAdd) continue;
      const int left = LetterProduct(built.a, reads, writer);
      const int right = LetterProduct(built.b, reads, writer);
      if (right < 0) continue;
      if (left >= 0) {
        built.op = ProgramOp::kSumOfProducts;
        built.step.a = LettersOf(left);
        removed[static_cast<std::size_t>(left)] = true;
      } else {
        built.op = ProgramOp::kAddProduct;
      }
      built.step.b = LettersOf(right);
      removed[static_cast<std::size_t>(right)] = true;
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < steps_.size(); ++k) {
      if (!removed[k]) steps_[kept++] = steps_[k];
    }
    steps_.resize(kept);
  }

  // The operand of the token at i, as the collection takes it.
  int CollectOperand(int i) {
    const Token& token = TokenAt(tokens_, i);
    switch (token.kind) {
      case kTokenNumber: return Constant(token.value);
      case kTokenTime: return Step(ProgramOp::kTime, 0, 0);
      case kTokenInc: return Step(ProgramOp::kInc, 0, 0);
      case kTokenCount: return Step(ProgramOp::kCount, 0, 0);
      case kTokenRnd: return Step(ProgramOp::kRandom, 0, 0);
      case kTokenName: {
        mayHaveFailed_ = true;
        section_.names.push_back(NameUse{&tokens_, static_cast<std::int16_t>(i)});
        const int number = Step(ProgramOp::kGlobal, 0, 0);
        steps_.back().step.b = static_cast<std::uint16_t>(section_.names.size() - 1);
        return number;
      }
      default: return NewOperand(Source{Source::kLetter, static_cast<std::uint16_t>(token.kind - kTokenLetterA)});
    }
  }

  int NewOperand(Source source) {
    sources_.push_back(source);
    return static_cast<int>(sources_.size() - 1);
  }
  int Constant(float value) {
    constants_.push_back(value);
    return NewOperand(Source{Source::kConstant, static_cast<std::uint16_t>(constants_.size() - 1)});
  }
  bool IsConstant(float number) const { return sources_[static_cast<std::size_t>(NumberOf(number))].kind == Source::kConstant; }
  float ConstantOf(float number) const { return constants_[sources_[static_cast<std::size_t>(NumberOf(number))].place]; }

  // The operand as the runner reads it; a constant goes into the section the first time.
  std::uint16_t RunnerOperand(int number, std::vector<int>& constantPlace) {
    const Source& source = sources_[static_cast<std::size_t>(number)];
    switch (source.kind) {
      case Source::kLetter: return MakeOperand(OperandKind::kLetter, source.place);
      case Source::kTemporary: return MakeOperand(OperandKind::kTemporary, source.place);
      default: {
        int& place = constantPlace[source.place];
        if (place < 0) {
          place = static_cast<int>(section_.constants.size()) - static_cast<int>(firstConstant_);
          section_.constants.push_back(constants_[source.place]);
        }
        return MakeOperand(OperandKind::kConstant, place);
      }
    }
  }
  void Push(ProgramOp op, int x, int y, int detail) {
    Built built;
    built.op = op;
    built.step.detail = static_cast<std::uint8_t>(detail);
    built.step.target = static_cast<std::uint16_t>(temporaries_);
    built.a = x;
    built.b = y;
    steps_.push_back(built);
  }
  // Appends a step on operands x and y that writes a new temporary; returns its operand number.
  int Step(ProgramOp op, int x, int y, int detail = 0) {
    Push(op, x, y, detail);
    return NewOperand(Source{Source::kTemporary, static_cast<std::uint16_t>(temporaries_++)});
  }
  // A step whose operand is what slot 0 holds (the constant 0 when it is no operand).
  void Stop(ProgramOp op, const SlotList& list) { Push(op, list.IsOperand(0) ? NumberOf(list.slots[0].value) : 0, 0, 0); }

  CompiledSection& section_;
  const TokenLine& tokens_;
  std::vector<Source> sources_;  // by operand number
  std::vector<float> constants_;
  std::vector<Built> steps_;
  std::size_t firstConstant_;
  int temporaries_ = 0;
  int end_ = 0;
  bool mayHaveFailed_ = true;  // the scope may count an error from before the expression
};

// Where a program's steps and constants begin in the section while it is being compiled.
struct ProgramPlace {
  std::size_t firstStep;
  std::size_t firstConstant;
};

// Compiles the expression at `first` into the section; false when it stays with the reduction.
bool CompileExpression(CompiledSection& section, std::vector<ProgramPlace>& places, const TokenLine& tokens, int first) {
  const std::size_t names = section.names.size();
  const ProgramPlace place{section.steps.size(), section.constants.size()};
  ProgramBuilder builder(section, tokens);
  SlotList list;
  if (!builder.Collect(first, list)) {
    section.names.resize(names);
    return false;
  }
  builder.Reduce(list);
  CompiledExpression program = builder.Place();
  program.tokens = &tokens;
  program.first = static_cast<std::int16_t>(first);
  section.programs.push_back(program);
  places.push_back(place);
  return true;
}

// Tokens that can stand inside an expression.
bool ContinuesExpression(int kind) {
  int depth = 1;  // a `]` continues an expression that opened its bracket
  SlotKind slot = SlotKind::Operand;
  return ClassifySlot(kind, kTokenEnd, depth, slot);
}

// Where a statement's operand can start: a token that starts an expression, first in its line or
// after a token that cannot continue one (a keyword, `=`, a comma, a relation) or after a `[`.
bool StartsOperand(const TokenLine& tokens, int i) {
  int depth = 0;
  SlotKind slot = SlotKind::Operand;
  if (!ClassifySlot(KindAt(tokens, i), KindAt(tokens, i + 1), depth, slot)) return false;
  const int before = KindAt(tokens, i - 1);
  return i == 0 || before == kTokenOpenBracket || !ContinuesExpression(before);
}

}  // namespace

CompiledSection::~CompiledSection() { TheScriptState().evaluation.reductionsBesideCompiledForms += reductions.load(); }

std::unique_ptr<CompiledSection> CompileSection(std::span<TokenLine> lines, int alsoAt) {
  if (!TheScriptState().evaluation.compiledExpressions) return nullptr;
  for (TokenLine& tokens : lines) {
    for (Token& token : tokens) token.program = 0;
  }
  try {
    auto section = std::make_unique<CompiledSection>();
    std::vector<ProgramPlace> places;
    for (TokenLine& tokens : lines) {
      for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        // A token's field numbers 65535 programs; a section of 100 lines has far fewer operands.
        if (section->programs.size() == UINT16_MAX) break;
        if (!(i == alsoAt || StartsOperand(tokens, i)) || !CompileExpression(*section, places, tokens, i)) continue;
        tokens[static_cast<std::size_t>(i)].program = static_cast<std::uint16_t>(section->programs.size());
      }
    }
    // The section is complete: its programs point at their steps and constants.
    for (std::size_t k = 0; k < section->programs.size(); ++k) {
      section->programs[k].steps = section->steps.data() + places[k].firstStep;
      section->programs[k].constants = section->constants.data() + places[k].firstConstant;
    }
    return section;
  } catch (const std::bad_alloc&) {
    for (TokenLine& tokens : lines) {
      for (Token& token : tokens) token.program = 0;
    }
    return nullptr;  // every expression is reduced instead
  }
}

}  // namespace quendix
