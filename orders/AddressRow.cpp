/*
 * Finds the elements by selector below the given root, so differing views can share it, and takes
 * the title from the caller, who decides its wording.
 */
#include "orders/AddressRow.h"

#include "orders/AddressRecord.h"
#include "platform/ui/query/ViewQuery.h"

namespace qzv {

void AddressRow::show(View& root, const AddressRecord& record, std::string title) {
  ViewQuery(root, "#addrName").text(record.name());
  ViewQuery(root, "#addrPhone").text(record.mobile());
  ViewQuery(root, "#addrDefault").hidden(!record.isDefault());
  ViewQuery(root, "#addrTitle").text(std::move(title));
}

}  // namespace qzv
