// Every board of the client, for the reply matrix: its class name and how
// to make it with sample arguments where it takes any.
#pragma once

#include "platform/ui/board/Board.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qzv::test {

struct MatrixBoard {
  std::string className;  // what the board declares (its template's name)
  std::function<std::shared_ptr<Board>(Application&)> make;
};

const std::vector<MatrixBoard>& matrixBoards();

}  // namespace qzv::test
