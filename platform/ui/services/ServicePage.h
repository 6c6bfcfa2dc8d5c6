// The base of the pages the phone services present (payment page, share
// sheet, photo and person pickers, mail composer, movie page): a board
// shown modally in a stack of its own over whatever the window shows, that
// answers its service exactly once. answer() closes the page and runs the
// answer when it is gone; a page that is released unanswered (dismissed
// from outside, or never shown) runs the fallback answer (a cancel), so a
// service never waits for ever.
//
// Owned by its presented stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <functional>
#include <memory>

namespace qzv {

class ServicePage : public Board {
 public:
  explicit ServicePage(Application& app);

  // Shows `page` modally over the window's screens; false (and the page's
  // fallback answer) when the window has no screen to present over.
  static bool present(Application& app, const std::shared_ptr<ServicePage>& page);

 protected:
  // The answer given if the page goes without one.
  void setFallback(std::function<void()> fallback) { fallback_ = std::move(fallback); }
  // Closes the page, then runs `answer`; later calls do nothing.
  void answer(std::function<void()> answer);
  bool isAnswered() const { return answered_; }
  void unload() override;

 private:
  void giveFallback();

  std::function<void()> fallback_;
  bool answered_ = false;
};

}  // namespace qzv
