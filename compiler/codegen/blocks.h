// The block stack: one code per open block, pushed by the statement that opens the block
// and popped by the statement that closes it, and a nesting count per kind of block.
// Every block statement (IF, the loops, SELECT, and SUB, FUNCTION, CREATE, WITH and USE
// of other families) keeps its nesting here, so that one check finds any block left
// open.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "frontend.h"

namespace tarn::codegen {

// The codes on the block stack.
enum class BlockCode {
  None = 0,  // what an empty stack pops
  Create = 1,
  If = 2,
  Do = 3,
  Select = 4,
  While = 5,
  For = 6,
  Sub = 7,
  Function = 8,
  With = 11,
};

// Kinds of block with a nesting count, in the order the unclosed-block check reads them
// (ORDER: kClosingStatements in blocks.cpp).
enum class Nesting { For, While, Do, Create, If, Select, Function, Sub, Use, Count };

// The statement that closes a block of that code ("NEXT", "END IF" ...).
std::string_view closingStatement(BlockCode code);

class Blocks {
 public:
  void push(BlockCode code) { codes_.push_back(code); }
  // Takes the top code off the stack; None when the stack is empty.
  BlockCode pop();
  BlockCode top() const { return codes_.empty() ? BlockCode::None : codes_.back(); }

  void enter(Nesting kind) { ++depths_[index(kind)]; }
  void leave(Nesting kind) { --depths_[index(kind)]; }
  int depth(Nesting kind) const { return depths_[index(kind)]; }

  // Stops the compile with "Missing " + closing statement + " statement" for the last
  // kind, in check order, that has an open block.
  void checkUnclosed(frontend::CompileState& state) const;

  void clear();

 private:
  static std::size_t index(Nesting kind) { return static_cast<std::size_t>(kind); }

  std::vector<BlockCode> codes_;
  std::array<int, static_cast<std::size_t>(Nesting::Count)> depths_{};
};

}  // namespace tarn::codegen
