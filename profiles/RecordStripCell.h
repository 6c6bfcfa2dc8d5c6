// A strip of record rows on a member page (products or groups): an inner
// list "#list" of one column with one row per record, 50 points high and as
// wide as the list, up to a limit. A tapped row that has data hands its
// record to the page through a setting (RecordHandoff) and makes the strip
// raise its detail signal; a row without data raises nothing. The strip
// itself takes no taps.
//
// Owned by its page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/CellClassName.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <string>

namespace qzv {

class ListView;

struct StripRows {
  CellClassName rowClass;     // the cell class of a row
  std::string handoff;        // the setting the tapped record goes to
  std::string detailSignal;   // raised after the hand-over
  std::size_t limit = std::numeric_limits<std::size_t>::max();
};

class RecordStripCell : public TemplateCell {
 public:
  // The records listed (the last given).
  const Json& records() const { return records_; }

 protected:
  RecordStripCell(Application& app, std::string_view className, StripRows rows);
  void load() override;
  void unload() override;
  // Lists `records` (an empty list for anything but a list) and reloads.
  void showRecords(const Json& records);

 private:
  StripRows rows_;
  Json records_ = Json::array();
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
