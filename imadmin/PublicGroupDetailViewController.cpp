/*
 * Shows one public group and lets the member join it or apply to join. viewDidLoad builds the
 * views and starts the fetch; its answer goes to showGroup, which fills group_, and until then the
 * rows have empty values and joinAction does nothing. From there the group's style leads either to
 * joinGroup or through an alert to applyJoin. Each request shows a progress hint that its answer
 * takes down before any result is shown.
 */
#include "imadmin/PublicGroupDetailViewController.h"

#include "imadmin/GroupListBase.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"

#include <cmath>

namespace qzv {

namespace {

std::shared_ptr<View> line(Rect frame) {
  auto view = View::make<View>();
  view->setFrame(frame);
  view->setBackgroundColor(Color::white(0.8));
  return view;
}

}  // namespace

PublicGroupDetailViewController::PublicGroupDetailViewController(Application& app, ImGroupId groupId)
    : BaseViewController(app), groupId_(std::move(groupId)) {
  declareClass(declaredClass);
  showBackButton();
}


// An absent group or client counts as not joined. The public flag must match as well as the id, so
// a joined group with the same id but another flag does not count.
bool PublicGroupDetailViewController::isJoined(const std::optional<ImGroup>& group) const {
  if (!group) return false;
  ImClient* im = app().find<ImClient>();
  if (!im) return false;
  for (const ImGroup& joined : im->joinedGroups())
    if (joined.isPublic == group->isPublic && joined.groupId == group->groupId) return true;
  return false;
}

Points PublicGroupDetailViewController::descriptionHeight(Application& app, const std::string& description) {
  const TextSize size = TextMeasure::of(app).sizeOf(description, Font{"", 15, false}, 220, LineBreak::byChar);
  // Rounded up before the comparison: a measure of 30 gives 50, while 30.2 becomes 31 and gives
  // 51. The result is therefore never below 50.
  const Points height = std::ceil(size.height);
  return height > 30 ? height + 20 : 50;
}

void PublicGroupDetailViewController::viewDidLoad() {
  const Points width = view()->bounds().width;
  tableView_ = View::make<TableView>(app(), TableStyle::plain);
  tableView_->setId("publicGroupDetail");
  tableView_->setBackgroundColor(Color::white(1));
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  view()->addSubview(tableView_);

  headerView_ = View::make<View>();
  headerView_->setFrame({0, 0, width, 90});
  headerView_->setBackgroundColor(Color::white(1));
  auto icon = View::make<ImageView>();
  icon->setFrame({20, 20, 50, 50});
  icon->setImage(ImageRef::bundle("groupPublicHeader"));
  headerView_->addSubview(icon);
  nameLabel_ = View::make<Label>();
  nameLabel_->setId("groupName");
  nameLabel_->setFrame({80, 20, width - 100, 30});
  nameLabel_->setBackgroundColor(Color::clear());
  headerView_->addSubview(nameLabel_);
  // The half-point line starts at 89.5 and so ends exactly on the header's lower edge at 90.
  headerView_->addSubview(line({0, 89.5, width, 0.5}));
  tableView_->setTableHeaderView(headerView_);

  footerView_ = View::make<View>();
  footerView_->setFrame({0, 0, width, 80});
  footerView_->setBackgroundColor(Color::white(1));
  footerView_->addSubview(line({0, 0, width, 0.5}));
  footerButton_ = View::make<Button>();
  footerButton_->setId("joinGroup");
  footerButton_->setFrame({40, 20, width - 80, 40});
  footerButton_->setBackgroundColor(Color::rgb(87, 186, 205));
  footerButton_->setTitleColor(Color::white(1));
  // The button starts disabled and stays so for a joined group, so its title needs the white
  // colour in that state too.
  footerButton_->setTitleColor(Color::white(1), ControlState::disabled);
  footerButton_->mutableStyle().textAlignment = TextAlignment::center;
  footerButton_->setTitle(ImTexts::text(app(), "group.join"));
  footerButton_->setEnabled(false);
  footerButton_->addAction(ControlEvent::touchUpInside, [this] { joinAction(); });
  footerView_->addSubview(footerButton_);
  tableView_->setTableFooterView(footerView_);

  // Comes last because showGroup uses the name label, the button and the table without checking
  // that they exist.
  fetchGroupInfo();
}

void PublicGroupDetailViewController::layoutViews() {
  if (tableView_) tableView_->setFrame(view()->bounds());
}

void PublicGroupDetailViewController::fetchGroupInfo() {
  ImClient* im = app().find<ImClient>();
  // Without a client the button stays disabled, since showGroup alone enables it.
  if (!im) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), "loadData"));
  im->fetchGroupInfo(groupId_, false, guarded([this](const ImResult<ImGroup>& group) {
    ScreenHud& hud = app().shared<ScreenHud>();
    hud.hideHud(*this);
    // On failure group_ stays empty and the button disabled; the rows keep their titles without
    // values.
    if (!group) {
      hud.showHint(ImTexts::text(app(), "group.fetchInfoFail"));
      return;
    }
    showGroup(group.value());
  }));
}

void PublicGroupDetailViewController::showGroup(const ImGroup& group) {
  // Stored first, because isJoined reads group_ here and the reload below reads it for the cells
  // and for the description row's height.
  group_ = group;
  nameLabel_->setText(GroupListBase::listName(group));
  const bool joined = isJoined(group_);
  footerButton_->setEnabled(!joined);
  // The joined title is set for the disabled state, the one the button has just been put in; the
  // join title is the normal one, set again when the group can be joined.
  if (joined)
    footerButton_->setTitle(ImTexts::text(app(), "group.joined"), ControlState::disabled);
  else
    footerButton_->setTitle(ImTexts::text(app(), "group.join"));
  tableView_->reloadData();
}

// Row 0 is the owner, row 1 the description.
std::shared_ptr<TableViewCell> PublicGroupDetailViewController::cellForRow(TableView& table, IndexPath path) {
  auto cell = table.dequeueReusableCell("DetailCell");
  if (!cell) cell = View::make<TableViewCell>(TableCellStyle::value1, "DetailCell");
  const bool owner = path.row == 0;
  cell->textLabel().setText(ImTexts::text(app(), owner ? "group.owner" : "group.describe"));
  std::string value;
  if (group_) value = owner ? group_->owner.text() : group_->description;
  cell->detailTextLabel().setText(value);
  // Zero lifts the line limit, so a long description can wrap into the height that heightForRow
  // gives it.
  cell->detailTextLabel().mutableStyle().numberOfLines = 0;
  return cell;
}

Points PublicGroupDetailViewController::heightForRow(TableView&, IndexPath path) {
  if (path.row == 0) return 50;
  return descriptionHeight(app(), group_ ? group_->description : "");
}

void PublicGroupDetailViewController::didSelectRow(TableView& table, IndexPath path) { table.deselectRow(path, true); }

void PublicGroupDetailViewController::joinAction() {
  // The method is public, so it checks for itself what the disabled button already prevents:
  // joining before the group is known or when it is already joined.
  if (!group_ || !footerButton_->isEnabled()) return;
  if (group_->style == ImGroupStyle::publicOpenJoin) {
    joinGroup();
  } else if (group_->style == ImGroupStyle::publicJoinNeedApproval) {
    auto alert = AlertDialog::make(app(), "", ImTexts::text(app(), "saySomething"), ImTexts::text(app(), "cancel"),
                                   {ImTexts::text(app(), "ok")});
    // The input style gives the alert the text field that alertViewClickedButtonAtIndex reads; the
    // application is sent from there, not from here.
    alert->setAlertStyle(AlertStyle::plainTextInput);
    alert->setDelegate(*this);
    alert->show();
  }
}

void PublicGroupDetailViewController::alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) {
  // Cancel sends nothing. With the other button the text goes out as typed, and a missing field
  // counts as an empty message.
  if (alert.cancelButtonIndex() == buttonIndex) return;
  applyJoin(alert.textField() ? alert.textField()->text() : "");
}

void PublicGroupDetailViewController::joinGroup() {
  ImClient* im = app().find<ImClient>();
  if (!im) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), "group.join.ongoing"));
  im->joinPublicGroup(groupId_, guarded([this](const ImResult<ImGroup>& group) {
    ScreenHud& hud = app().shared<ScreenHud>();
    hud.hideHud(*this);
    if (!group) {
      hud.showHint(ImTexts::text(app(), "group.join.fail"));
      return;
    }
    // Reached only on success; after a failure the screen stays and the button can be tapped
    // again.
    goBack();
  }));
}

void PublicGroupDetailViewController::applyJoin(const std::string& message) {
  ImClient* im = app().find<ImClient>();
  // Unlike joinGroup, which needs the id alone, the application also carries the group's subject,
  // so the group's information must have arrived.
  if (!im || !group_) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), "group.sendingApply"));
  im->applyJoinPublicGroup(groupId_, group_->subject, message, guarded([this](const ImResult<ImGroup>& group) {
    ScreenHud& hud = app().shared<ScreenHud>();
    hud.hideHud(*this);
    hud.showHint(group ? ImTexts::text(app(), "group.sendApplyRepeat") : group.error().description);
  }));
}

}  // namespace qzv
