// The search bar at the top of the instant-messaging lists: the platform's
// bar with a borderless white field 8 points inside its edges, corners
// rounded by 6. The screens set its placeholder and background colour.
//
// Owned by its screen's view. Main-loop thread only.
#pragma once

#include "platform/ui/table/SearchBar.h"

#include <string>

namespace qzv {

class EMSearchBar : public SearchBar {
 public:
  static constexpr std::string_view declaredClass = "EMSearchBar";
  // The background colour every list screen gives the bar.
  static constexpr Color listBackground = {0.747, 0.756, 0.751, 1};

  EMSearchBar();
};

}  // namespace qzv
