// The section header of the instant-messaging lists: a grey strip 22 points
// high with the section's title at x 10. Stateless; main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace qzv {

class ImSectionHeader {
 public:
  static constexpr Points height = 22;

  ImSectionHeader() = delete;
  static std::shared_ptr<View> make(Points width, const std::string& title);
};

}  // namespace qzv
