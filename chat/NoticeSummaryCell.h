// The summary row of one notice category of the messages tab: white,
// tappable, its data a NoticeSummary; "#title" (the category's name, in
// the template), "#detail" (the latest notice) and "#unread" (the count).
// A tap raises the subclass's signal with the summary.
//
// Owned by its swipe row. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string>

namespace qzv {

class NoticeSummaryCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "NoticeSummaryCell";

 protected:
  NoticeSummaryCell(Application& app, std::string tapSignal);

  void dataDidChange() override;
};

}  // namespace qzv
