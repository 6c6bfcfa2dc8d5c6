// What a screen implements to hear that one of its BaseTableViewCell rows
// was long-pressed. Held weakly by the row. Main-loop thread only.
#pragma once

#include "platform/ui/table/IndexPath.h"

namespace qzv {

class BaseTableCellDelegate {
 public:
  virtual ~BaseTableCellDelegate() = default;
  virtual void cellImageViewLongPressAtIndexPath(IndexPath path) = 0;
};

}  // namespace qzv
