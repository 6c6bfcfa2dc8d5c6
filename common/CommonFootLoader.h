// The client's load-more footer, set as the footer class of every paged
// list: its template holds the state text and a spinner. It only draws
// the states its list and board give it:
//   loading                      visible, spinner turning, "正在加载"
//   not loading, more pages      visible, spinner stopped, "点击加载更多"
//   not loading, no more pages   invisible, spinner stopped, "没有了"
// Invisible and "点击加载更多" when made. A change marked animated fades
// over 0.25 s (ease-out, from what is on screen). A tap asks the list for
// the next page (LoadMoreFooter).
//
// Made and owned by its list (list->setFooterClass<CommonFootLoader>()).
// Main-loop thread only.
#pragma once

#include "platform/ui/list/LoadMoreFooter.h"

namespace qzv {

class ActivitySpinner;
class Label;

class CommonFootLoader : public LoadMoreFooter {
 public:
  static constexpr std::string_view declaredClass = "CommonFootLoader";
  static constexpr double animationSeconds = 0.25;

  explicit CommonFootLoader(Application& app);

  Label* state() const { return state_; }
  ActivitySpinner* indicator() const { return indicator_; }

 protected:
  void load() override;
  void stateDidChange(bool animated) override;

 private:
  Label* state_ = nullptr;
  ActivitySpinner* indicator_ = nullptr;
};

}  // namespace qzv
