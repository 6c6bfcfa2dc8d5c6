// Maps route names to board factories. Each route keeps its own
// BoardStack, built with a new board on the route's first open; opening a
// route brings its stack to the front (the others stay, hidden, with their
// boards), and the boards on top of the old and new front get their
// appearance changes while the router is on screen. The router's view is
// placed by its owner (the root board puts it under the tab bar).
//
// Owned by the board that hosts it. Main-loop thread only.
#pragma once

#include "platform/ui/board/BoardStack.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class BoardRouter : public ViewController {
 public:
  using Factory = std::function<std::shared_ptr<ViewController>(Application&)>;

  explicit BoardRouter(Application& app);

  // Maps `route` to a factory (replacing an earlier one; a built stack stays).
  void map(std::string route, Factory factory);
  // Maps `route` to board class B, made with Board::make<B>(app).
  template <class B>
  void map(std::string route);
  bool isMapped(std::string_view route) const { return factories_.count(route) != 0; }

  // Opens `route` (building its stack on first open) and brings it to the
  // front. Returns its stack, or null for a route nobody mapped (logged).
  BoardStack* open(std::string_view route, bool animated = true);
  // The stack of a route opened before, or null.
  BoardStack* stack(std::string_view route) const;
  BoardStack* front() const { return front_; }
  const std::string& frontRoute() const { return frontRoute_; }

 protected:
  std::shared_ptr<View> loadView() override;
  std::vector<ViewController*> visibleChildren() const override;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::shared_ptr<BoardStack>, std::less<>> stacks_;
  BoardStack* front_ = nullptr;
  std::string frontRoute_;
};

}  // namespace qzv

#include "platform/ui/board/Board.h"

template <class B>
void qzv::BoardRouter::map(std::string route) {
  map(std::move(route), [](Application& app) -> std::shared_ptr<ViewController> { return Board::make<B>(app); });
}
