// A plain view that tells its controller when it lays out, so a container
// (stack, router, board) can place the views of its children.
//
// Owned by its controller; main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <functional>

namespace qzv {

class ContainerView : public View {
 public:
  using LayoutHook = std::function<void(ContainerView&)>;

  ContainerView();
  // Runs after the template layout of every layout pass.
  void setLayoutHook(LayoutHook hook) { hook_ = std::move(hook); }
  void layoutSubviews() override;

 private:
  LayoutHook hook_;
};

}  // namespace qzv
