// Every board of the client, for the reply matrix: its class name and how
// to make it with sample arguments where it takes any.
#pragma once

#include "platform/ui/board/Board.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qzv::test {

struct MatrixBoard {
  std::string className;  // what the board declares (its template's name)
  std::function<std::shared_ptr<Board>(Application&)> make;
};

const std::vector<MatrixBoard>& matrixBoards();

// Test output names a row by its class.
inline void PrintTo(const MatrixBoard& board, std::ostream* out) { *out << board.className; }

}  // namespace qzv::test
