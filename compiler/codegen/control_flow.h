// Conditions and control flow: IF/ELSEIF/ELSE/END IF (block and single-line), RUNONCE,
// SELECT CASE, WHILE/WEND, DO/LOOP, FOR/NEXT, EXIT, GOTO, GOSUB, RETURN, END and WITH.
// Conditional code is emitted with the assembler's ".IF eax" / ".IF !eax" / ".ELSE" /
// ".ENDIF"; every other jump goes to a generated label, named by the scheme of
// frontend/generated_names.h (IF end twIF$ + line, DO twDO$ + line, WHILE twW$ + line,
// FOR control block twF$ + n and body twL$ + line _ column, SELECT selector twS$ +
// level and end twSE$ + level _ line, CASE joining label twCS$ + line _ column, loop
// exits E + the loop's label).
//
// Labels are kept whole (no length limit), and the nesting of every kind of block is
// bounded only by memory. Two blocks of the same kind opened on one source line would
// get the same label; the second gets a suffix "_2", "_3" ... instead.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "blocks.h"
#include "expressions.h"
#include "frontend.h"

namespace tarn::codegen {

namespace names = frontend::names;

// The END and EXIT forms of blocks that other families own (END SUB, EXIT FUNCTION,
// END CREATE ...), registered once with the statements.
class FlowForms {
 public:
  using Handler = std::function<void(frontend::CompileState&)>;
  struct ExitForm {
    Nesting inside;  // the block it leaves
    Handler handler;
  };

  // END + word: the statement that closes the family's block.
  void addEnd(const std::string& word, Handler handler);
  // EXIT + word, allowed inside a block of `inside`: outside one it stops with
  // "Cannot EXIT " + word + " here", inside a USE block with "Invalid statement in USE
  // block".
  void addExit(const std::string& word, Nesting inside, Handler handler);

  const Handler* end(const std::string& word) const;
  const ExitForm* exit(const std::string& word) const;

 private:
  std::unordered_map<std::string, Handler> ends_;
  std::unordered_map<std::string, ExitForm> exits_;
};

// The control-flow state of one generating pass.
class ControlFlow {
 public:
  // Installs the loop-variable check in the expression compiler's stores.
  explicit ControlFlow(ExpressionCompiler& expressions);
  ControlFlow(const ControlFlow&) = delete;
  ControlFlow& operator=(const ControlFlow&) = delete;

  // The block stack that SUB, FUNCTION, CREATE and USE blocks share with these.
  Blocks& blocks() { return blocks_; }

  // Every store into a variable asks this first: the variable of an open FOR loop may
  // only change through its STEP.
  void checkLoopVariable(frontend::CompileState& state, const std::string& name) const;
  // A label named by a jump, a call or an address; every one must exist when the
  // source ends (as itself or as the procedure label "S$" + name).
  void referenceLabel(const std::string& label);
  // The end label of the innermost open IF block; empty outside one.
  std::string ifEndLabel() const;
  // An IF block whose condition the caller emits (THREAD blocks); returns its end label.
  std::string openIfBlock(frontend::CompileState& state);
  // Closes the innermost IF block as END + word.
  void closeIfBlock(frontend::CompileState& state, const std::string& word);

  // Seams of the statement loop.
  void closeSingleLineIfs(frontend::CompileState& state);
  void withMember(frontend::CompileState& state);
  void checkOpenBlocks(frontend::CompileState& state) const;
  void checkReferences(frontend::CompileState& state) const;

  // Statement handlers, called with the keyword as the current token.
  void ifStatement(frontend::CompileState& state);
  void elseIfStatement(frontend::CompileState& state);
  void elseStatement(frontend::CompileState& state);
  void runOnceStatement(frontend::CompileState& state);
  void selectStatement(frontend::CompileState& state);
  void caseStatement(frontend::CompileState& state);
  void whileStatement(frontend::CompileState& state);
  void wendStatement(frontend::CompileState& state);
  void doStatement(frontend::CompileState& state);
  void loopStatement(frontend::CompileState& state);
  void forStatement(frontend::CompileState& state);
  void nextStatement(frontend::CompileState& state);
  void withStatement(frontend::CompileState& state);
  void exitStatement(frontend::CompileState& state, const FlowForms& forms);
  void gotoStatement(frontend::CompileState& state);
  void gosubStatement(frontend::CompileState& state);
  void returnStatement(frontend::CompileState& state);
  void endStatement(frontend::CompileState& state, const FlowForms& forms);

 private:
  struct IfLevel {
    std::string endLabel;
    bool singleLine = false;  // closed by the end of its source line
    bool elseSeen = false;
    bool labelUsed = false;  // an ELSEIF jumps to the end label of a single-line IF
  };
  enum class ForForm {
    Counting,  // integer without STEP: counts the passes down in the control block
    Integer,   // integer with STEP, working in al, ax or eax
    Floating,  // SINGLE, DOUBLE, REAL10, INT64: limit and step as ten-byte reals
  };
  struct ForLevel {
    ForForm form = ForForm::Counting;
    std::string control;                                       // twF + n
    std::string body;                                          // the body label L
    frontend::SymbolRecord variable;                           // the loop variable
    std::string reg;                                           // al, ax or eax (integer forms)
    assembler::Mnemonic loopBack = assembler::Mnemonic::kJge;  // the jump back to L (jle down)
  };
  struct SelectLevel {
    std::string selector;  // twS + level
    std::string endLabel;
    bool text = false;  // string selector
    int cases = 0;
    bool caseElse = false;
  };
  // IF blocks.
  void openIf(frontend::CompileState& state);
  void expectThen(frontend::CompileState& state);
  IfLevel& requireIf(frontend::CompileState& state, std::string_view error);
  void endIf(frontend::CompileState& state, const std::string& word);
  const IfLevel* innermostIfBlock() const;

  // SELECT blocks.
  void compareWithSelector(frontend::CompileState& state, const SelectLevel& level,
                           const std::string& relation);
  void endSelect(frontend::CompileState& state, const std::string& word);

  // Loops.
  void endWhile(frontend::CompileState& state, std::string_view dangling);
  ForLevel readLoopVariable(frontend::CompileState& state);
  void compileForStart(frontend::CompileState& state, const ForLevel& level);
  void compileForStep(frontend::CompileState& state, ForLevel& level);
  void emitNext(frontend::CompileState& state, const ForLevel& level);

  // END and EXIT.
  void endProgram(frontend::CompileState& state);
  void endWith(frontend::CompileState& state, const std::string& word);
  void jumpToTarget(frontend::CompileState& state, const std::string& instruction);
  void requireOutsideUse(frontend::CompileState& state) const;

  // A label made from `base`, unique in this pass.
  std::string claimLabel(const std::string& base);
  // `kind` + the source-line counter, claimed.
  std::string lineLabel(const frontend::CompileState& state, std::string_view kind);
  // ".IF eax" or ".IF !eax" for the condition ExpressionCompiler::compileCondition made.
  static void emitIfCondition(frontend::CompileState& state, std::string_view condition);
  // Declares a data item of the compiler (once) with its data line.
  void declareData(frontend::CompileState& state, const std::string& name,
                   const std::string& definition, std::uint32_t size);

  ExpressionCompiler& expressions_;
  Blocks blocks_;
  std::vector<IfLevel> ifs_;
  std::vector<std::string> dos_;     // loop labels
  std::vector<std::string> whiles_;  // loop labels
  std::vector<ForLevel> fors_;
  std::vector<SelectLevel> selects_;
  int pendingSingleLineIfs_ = 0;  // IF a THEN IF b THEN ... closes both with its line
  int forCount_ = 0;
  std::string withObject_;  // one object, not a stack: an inner WITH replaces it
  std::unordered_set<std::string> claimedLabels_;
  std::vector<std::string> references_;  // in first-use order
  std::unordered_set<std::string> referenced_;
};

// The control flow of the compile, kept by the code generator.
ControlFlow& controlFlow(frontend::CompileState& state);

// Registers the statements and the statement-loop seams of this family. Other families
// add their END and EXIT forms to the result.
std::shared_ptr<FlowForms> registerControlFlow(frontend::StatementTable& table);

}  // namespace tarn::codegen
