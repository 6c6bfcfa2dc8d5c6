/*
 * Shows a remote picture, or the placeholder when the address is empty.
 */
#include "market/CellPictures.h"

namespace qzv {

void showPicture(ViewQuery element, const std::string& address) {
  if (address.empty())
    element.image(marketPlaceholder);
  else
    element.imageUrl(address);
}

}  // namespace qzv
