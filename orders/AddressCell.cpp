/*
 * Wraps the row's data in an AddressRecord and lets AddressRow fill the elements.
 */
#include "orders/AddressCell.h"

#include "orders/AddressRecord.h"
#include "orders/AddressRow.h"

namespace qzv {

void AddressCell::dataDidChange() {
  AddressRecord record(data());
  AddressRow::show(*this, record, record.line());
}

}  // namespace qzv
