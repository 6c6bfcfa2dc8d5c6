// One parsed CSS declaration ("bottom: 50px"), already checked and turned
// into the change it makes to a view. Made by CssParser; kept by the
// LayoutTemplate and by each view for its template style. Plain value;
// main-loop thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qzv {

class View;

struct StyleDeclaration {
  std::string property;  // lower case: "bottom"
  std::string value;     // as written: "50px"
  int line = 0;          // line in the file or text it came from
  std::function<void(View&)> apply;
};

using StyleDeclarations = std::vector<StyleDeclaration>;

// Applies each declaration in order (later ones win).
void applyStyle(const StyleDeclarations& declarations, View& view);

}  // namespace qzv
