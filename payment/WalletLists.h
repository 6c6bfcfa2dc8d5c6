// The cell classes of the wallet and gift lists, registered once per
// Application.
//
// Stateless; main-loop thread only.
#pragma once

namespace qzv {

class Application;

class WalletLists {
 public:
  static void addCellClasses(Application& app);
};

}  // namespace qzv
