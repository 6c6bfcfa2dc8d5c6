// The bar of five tabs at the foot of the client: market, groups, people,
// messages and me. It shows which tab is selected, turns a tap on a tab into
// the signal MAIN, FIND, PEOPLE, MESSAGE or USER (which bubbles to the root
// board, which opens the route) and shows the unread badge of the messages
// tab from "changeMesageNumber". The selection and the badge live in the
// template's elements; the bar keeps no data of its own.
//
// One per Application (sharedInstance), made on first use and kept for the
// whole run; the root board hosts its view. Main-loop thread only.
#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/ui/cell/TemplateCell.h"

#include <cstddef>
#include <memory>
#include <string>

namespace qzv {

class MainTabbar_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MainTabbar_iPhone";
  static constexpr const char* MAIN = "MAIN";
  static constexpr const char* FIND = "FIND";
  static constexpr const char* PEOPLE = "PEOPLE";
  static constexpr const char* MESSAGE = "MESSAGE";
  static constexpr const char* USER = "USER";
  static constexpr double height = 49;

  explicit MainTabbar_iPhone(Application& app);
  ~MainTabbar_iPhone() override;

  // The one tab bar of `app`, made (template built, load run) on first use.
  static MainTabbar_iPhone& sharedInstance(Application& app);
  static std::shared_ptr<MainTabbar_iPhone> sharedPointer(Application& app);

  // Shows one tab as selected and every other one as not. Selecting the
  // market tab also drops the market filter settings, every time.
  void selectMain();
  void selectFind();
  void selectPeople();
  void selectMessage();
  void selectUser();
  // Shows every tab as not selected.
  void deselectAll();

  // The observer of "changeMesageNumber": hidden at 0 or below, the number
  // up to 99, "99+" from 100.
  void changeMesageNumber(const Notification& notification);

 protected:
  void load() override;

 private:
  // `index` into the tab table, in the bar's order.
  void select(std::size_t index);

  Observation messageNumbers_;
};

}  // namespace qzv
