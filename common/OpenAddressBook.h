// Opening contract: the member's address book, owned by orders; the "me"
// tab pushes it on its stack.
#pragma once

namespace qzv {

struct OpenAddressBook {};

}  // namespace qzv
