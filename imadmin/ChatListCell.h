// One row of the conversation list, 60 points high: the avatar (its address
// through the image caches, the placeholder meanwhile and without one) at
// (10, 7, 45, 45), the name at (65, 7), the gist below it in light grey,
// the time at the top right, and a red unread badge over the avatar's
// corner, hidden below 1, its font by the count's digits: 13 for 1 to 8, 12
// for 10 to 98, 10 for 9 and for 99 or more. The name shows when set; the
// other values at the next layout.
//
// Owned by its table. Main-loop thread only.
#pragma once

#include "platform/ui/table/TableViewCell.h"

#include <memory>
#include <string>

namespace qzv {

class Application;
class Label;
class RemoteImageView;

class ChatListCell : public TableViewCell {
 public:
  static constexpr std::string_view declaredClass = "ChatListCell";
  static constexpr Points height = 60;

  ChatListCell(Application& app, TableCellStyle style, std::string reuseIdentifier);

  // The badge's font size for `count` unread messages (count at least 1).
  static double badgeFontSize(long count);

  void setName(std::string name);
  const std::string& name() const { return name_; }
  void setImageURL(std::string address) { imageURL_ = std::move(address); }
  void setPlaceholderImage(ImageRef image) { placeholderImage_ = std::move(image); }
  const ImageRef& placeholderImage() const { return placeholderImage_; }
  void setDetailMsg(std::string detail) { detailMsg_ = std::move(detail); }
  void setTime(std::string time) { time_ = std::move(time); }
  void setUnreadCount(long count) { unreadCount_ = count; }
  // The row's background while it is not selected.
  void setRowColor(Color color);

  Label& timeLabel() const { return *timeLabel_; }
  Label& unreadLabel() const { return *unreadLabel_; }
  Label& detailLabel() const { return *detailLabel_; }
  RemoteImageView& avatar() const { return *avatar_; }

  void layoutSubviews() override;
  void setSelected(bool selected, bool animated) override;

 private:
  std::shared_ptr<RemoteImageView> avatar_;
  std::shared_ptr<Label> timeLabel_;
  std::shared_ptr<Label> unreadLabel_;
  std::shared_ptr<Label> detailLabel_;
  std::shared_ptr<View> lineView_;
  std::string imageURL_;
  ImageRef placeholderImage_;
  std::string name_;
  std::string detailMsg_;
  std::string time_;
  long unreadCount_ = 0;
  Color rowColor_ = Color::white(1);
};

}  // namespace qzv
