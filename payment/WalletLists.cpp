#include "payment/WalletLists.h"

#include "payment/GiftCataCell_iPhone.h"
#include "payment/GiftCell_iPhone.h"
#include "payment/GiftSystemCell_iPhone.h"
#include "payment/PocketCell_iPhone.h"
#include "payment/PocketInOutDetailCell_iPhone.h"
#include "payment/PocketLogCell_iPhone.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"

namespace qzv {

void WalletLists::addCellClasses(Application& app) {
  auto& cells = app.shared<CellClasses>();
  cells.addOnce<PocketCell_iPhone>();
  cells.addOnce<PocketLogCell_iPhone>();
  cells.addOnce<PocketInOutDetailCell_iPhone>();
  cells.addOnce<GiftSystemCell_iPhone>();
  cells.addOnce<GiftCataCell_iPhone>();
  cells.addOnce<GiftCell_iPhone>();
}

}  // namespace qzv
