// Opening contracts: how a board of one subsystem opens a board of another
// without naming it. A contract is a request type in a small header of
// common/ (Open...), holding what the caller gives. The subsystem that owns
// the board registers, at start-up, the opener that makes its board for a
// request (a Board, or a plain view controller such as the photo viewer);
// the caller pushes or presents what it gets. A contract whose board other
// subsystems return to names its kind (static constexpr std::string_view
// kind); what its opener makes is tagged with it, so a stack finds it by
// that name (BoardStack::lowestOfKind).
//
// One BoardOpening<Request> per Application (app.shared<BoardOpening<R>>()).
// Main-loop thread only.
#pragma once

#include "platform/core/Application.h"
#include "platform/ui/board/ViewController.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace qzv {

template <class Request>
class BoardOpening {
 public:
  using Opener = std::function<std::shared_ptr<ViewController>(Application&, const Request&)>;

  explicit BoardOpening(Application& app) : app_(app) {}
  BoardOpening(const BoardOpening&) = delete;
  BoardOpening& operator=(const BoardOpening&) = delete;

  // Makes `opener` the one that answers the contract, replacing any earlier.
  void registerOpener(Opener opener) { opener_ = std::move(opener); }
  bool hasOpener() const { return static_cast<bool>(opener_); }

  // The board for `request`. Throws std::logic_error when no subsystem
  // registered an opener (a start-up that forgot one).
  std::shared_ptr<ViewController> open(const Request& request) const {
    if (!opener_) throw std::logic_error(std::string("no opener registered for ") + typeid(Request).name());
    std::shared_ptr<ViewController> made = opener_(app_, request);
    if constexpr (requires { Request::kind; })
      if (made) made->addKind(std::string(Request::kind));
    return made;
  }

 private:
  Application& app_;
  Opener opener_;
};

// The board that the owner of `Request` makes for it (see BoardOpening::open).
template <class Request>
std::shared_ptr<ViewController> openBoard(Application& app, const Request& request) {
  return app.shared<BoardOpening<Request>>().open(request);
}

// Registers the opener of `Request` with `app`.
template <class Request>
void registerOpener(Application& app, typename BoardOpening<Request>::Opener opener) {
  app.shared<BoardOpening<Request>>().registerOpener(std::move(opener));
}

}  // namespace qzv
