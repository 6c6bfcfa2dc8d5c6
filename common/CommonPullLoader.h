// The client's pull-to-refresh header, set as the header class of every
// paged list: its template holds the pull arrow, a spinner, the state text
// and the line "刷新时间" with the date of the last state change
// ("MM/dd/yyyy" in the device's time zone and locale). It only draws the
// states its list gives it:
//   pulling  visible, arrow turned by -179.5°, "下拉刷新"
//   loading  visible, spinner turning instead of the arrow, "刷新中。。。"
//   normal   invisible, arrow at rest, "刷新结束"
// A change the list marks animated moves alpha and arrow over 0.25 s
// (ease-out, from what is on screen); texts change at once.
//
// Made and owned by its list (list->setHeaderClass<CommonPullLoader>()).
// Main-loop thread only.
#pragma once

#include "platform/ui/list/RefreshHeader.h"

#include <string>

namespace qzv {

class ActivitySpinner;
class ImageView;
class Label;

class CommonPullLoader : public RefreshHeader {
 public:
  static constexpr std::string_view declaredClass = "CommonPullLoader";
  // The arrow's turn while pulling: -179.5°, not a half turn.
  static constexpr double pullingRotation = -3.1328660073298216;
  static constexpr double animationSeconds = 0.25;

  explicit CommonPullLoader(Application& app);

  ImageView* arrow() const { return arrow_; }
  ActivitySpinner* indicator() const { return indicator_; }
  Label* status() const { return status_; }
  Label* date() const { return date_; }

 protected:
  void load() override;
  void stateDidChange(bool animated) override;

 private:
  void writeDate();

  ImageView* arrow_ = nullptr;
  ActivitySpinner* indicator_ = nullptr;
  Label* status_ = nullptr;
  Label* date_ = nullptr;
};

}  // namespace qzv
