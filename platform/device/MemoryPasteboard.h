// This machine's pasteboard, held by the client for its own run (it is not
// the desktop's clipboard). Owned by the Application; main-loop thread only.
#pragma once

#include "platform/device/Pasteboard.h"

namespace qzv {

class Application;

class MemoryPasteboard final : public Pasteboard {
 public:
  explicit MemoryPasteboard(Application&) {}
  void setString(std::string text) override { text_ = std::move(text); }
  std::optional<std::string> string() const override { return text_; }

 private:
  std::optional<std::string> text_;
};

}  // namespace qzv
