#include "platform/ui/board/RootBoard.h"

#include "platform/core/Application.h"

namespace qzv {

namespace {

// The Application's link to its root board.
struct RootBoardLink {
  explicit RootBoardLink(Application&) {}
  std::weak_ptr<RootBoard> root;
};

}  // namespace

RootBoard* RootBoard::of(Application& app) {
  RootBoardLink* link = app.find<RootBoardLink>();
  return link ? link->root.lock().get() : nullptr;
}

void RootBoard::install(Application& app, std::weak_ptr<RootBoard> root) {
  app.shared<RootBoardLink>().root = std::move(root);
}

}  // namespace qzv
