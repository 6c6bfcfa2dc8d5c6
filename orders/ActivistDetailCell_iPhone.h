// A statement of a claim: the author's avatar, nick, age and gender badge,
// the relative time of "detail_date" (older than ten days as "MM-dd
// HH:mm"), the text and a grid of the first nine photo thumbnails, three
// a line. A tap on a thumbnail rises as PHOTOSLIDE with the tapped photo
// entry. Its data is the RightsStatementRecord; an absent or null one
// shows nothing. ActivistMeDetailCell_iPhone is the member's own row,
// laid out from the measured nick width and text height.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string_view>

namespace qzv {

class ActivistDetailCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view PHOTOSLIDE = "PHOTOSLIDE";

  explicit ActivistDetailCell_iPhone(Application& app);

 protected:
  ActivistDetailCell_iPhone(Application& app, std::string_view className);
  void dataDidChange() override;
  // The own row's measured placement; the others keep the template's.
  virtual void place(const Json&) {}
};

class ActivistMeDetailCell_iPhone : public ActivistDetailCell_iPhone {
 public:
  explicit ActivistMeDetailCell_iPhone(Application& app);

 protected:
  void place(const Json& statement) override;
};

}  // namespace qzv
