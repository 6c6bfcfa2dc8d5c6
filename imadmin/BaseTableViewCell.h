// The list row of the instant-messaging screens: a 34 × 34 picture at
// (10, 8), the text 10 points right of it, a thin grey line along the
// bottom, and a long press over the whole row that reports the row's index
// path to its delegate once, when the press has been held long enough, and
// only when both a delegate and an index path are set.
//
// Owned by its table. Main-loop thread only.
#pragma once

#include "imadmin/BaseTableCellDelegate.h"
#include "platform/ui/table/TableViewCell.h"

#include <memory>
#include <optional>

namespace qzv {

class Application;

class BaseTableViewCell : public TableViewCell {
 public:
  static constexpr std::string_view declaredClass = "BaseTableViewCell";
  static constexpr double longPressSeconds = 0.5;

  BaseTableViewCell(Application& app, TableCellStyle style, std::string reuseIdentifier);

  // Weak: a delegate gone reports nothing.
  void setDelegate(const std::weak_ptr<BaseTableCellDelegate>& delegate) { delegate_ = delegate; }
  const std::optional<IndexPath>& indexPath() const { return indexPath_; }
  void setIndexPath(std::optional<IndexPath> path) { indexPath_ = path; }
  View& bottomLineView() const { return *bottomLine_; }

  void layoutSubviews() override;

 private:
  void headerLongPress(GestureRecognizer& recognizer);

  std::shared_ptr<View> bottomLine_;
  std::weak_ptr<BaseTableCellDelegate> delegate_;
  std::optional<IndexPath> indexPath_;
};

}  // namespace qzv
