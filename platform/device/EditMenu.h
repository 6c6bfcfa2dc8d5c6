// The shared edit menu (copy, delete, save ... over a chosen element): its
// items, where it points and whether it shows. The UI draws it; a chosen
// item runs its action. One per Application (app.shared<EditMenu>());
// main-loop thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qzv {

class Application;

struct EditMenuItem {
  std::string title;
  std::function<void()> action;
};

struct MenuRect {
  double x = 0, y = 0, width = 0, height = 0;
};

class EditMenu {
 public:
  explicit EditMenu(Application&) {}
  EditMenu(const EditMenu&) = delete;
  EditMenu& operator=(const EditMenu&) = delete;

  void setItems(std::vector<EditMenuItem> items) { items_ = std::move(items); }
  const std::vector<EditMenuItem>& items() const { return items_; }
  void setTargetRect(const MenuRect& rect) { target_ = rect; }
  const MenuRect& targetRect() const { return target_; }
  void setVisible(bool visible) { visible_ = visible && !items_.empty(); }
  bool isVisible() const { return visible_; }

  // Hides the menu and runs the item with `title`. False when there is none.
  bool choose(const std::string& title);

 private:
  std::vector<EditMenuItem> items_;
  MenuRect target_;
  bool visible_ = false;
};

}  // namespace qzv
