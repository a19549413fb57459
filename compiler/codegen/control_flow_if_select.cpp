// IF, ELSEIF, ELSE, END IF, the single-line IF, RUNONCE and SELECT CASE.
#include <string>

#include "control_flow.h"
#include "control_flow_reading.h"
#include "messages.h"

namespace tarn::codegen {

using assembler::Arg;
using assembler::Mnemonic;
using assembler::Reg;
using frontend::CompileState;
using frontend::emit;
using frontend::fail;

void ControlFlow::openIf(CompileState& state) {
  blocks_.push(BlockCode::If);
  blocks_.enter(Nesting::If);
  ifs_.push_back(IfLevel{lineLabel(state, names::kIfEnd)});
}

void ControlFlow::expectThen(CompileState& state) {
  const std::string word = flow::readKeyword(state);
  if (word != "THEN") fail(state, messages::expected("THEN", word));
}

void ControlFlow::ifStatement(CompileState& state) {
  openIf(state);
  emitIfCondition(state, expressions_.compileCondition());
  expectThen(state);
  if (flow::atLineEnd(state)) return;
  // Statements after THEN: a single-line IF, which its line closes.
  ifs_.back().singleLine = true;
  ++pendingSingleLineIfs_;
  state.blocks.singleLineIf = true;
}

ControlFlow::IfLevel& ControlFlow::requireIf(CompileState& state, std::string_view error) {
  if (blocks_.top() != BlockCode::If || ifs_.back().elseSeen) fail(state, std::string(error));
  return ifs_.back();
}

void ControlFlow::elseIfStatement(CompileState& state) {
  IfLevel& level = requireIf(state, messages::kElseIfWithoutIf);
  level.labelUsed = true;
  assembler::emitOp(state.sink, Mnemonic::kJmp, Arg::symbol(level.endLabel));
  assembler::emitEndIf(state.sink);
  emitIfCondition(state, expressions_.compileCondition());
  expectThen(state);
}

void ControlFlow::elseStatement(CompileState& state) {
  requireIf(state, messages::kElseWithoutIf).elseSeen = true;
  assembler::emitElse(state.sink);
}

void ControlFlow::endIf(CompileState& state, const std::string& word) {
  if (blocks_.pop() != BlockCode::If) fail(state, messages::dangling(word));
  // A single-line IF ends with its line and has no END IF of its own.
  if (ifs_.back().singleLine) fail(state, std::string(messages::kEndIfWithoutIf));
  assembler::emitEndIf(state.sink);
  assembler::emitLabel(state.sink, ifs_.back().endLabel);
  blocks_.leave(Nesting::If);
  ifs_.pop_back();
}

void ControlFlow::closeSingleLineIfs(CompileState& state) {
  while (pendingSingleLineIfs_ > 0) {
    --pendingSingleLineIfs_;
    state.blocks.singleLineIf = pendingSingleLineIfs_ > 0;
    // A block opened after THEN and not closed on the line cannot end with the IF.
    const BlockCode top = blocks_.top();
    if (top != BlockCode::If || !ifs_.back().singleLine) {
      fail(state, messages::missing(closingStatement(top)));
    }
    blocks_.pop();
    blocks_.leave(Nesting::If);
    assembler::emitEndIf(state.sink);
    if (ifs_.back().labelUsed) assembler::emitLabel(state.sink, ifs_.back().endLabel);
    ifs_.pop_back();
  }
}

const ControlFlow::IfLevel* ControlFlow::innermostIfBlock() const {
  for (auto level = ifs_.rbegin(); level != ifs_.rend(); ++level) {
    if (!level->singleLine) return &*level;
  }
  return nullptr;
}

std::string ControlFlow::openIfBlock(CompileState& state) {
  openIf(state);
  return ifs_.back().endLabel;
}

void ControlFlow::closeIfBlock(CompileState& state, const std::string& word) {
  endIf(state, word);
}

std::string ControlFlow::ifEndLabel() const {
  const IfLevel* level = innermostIfBlock();
  return level ? level->endLabel : std::string();
}

// RUNONCE opens an IF block whose body runs the first time control reaches it: a flag
// of its own, zero in the data section, is set on the way in.
void ControlFlow::runOnceStatement(CompileState& state) {
  openIf(state);
  const std::string flag = names::companion(names::kRunOnceFlag, ifs_.back().endLabel);
  declareData(state, flag, "dd 0", 4);
  assembler::emitOp(state.sink, Mnemonic::kMov, Arg::of(Reg::kEax), Arg::symbol(flag));
  assembler::emitIf(state.sink, Arg::of(Reg::kEax), true);
  assembler::emitOp(state.sink, Mnemonic::kMov, Arg::of(Reg::kEax), Arg::number(1));
  assembler::emitOp(state.sink, Mnemonic::kMov, Arg::symbol(flag), Arg::of(Reg::kEax));
}

void ControlFlow::selectStatement(CompileState& state) {
  blocks_.push(BlockCode::Select);
  const std::string word = flow::readKeyword(state);
  if (word != "CASE") fail(state, messages::expected("CASE", word));
  if (flow::atStatementEnd(state)) fail(state, messages::missing(messages::kValueIn));
  SelectLevel level;
  level.text = expressions_.startsString();
  if (level.text) {
    expressions_.compileString();
  } else {
    expressions_.compileToFpu();
  }
  blocks_.enter(Nesting::Select);
  const int depth = blocks_.depth(Nesting::Select);
  level.selector = names::numbered(names::kSelector, depth);
  declareData(state, level.selector, "dd 0,0,0", 12);
  if (level.text) {
    // The selector keeps a copy of its text, so that a CASE value made in a runtime
    // temporary cannot change it.
    const std::string copy = names::numbered(names::kSelectorCopy, depth);
    declareData(state, copy, "RAM <>", 28);
    emit(state, "invoke bufassign,esi,ADDR " + copy + ",ecx");
  }
  emit(state, "lea edi," + level.selector);
  if (level.text) {
    emit(state, "mov [edi],esi");
    emit(state, "mov [edi+4],ecx");
  } else {
    emit(state, code::kFstpTbyteAtEdi);
  }
  level.endLabel =
      claimLabel(names::numbered(names::kSelectEnd, depth, state.counters.sourceLines));
  selects_.push_back(std::move(level));
}

void ControlFlow::caseStatement(CompileState& state) {
  const std::size_t labelPosition = state.line.scan;
  if (blocks_.top() != BlockCode::Select) {
    fail(state, std::string(messages::kUseSelectCaseFirst));
  }
  SelectLevel& level = selects_.back();
  // CASE ELSE closed the last alternative; nothing may follow it but END SELECT.
  if (level.caseElse) fail(state, messages::expected("END SELECT", "CASE"));
  if (level.cases++ > 0) {
    assembler::emitOp(state.sink, Mnemonic::kJmp, Arg::symbol(level.endLabel));
    assembler::emitEndIf(state.sink);
  }
  if (flow::acceptWord(state, "ELSE")) {
    level.caseElse = true;
    return;
  }
  // Alternatives after the first that holds jump to the label after the last one, where
  // eax is still nonzero.
  const std::string joinLabel = expressions_.uniqueName(names::kCaseJoin, labelPosition);
  bool several = false;
  for (;;) {
    flow::acceptWord(state, "IS");
    const std::string relation = flow::readRelation(state);
    compareWithSelector(state, level, relation.empty() ? "=" : relation);
    if (!flow::acceptChar(state, ',')) break;
    assembler::emitOp(state.sink, Mnemonic::kTest, Arg::of(Reg::kEax), Arg::of(Reg::kEax));
    assembler::emitOp(state.sink, Mnemonic::kJnz, Arg::symbol(joinLabel));
    several = true;
  }
  if (several) assembler::emitLabel(state.sink, joinLabel);
  assembler::emitIf(state.sink, Arg::of(Reg::kEax));
}

// The selector is the left operand, the CASE value the right one.
void ControlFlow::compareWithSelector(CompileState& state, const SelectLevel& level,
                                      const std::string& relation) {
  assembler::emitOp(state.sink, Mnemonic::kLea, Arg::of(Reg::kEbx), Arg::symbol(level.selector));
  if (level.text && expressions_.userCallAhead()) {
    // The function may run a SELECT of this level itself: the selector is held.
    emit(state, "mov esi,[ebx]");
    emit(state, "mov ecx,[ebx+4]");
    expressions_.holdText();
    expressions_.compileStringPushed();
    emit(state, "call hMEMCMP");
    expressions_.dropHeldText();
  } else if (level.text) {
    emit(state, code::kPushAtEbx4);
    emit(state, code::kPushAtEbx);
    expressions_.compileStringPushed();
    emit(state, "call hMEMCMP");
  } else {
    emit(state, code::kFldTbyteAtEbx);
    expressions_.compileToFpu();
    assembler::emitOp(state.sink, Mnemonic::kCall, Arg::symbol("hSGN"));
  }
  expressions_.emitRelation(relation);
}

void ControlFlow::endSelect(CompileState& state, const std::string& word) {
  if (blocks_.pop() != BlockCode::Select) fail(state, messages::dangling(word));
  const SelectLevel& level = selects_.back();
  if (level.cases == 0) fail(state, messages::missing("CASE"));
  if (!level.caseElse) assembler::emitEndIf(state.sink);
  assembler::emitLabel(state.sink, level.endLabel);
  blocks_.leave(Nesting::Select);
  selects_.pop_back();
}

}  // namespace tarn::codegen
