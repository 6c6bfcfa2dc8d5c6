/*
 * Runs compiled style changes on one view, skipping empty ones, since calling an empty
 * std::function throws.
 */
#include "platform/ui/layout/StyleDeclaration.h"

namespace qzv {

void applyStyle(const StyleDeclarations& declarations, View& view) {
  for (const StyleDeclaration& declaration : declarations)
    if (declaration.apply) declaration.apply(view);
}

}  // namespace qzv
