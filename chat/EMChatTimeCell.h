// The row between chat messages that shows a time text, centred in the
// system font of 14 points, grey on a clear background; the conversation
// screen sets the text and makes the row 40 points high.
//
// Owned by its table. Main-loop thread only.
#pragma once

#include "platform/ui/table/TableViewCell.h"

namespace qzv {

class EMChatTimeCell : public TableViewCell {
 public:
  EMChatTimeCell(TableCellStyle style, std::string reuseIdentifier);
};

}  // namespace qzv
