// The shared edit menu on screen: a dark bar of the menu's item titles
// ("复制", "删除", ...) over the chosen element, below it when there is
// no room above. A tap on an item hides the bar and runs the item
// (EditMenu::choose); a tap anywhere else only hides it.
//
//   menu.setItems({{"复制", [&] { ... }}, {"删除", [&] { ... }}});
//   EditMenuBar::show(app, row.frameInWindow());
//
// The window keeps a shown bar. Main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <memory>

namespace qzv {

class Application;

class EditMenuBar : public View {
 public:
  static constexpr Points barHeight = 36;

  // Shows the items of app.shared<EditMenu>() pointing at `target` (window
  // points), replacing a bar shown before; null when the menu has no items.
  static std::shared_ptr<EditMenuBar> show(Application& app, Rect target);
  // Hides the bar shown, if any.
  static void hide(Application& app);

  explicit EditMenuBar(Application& app);
  // The bar's own frame in window points.
  Rect barFrame() const;

  void touchEnded(const Touch& touch) override;

 private:
  void build(Rect target);
  void close();

  Application& app_;
  std::shared_ptr<View> bar_;
};

}  // namespace qzv
