// The load-more footer of a ListView: a template cell after the list's
// items whose state the list and its board drive: loading or not, and
// whether more pages exist. Each real change calls stateDidChange with
// whether it should animate. A tap on the footer asks its list for the
// next page (the list then sets it loading and runs its load-more hook);
// the footer does nothing else with the tap. This base class is the
// list's default footer: visible while loading or while more exist, with
// a spinner turning while loading. Subclasses (the client's own loader)
// draw the states from their template instead.
//
// Made by its list (TemplateCell::make), owned by it. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <functional>

namespace qzv {

class ActivitySpinner;

class LoadMoreFooter : public TemplateCell {
 public:
  // The height when the template gives none.
  static constexpr Points defaultHeight = 44;

  explicit LoadMoreFooter(Application& app);

  bool isLoading() const { return loading_; }
  bool hasMore() const { return more_; }
  // Each calls stateDidChange only when the flag changes.
  void setLoading(bool loading, bool animated);
  void setMore(bool more, bool animated);
  Points height() const;

  void layoutSubviews() override;

  // What a tap does (set by the list).
  void setTouchAction(std::function<void()> action) { touchAction_ = std::move(action); }

  void touchBegan(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;

 protected:
  void load() override;
  virtual void stateDidChange(bool animated);

 private:
  bool loading_ = false;
  bool more_ = true;
  bool tracking_ = false;
  std::function<void()> touchAction_;
  std::shared_ptr<ActivitySpinner> spinner_;  // the default look's
};

}  // namespace qzv
