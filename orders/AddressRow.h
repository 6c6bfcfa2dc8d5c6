// Fills the address row elements of a view ("#addrName", "#addrPhone",
// "#addrDefault", the default mark, and "#addrTitle") from one address: the
// rows of the address lists and the address row of order placing.
//
// Free of state. Main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class AddressRecord;
class View;

class AddressRow {
 public:
  // Shows `record` in `root` with `title` in "#addrTitle".
  static void show(View& root, const AddressRecord& record, std::string title);
};

}  // namespace qzv
