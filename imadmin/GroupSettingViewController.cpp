/*
 * Lets the member set how a group's messages reach him: the two switches hold his choices, while
 * group_ holds the settings last confirmed. An owner's push flip goes straight to applyPush; a
 * member's flips only redraw the table until save compares the switches with group_. A successful
 * answer is written back to group_, and a failed one leaves it alone, so the difference remains
 * for the next save. pending_ counts the requests in flight and decides when the progress hint
 * appears and goes.
 */
#include "imadmin/GroupSettingViewController.h"

#include "imadmin/GroupRights.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/Switch.h"

#include <algorithm>

namespace qzv {

// isOwner_ is declared after group_ and so initialized after it; it must read the member, as the
// parameter has already been moved from. Ownership is settled here once and not looked up again.
GroupSettingViewController::GroupSettingViewController(Application& app, ImGroup group)
    : BaseViewController(app), group_(std::move(group)), isOwner_(GroupRights::isOwner(app, group_)) {
  declareClass(declaredClass);
  navigationItem().setTitle(ImTexts::text(app, "title.groupSetting"));
  showBackButton();
  if (!isOwner_) {
    navigationItem().setButton(BarSide::right, BarButton::text(ImTexts::text(app, "save"), {}, {50, 44}));
  }
}

void GroupSettingViewController::rightTouched() {
  if (!isOwner_) save();
}

ImClient* GroupSettingViewController::im() const { return app().find<ImClient>(); }

void GroupSettingViewController::viewDidLoad() {
  tableView_ = View::make<TableView>(app(), TableStyle::plain);
  tableView_->setId("groupSetting");
  tableView_->setTableFooterView(View::make<View>());
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  view()->addSubview(tableView_);
  // Both switches outlive the cells that show them, so a choice survives every table reload. The
  // action is added after setOn, so putting in the starting state cannot reach switchChanged.
  auto makeSwitch = [this](const char* id, bool on, bool isPush) {
    auto control = View::make<Switch>();
    control->setId(id);
    control->setFrame({0, 0, 51, 31});
    control->setOn(on);
    control->addAction(ControlEvent::valueChanged, [this, isPush] { switchChanged(isPush); });
    return control;
  };
  pushSwitch_ = makeSwitch("pushSwitch", group_.isPushEnabled, true);
  blockSwitch_ = makeSwitch("blockSwitch", group_.isBlocked, false);
}

void GroupSettingViewController::layoutViews() {
  if (tableView_) tableView_->setFrame(view()->bounds());
}

void GroupSettingViewController::viewWillDisappear(bool) { app().shared<ScreenHud>().hideHud(*this); }

// For a member the rows follow the block switch, not group_: switched on, numberOfRows gives 1 + 0
// = 1, switched off 1 + 1 = 2. An owner gets 0 + 1 = 1.
bool GroupSettingViewController::showsPushRow() const { return isOwner_ || !blockSwitch_ || !blockSwitch_->isOn(); }

int GroupSettingViewController::numberOfRows(TableView&, int) {
  return (showsBlockRow() ? 1 : 0) + (showsPushRow() ? 1 : 0);
}

std::shared_ptr<TableViewCell> GroupSettingViewController::cellForRow(TableView& table, IndexPath path) {
  auto cell = table.dequeueReusableCell("Cell");
  if (!cell) cell = View::make<TableViewCell>(TableCellStyle::standard, "Cell");
  // A reused cell may still carry the switch of its earlier row. The loop walks a copy of the
  // subviews because removing one changes the cell's own list.
  for (const auto& view : std::vector<std::shared_ptr<View>>(cell->contentView().subviews()))
    if (view == pushSwitch_ || view == blockSwitch_) view->removeFromSuperview();
  const bool block = showsBlockRow() && path.row == 0;
  const std::shared_ptr<Switch>& control = block ? blockSwitch_ : pushSwitch_;
  const char* key = block ? "group.setting.blockMessage"
                          : (pushSwitch_->isOn() ? "group.setting.receiveAndPrompt" : "group.setting.receiveAndUnprompt");
  cell->textLabel().setText(ImTexts::text(app(), key));
  const Rect size = control->frame();
  // Right-aligned and centred in the 50-point row: in a table 320 wide, the 51 by 31 switch lands
  // at x 320 - 51 - 10 = 259 and y (50 - 31) / 2 = 9.5.
  control->setFrame({table.bounds().width - size.width - 10, (50 - size.height) / 2, size.width, size.height});
  cell->contentView().addSubview(control);
  return cell;
}

void GroupSettingViewController::didSelectRow(TableView& table, IndexPath path) { table.deselectRow(path, true); }

void GroupSettingViewController::switchChanged(bool isPush) {
  // A block flip adds or removes the push row, and a push flip changes that row's text, so both
  // need the reload.
  if (tableView_) tableView_->reloadData();
  if (isOwner_ && isPush) applyPush();
}

void GroupSettingViewController::save() {
  ImClient* client = im();
  // A save while answers are on their way would send the same change again.
  if (!client || isOwner_ || pending_ > 0) return;
  const bool block = blockSwitch_->isOn();
  if (block != group_.isBlocked) {
    ScreenHud& hud = app().shared<ScreenHud>();
    if (pending_ == 0) hud.showHudInView(*this, *view(), ImTexts::text(app(), "group.setting.save"));
    // Counted before the request goes out, so answered finds it counted however early the answer
    // comes.
    ++pending_;
    auto done = guarded([this](const ImResult<ImGroup>& group) {
      if (group) group_ = group.value();
      answered(group.ok());
    });
    if (block)
      client->blockGroup(group_.groupId, done);
    else
      client->unblockGroup(group_.groupId, done);
  }
  // While the block answer is still out, applyPush finds pending_ at 1 and does not show the
  // progress hint again.
  if (pushSwitch_->isOn() != group_.isPushEnabled) applyPush();
}

void GroupSettingViewController::applyPush() {
  ImClient* client = im();
  if (!client) return;
  if (pending_ == 0) app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), "group.setting.save"));
  ++pending_;
  const bool ignore = !pushSwitch_->isOn();
  client->ignoreGroupPush(group_.groupId, ignore, guarded([this](const ImResult<std::vector<ImGroupId>>& ignored) {
    if (ignored) {
      const auto& ids = ignored.value();
      // The answer lists the groups whose push is ignored, so push is on exactly when this group's
      // id is not among them.
      group_.isPushEnabled = std::find(ids.begin(), ids.end(), group_.groupId) == ids.end();
    }
    answered(ignored.ok());
  }));
}

void GroupSettingViewController::answered(bool ok) {
  ScreenHud& hud = app().shared<ScreenHud>();
  // With two requests out, the first answer takes pending_ from 2 to 1 and the progress hint
  // stays; the second reaches 0 and hides it.
  if (--pending_ <= 0) {
    pending_ = 0;
    hud.hideHud(*this);
  }
  hud.showHint(ImTexts::text(app(), ok ? "group.setting.success" : "group.setting.fail"));
}

}  // namespace qzv
