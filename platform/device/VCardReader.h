// Reads vCard text (versions 2.1, 3.0 and 4.0) into contacts: the name (FN,
// else the N parts), every TEL in order and every EMAIL. Folded lines are
// joined and escapes undone; cards without a name or number are kept.
// Stateless; any thread.
#pragma once

#include "platform/device/AddressBook.h"

#include <string_view>
#include <vector>

namespace qzv {

class VCardReader {
 public:
  static std::vector<Contact> read(std::string_view text);
};

}  // namespace qzv
