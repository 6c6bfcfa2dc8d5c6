// Leaving a board with a message tip that the member still sees: the tip is
// shown over the board that comes back on top, not over the one leaving
// (a tip goes with the board it lies over).
//
// Stateless; main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class Board;

class PopWithTip {
 public:
  // Pops `board` off its stack, animated, and shows `tip` over the board beneath.
  static void pop(Board& board, std::string tip);
  // Pops `board`'s stack to its first board, animated, and shows `tip` over it.
  static void popToFirst(Board& board, std::string tip);
};

}  // namespace qzv
