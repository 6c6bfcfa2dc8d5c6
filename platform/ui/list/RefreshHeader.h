// The pull-to-refresh header of a ListView: a template cell above the
// list's content whose state the list drives. normal: the list is not
// pulled beyond the header's height; pulling: it is, and letting go starts
// a refresh; loading: a refresh runs until the board ends it. Each real
// change of state (and only that) calls stateDidChange with whether the
// change should animate. This base class is the list's default header:
// visible (alpha 1) while pulling or loading, with a spinner turning while
// loading. Subclasses (the client's own loader) draw the states from
// their template instead.
//
// Made by its list (TemplateCell::make), owned by it. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class ActivitySpinner;

enum class RefreshState { normal, pulling, loading };

class RefreshHeader : public TemplateCell {
 public:
  // The height when the template gives none.
  static constexpr Points defaultHeight = 60;

  explicit RefreshHeader(Application& app);

  RefreshState state() const { return state_; }
  bool isLoading() const { return state_ == RefreshState::loading; }
  // Changes the state; stateDidChange runs only when it differs from the old one.
  void setState(RefreshState state, bool animated);
  // The height the list gives the header (the template's, else defaultHeight).
  Points height() const;

  void layoutSubviews() override;

 protected:
  void load() override;
  virtual void stateDidChange(bool animated);

 private:
  RefreshState state_ = RefreshState::normal;
  std::shared_ptr<ActivitySpinner> spinner_;  // the default look's
};

}  // namespace qzv
