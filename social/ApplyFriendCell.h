// A row of the request list: the head picture, the title, the request's
// text under it (any number of lines) and the accept and reject buttons on
// the right, which tell the delegate the row's index path. The delegate is
// not owned; it must outlive the row or be cleared.
//
// Owned by its table. Main-loop thread only.
#pragma once

#include "platform/ui/table/IndexPath.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/view/Geometry.h"

#include <memory>
#include <string>

namespace qzv {

class Application;
class Button;
class ImageView;
class Label;
class TextMetrics;

class ApplyFriendCellDelegate {
 public:
  virtual ~ApplyFriendCellDelegate() = default;
  virtual void applyCellAddFriendAtIndexPath(IndexPath path) = 0;
  virtual void applyCellRefuseFriendAtIndexPath(IndexPath path) = 0;
};

class ApplyFriendCell : public TableViewCell {
 public:
  static constexpr const char* identifier = "ApplyFriendCell";

  ApplyFriendCell(Application& app, ApplyFriendCellDelegate* delegate);

  // The row height for a request text: 60 without one; else its height in
  // the 14-point system font within 140 points, broken by character, plus
  // 40 when that is above 20, else 60.
  static Points heightWithContent(const TextMetrics& metrics, const std::string& content);

  void setDelegate(ApplyFriendCellDelegate* delegate) { delegate_ = delegate; }
  IndexPath indexPath() const { return indexPath_; }
  void setIndexPath(IndexPath path) { indexPath_ = path; }

  ImageView& headerImageView() const { return *header_; }
  Label& titleLabel() const { return *title_; }
  Label& contentLabel() const { return *content_; }
  Button& addButton() const { return *add_; }
  Button& refuseButton() const { return *refuse_; }

  void layoutSubviews() override;

 private:
  ApplyFriendCellDelegate* delegate_;
  IndexPath indexPath_{};
  std::shared_ptr<ImageView> header_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<Label> content_;
  std::shared_ptr<Button> add_;
  std::shared_ptr<Button> refuse_;
  std::shared_ptr<View> bottomLine_;
};

}  // namespace qzv
