/*
 * Drives the tab bar by restyling template elements whose names are built from a table of tabs.
 * The same table tells the constructor which signal each tap raises. A tap does not change the
 * selection by itself: that happens when one of the public select methods is called, and each of
 * them goes through select. The unread badge is separate and follows the notifications observed
 * from load on.
 */
#include "shell/MainTabbar_iPhone.h"

#include "common/ShellNotifications.h"
#include "platform/core/Application.h"
#include "platform/device/PushNotifications.h"
#include "shell/MarketFilterSettings.h"

#include <array>

namespace qzv {

namespace {

// One tab: its element prefix ("#<prefix>-bg", "#<prefix>_button",
// "#<prefix>-label"), the signal it raises and its two button pictures.
struct Tab {
  const char* prefix;
  const char* signal;
  const char* selectedImage;
  const char* unselectedImage;
};

// Used as indexes into tabs(), so the order here must match the order of the table's rows.
enum TabIndex { mainTab, findTab, peopleTab, messageTab, userTab };

// The table is static because the constructor's handlers keep references to its rows for as long
// as the bar lives.
const std::array<Tab, 5>& tabs() {
  static const std::array<Tab, 5> table = {{
      {"main", MainTabbar_iPhone::MAIN, "tabmain.png", "tabmain_1.png"},
      {"find", MainTabbar_iPhone::FIND, "tabfind.png", "tabfind_1.png"},
      {"people", MainTabbar_iPhone::PEOPLE, "tabpeople.png", "tabpeople_1.png"},
      {"message", MainTabbar_iPhone::MESSAGE, "tabmessage.png", "tabmessage_1.png"},
      {"user", MainTabbar_iPhone::USER, "tabuser.png", "tabuser_1.png"},
  }};
  return table;
}

constexpr const char* selectedLabelStyle = "color: #c55cef";
constexpr const char* unselectedLabelStyle = "color: #282828";

// For the first tab and the suffix "-bg" this gives "#main-bg".
std::string element(const Tab& tab, const char* suffix) { return std::string("#") + tab.prefix + suffix; }
std::string imageStyle(const char* image) { return std::string("image:url(") + image + ")"; }

// Keeps the shared tab bar of an Application.
struct SharedTabbar {
  static constexpr bool holdsViews = true;
  explicit SharedTabbar(Application& app) : tabbar(TemplateCell::make<MainTabbar_iPhone>(app)) {}
  std::shared_ptr<MainTabbar_iPhone> tabbar;
};

}  // namespace

MainTabbar_iPhone::MainTabbar_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  // The signal handled ends in "_buttons" while the element styled by select ends in "_button":
  // "main_buttons" and "#main_button" for the first tab.
  for (const Tab& tab : tabs())
    handle(declaredClass, std::string(tab.prefix) + "_buttons", [this, &tab](ViewSignal&) { raise(tab.signal); });
}

MainTabbar_iPhone::~MainTabbar_iPhone() = default;

MainTabbar_iPhone& MainTabbar_iPhone::sharedInstance(Application& app) { return *sharedPointer(app); }

std::shared_ptr<MainTabbar_iPhone> MainTabbar_iPhone::sharedPointer(Application& app) {
  return app.shared<SharedTabbar>().tabbar;
}

void MainTabbar_iPhone::load() {
  if (PushNotifications* push = app().find<PushNotifications>()) push->setApplicationIconBadgeNumber(0);
  messageNumbers_ = app().notifications().observe(ShellNotifications::changeMessageNumber,
                                                 [this](const Notification& notification) { changeMesageNumber(notification); });
  // The badge starts out hidden and stays so until a notification brings a number above 0.
  query("#msgImg").hide();
  query("#badgeNumber").text("");
}

void MainTabbar_iPhone::selectMain() {
  // Only this tab has a side effect beyond its looks, so code that merely wants to redraw the bar
  // also clears the filter by calling it.
  clearMarketFilterSettings(app());
  select(mainTab);
}
void MainTabbar_iPhone::selectFind() { select(findTab); }
void MainTabbar_iPhone::selectPeople() { select(peopleTab); }
void MainTabbar_iPhone::selectMessage() { select(messageTab); }
void MainTabbar_iPhone::selectUser() { select(userTab); }

void MainTabbar_iPhone::deselectAll() {
  for (const Tab& tab : tabs()) {
    query(element(tab, "-bg")).hide();
    query(element(tab, "_button")).style(imageStyle(tab.unselectedImage));
    query(element(tab, "-label")).style(unselectedLabelStyle);
  }
}

// The index is not checked against the table's five rows; callers pass a TabIndex value.
void MainTabbar_iPhone::select(std::size_t index) {
  const Tab& tab = tabs()[index];
  // Turning every tab off first leaves exactly one selected without remembering which one was
  // selected before.
  deselectAll();
  query(element(tab, "-bg")).show();
  query(element(tab, "_button")).style(imageStyle(tab.selectedImage));
  query(element(tab, "-label")).style(selectedLabelStyle);
  // Lays the bar out now rather than at the next layout pass.
  setNeedsLayout();
  layoutIfNeeded();
}

void MainTabbar_iPhone::changeMesageNumber(const Notification& notification) {
  // A notification without a usable "num" counts as 0 and so hides the badge.
  long long number = intAt(notification.userInfo, "num").value_or(0);
  if (number <= 0) {
    query("#msgImg").hide();
    query("#badgeNumber").text("");
    return;
  }
  query("#msgImg").show();
  query("#badgeNumber").text(number >= 100 ? "99+" : std::to_string(number));
}

}  // namespace qzv
