// The general pasteboard: the text last copied. An Application service
// (app.install<Pasteboard>()); main-loop thread only.
#pragma once

#include <optional>
#include <string>

namespace qzv {

class Pasteboard {
 public:
  virtual ~Pasteboard() = default;
  virtual void setString(std::string text) = 0;
  // The copied text, or nullopt when nothing was copied.
  virtual std::optional<std::string> string() const = 0;
};

}  // namespace qzv
