// Whether a controller is the conversation screen with one partner: the
// question a screen asks before opening a conversation, so that it can
// return to the one further down its stack instead of stacking a second. The
// chat subsystem answers it by registering its test at start-up; while no
// test is registered no controller is a conversation.
//
// One per Application (app.shared<ConversationFinder>()). Main-loop thread only.
#pragma once

#include "platform/core/Application.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/ViewController.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace qzv {

class ConversationFinder {
 public:
  // True when `controller` is the one-to-one conversation with `chatter`
  // (the partner's instant-messaging name).
  using Test = std::function<bool(const ViewController& controller, std::string_view chatter)>;

  explicit ConversationFinder(Application&) {}
  ConversationFinder(const ConversationFinder&) = delete;
  ConversationFinder& operator=(const ConversationFinder&) = delete;

  // Makes `test` the answer, replacing an earlier one.
  void registerTest(Test test) { test_ = std::move(test); }

  // The conversation with `chatter` nearest the top of `stack`, or null.
  ViewController* nearest(const BoardStack& stack, std::string_view chatter) const {
    if (!test_ || chatter.empty()) return nullptr;
    const auto& held = stack.children();
    for (auto it = held.rbegin(); it != held.rend(); ++it)
      if (*it && test_(**it, chatter)) return it->get();
    return nullptr;
  }

 private:
  Test test_;
};

}  // namespace qzv
