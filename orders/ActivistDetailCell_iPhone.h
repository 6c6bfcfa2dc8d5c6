// A statement of a claim by another member: the author's avatar, nick, age
// and gender badge, the relative time of "detail_date" (older than ten days
// as "MM-dd HH:mm"), the text and the photo grid, a three-column list that
// does not scroll with an ActivistDetailPhotoCell_iPhone for each of the
// first nine photos. A tapped thumbnail rises as PHOTOSLIDE with that photo
// cell's data ({"img": the entry}). Its data is the RightsStatementRecord;
// an absent or null one shows nothing. The text and grid keep the
// template's places; ActivistMeDetailCell_iPhone, the own row, places them
// itself.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class ListView;

class ActivistDetailCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "ActivistDetailCell_iPhone";
  static constexpr std::string_view PHOTOSLIDE = "PHOTOSLIDE";

  explicit ActivistDetailCell_iPhone(Application& app);

  // The photo grid, or null when the template has none.
  ListView* photoGrid() const { return grid_.get(); }

 protected:
  // A row of `className` whose grid is the template's `gridSelector`.
  ActivistDetailCell_iPhone(Application& app, std::string_view className, std::string gridSelector);
  void load() override;
  void dataDidChange() override;
  // Places the elements from the measured sizes; this row keeps the template's.
  virtual void place(const Json&) {}

 private:
  void fillGrid(ListView& grid);

  std::string gridSelector_;
  std::shared_ptr<ListView> grid_;
  Json photos_ = Json::array();
};

}  // namespace qzv
