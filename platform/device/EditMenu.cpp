/*
 * Runs a chosen menu item, looked up by its title; the first match wins.
 */
#include "platform/device/EditMenu.h"

namespace qzv {

bool EditMenu::choose(const std::string& title) {
  for (const auto& item : items_)
    if (item.title == title) {
      // Hidden before the action runs, so an action that shows the menu again is not undone.
      visible_ = false;
      // The copy keeps the function alive if the action calls setItems() and so replaces items_.
      auto action = item.action;
      if (action) action();
      return true;
    }
  return false;
}

}  // namespace qzv
