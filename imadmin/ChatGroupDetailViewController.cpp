/*
 * Shows a group's occupants as tiles in the first table row, with facts and links to further
 * screens below and the clearing and leaving buttons in the footer. Each group change goes to the
 * client with the HUD up, and the screen alters only when the answer arrives. A fetch or an
 * addition ends in reloadData, which works out the rights anew and rebuilds everything; a removal
 * or a ban ends in occupantGone, which drops one name. Both redraw through layoutGrid, which needs
 * the names and rights set beforehand. Clearing messages and leaving the group are announced as
 * notifications.
 */
#include "imadmin/ChatGroupDetailViewController.h"

#include "imadmin/ContactSelectionViewController.h"
#include "imadmin/ContactView.h"
#include "imadmin/GroupBansViewController.h"
#include "imadmin/GroupGrid.h"
#include "imadmin/GroupSettingViewController.h"
#include "imadmin/GroupSubjectChangingViewController.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImBuddy.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/gesture/LongPressGesture.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/ScrollView.h"

#include <algorithm>

namespace qzv {

ChatGroupDetailViewController::ChatGroupDetailViewController(Application& app, ImGroup group)
    : BaseViewController(app), chatGroup_(std::move(group)) {
  declareClass(declaredClass);
  showBackButton();
  if (ImClient* client = im()) {
    // Removing first keeps the screen from being registered twice. The flag lets the destructor
    // unregister only what was registered here.
    client->removeDelegate(*this);
    client->addDelegate(*this);
    listening_ = true;
  }
}

std::shared_ptr<ChatGroupDetailViewController> ChatGroupDetailViewController::withGroupId(Application& app,
                                                                                          const ImGroupId& id) {
  ImClient* client = app.find<ImClient>();
  // Without a client the screen still opens, on a group that carries nothing but its id.
  ImGroup group;
  group.groupId = id;
  if (client) group = client->groupWithId(id);
  return std::make_shared<ChatGroupDetailViewController>(app, std::move(group));
}

ChatGroupDetailViewController::~ChatGroupDetailViewController() {
  if (listening_)
    if (ImClient* client = im()) client->removeDelegate(*this);
}

ImClient* ChatGroupDetailViewController::im() const { return app().find<ImClient>(); }

// Makes a footer button without an action or a parent; the caller adds both. The key names the
// title text, while the id names the view.
std::shared_ptr<Button> ChatGroupDetailViewController::footerButton(const char* id, const char* key, Color color,
                                                                    Rect frame) {
  auto button = View::make<Button>();
  button->setId(id);
  button->setFrame(frame);
  button->setTitle(ImTexts::text(app(), key));
  button->setTitleColor(Color::white(1));
  button->setBackgroundColor(color);
  button->mutableStyle().textAlignment = TextAlignment::center;
  return button;
}

void ChatGroupDetailViewController::viewDidLoad() {
  const Points width = view()->bounds().width;
  tableView_ = View::make<TableView>(app(), TableStyle::plain);
  tableView_->setId("groupDetail");
  tableView_->setBackgroundColor(Color::white(1));
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  view()->addSubview(tableView_);

  // The strip isn't added to the screen's view: cellForRow puts it into the first row. The frame
  // here is provisional, since layoutGrid sets it again from the number of names.
  scrollView_ = View::make<ScrollView>();
  scrollView_->setId("occupants");
  scrollView_->setBackgroundColor(Color::clear());
  scrollView_->setFrame({10, 10, width - 20, GroupGrid::tileSize});
  addButton_ = View::make<Button>();
  addButton_->setId("addOccupant");
  addButton_->setImage(ImageRef::bundle("group_participant_add"), ControlState::normal);
  addButton_->setImage(ImageRef::bundle("group_participant_addHL"), ControlState::highlighted);
  addButton_->addAction(ControlEvent::touchUpInside, [this] { addOccupants(); });

  footerView_ = View::make<View>();
  footerView_->setFrame({0, 0, width, 160});
  footerView_->setBackgroundColor(Color::clear());
  clearButton_ = footerButton("clearMessages", "group.removeAllMessages", Color::rgb(87, 186, 205),
                              {20, 40, width - 40, 35});
  clearButton_->addAction(ControlEvent::touchUpInside, [this] { clearMessages(); });
  footerView_->addSubview(clearButton_);
  // Both buttons get the same place because only one of them is shown at a time. Neither is in the
  // footer until updateFooter has chosen by the member's rights.
  const Rect below{20, 105, width - 40, 35};
  destroyButton_ = footerButton("destroyGroup", "group.destroy", Color::rgb(191, 48, 49), below);
  destroyButton_->addAction(ControlEvent::touchUpInside, [this] { destroyOrLeave(); });
  leaveButton_ = footerButton("leaveGroup", "group.leave", Color::rgb(191, 48, 49), below);
  leaveButton_->addAction(ControlEvent::touchUpInside, [this] { destroyOrLeave(); });
  tableView_->setTableFooterView(footerView_);

  observe("GroupBansChanged", [this](const Notification&) {
    std::vector<std::string> names;
    for (const ImUserName& name : chatGroup_.occupants) names.push_back(name.text());
    dataSource_ = std::move(names);
    layoutGrid();
  });
  // Comes last because the answer fills the strip, the footer and the table made above.
  fetchGroupInfo();
}

void ChatGroupDetailViewController::layoutViews() {
  // A layout may come before viewDidLoad has made the table.
  if (tableView_) tableView_->setFrame(view()->bounds());
}

void ChatGroupDetailViewController::fetchGroupInfo() {
  ImClient* client = im();
  if (!client) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), "loadData"));
  client->fetchGroupInfo(chatGroup_.groupId, true, guarded([this](const ImResult<ImGroup>& group) {
    ScreenHud& hud = app().shared<ScreenHud>();
    hud.hideHud(*this);
    if (!group) {
      // After a failed fetch the group given at the start stays in use, and the names, rights and
      // footer aren't touched.
      hud.showHint(ImTexts::text(app(), "group.fetchInfoFail"));
      return;
    }
    reloadData(group.value());
  }));
}

void ChatGroupDetailViewController::reloadData(ImGroup group) {
  chatGroup_ = std::move(group);
  // The rights must be set before the calls below: layoutGrid reads them for the long press and
  // the add button, updateFooter for the choice of button.
  rights_ = GroupRights::of(chatGroup_, GroupRights::signedInName(app()));
  dataSource_.clear();
  for (const ImUserName& name : chatGroup_.occupants) dataSource_.push_back(name.text());
  layoutGrid();
  updateFooter();
  // Ends the HUD that an addition put up; after a fetch it has already been hidden.
  app().shared<ScreenHud>().hideHud(*this);
}

// Searches the strip's subviews for the tile whose remark is the name. The cast passes over the
// add button, which shares the strip; the result is null when no tile matches or the strip isn't
// made yet.
ContactView* ChatGroupDetailViewController::tileOf(const std::string& name) const {
  if (!scrollView_) return nullptr;
  for (const auto& view : scrollView_->subviews())
    if (auto* tile = dynamic_cast<ContactView*>(view.get()); tile && tile->remark() == name) return tile;
  return nullptr;
}

void ChatGroupDetailViewController::layoutGrid() {
  if (!scrollView_) return;
  // Loops over a copy, because removing a view changes the strip's own list. The add button is
  // taken out here too and put back below if the rights allow it.
  for (const auto& view : std::vector<std::shared_ptr<View>>(scrollView_->subviews())) view->removeFromSuperview();
  // Without this, each redraw would add one more long press and a single hold would open several
  // sheets. It also takes the press away from a member who has lost the right.
  for (const auto& gesture : std::vector<std::shared_ptr<GestureRecognizer>>(scrollView_->gestureRecognizers()))
    scrollView_->removeGestureRecognizer(*gesture);
  if (rights_.removeOrBan) {
    scrollView_->addGestureRecognizer(std::make_shared<LongPressGesture>(
        app(),
        guarded([this](GestureRecognizer& press) {
          // The press reports several states; only its start opens the choices.
          if (press.state() != GestureState::began) return;
          const Point at = press.location();
          // One gesture serves the whole strip, so the tile is found by testing which frame holds
          // the pressed point. A press between tiles or on the add button does nothing.
          for (const auto& view : scrollView_->subviews())
            if (auto* tile = dynamic_cast<ContactView*>(view.get()); tile && tile->frame().contains(at)) {
              showTileChoices(*tile);
              return;
            }
        }),
        0.5));
  }
  const Points width = view()->bounds().width;
  const Points height = GroupGrid::height(dataSource_.size());
  // The content is as large as the frame, so the strip shows all its tiles at once and the table
  // does the scrolling.
  scrollView_->setFrame({10, 20, width - 20, height});
  scrollView_->setContentSize({width - 20, height});
  for (std::size_t i = 0; i < dataSource_.size(); ++i) {
    auto tile = View::make<ContactView>(GroupGrid::place(i));
    tile->setId("tile-" + dataSource_[i]);
    tile->setIndex(static_cast<int>(i));
    tile->setTileImage(ImageRef::bundle("chatListCellHead.png"));
    tile->setRemark(dataSource_[i]);
    // The callback gets its own copy of the name, since the list may have changed by the time the
    // tile's delete is used.
    const std::string name = dataSource_[i];
    tile->setDeleteContact(guarded([this, name](int) { removeOccupant(name); }));
    scrollView_->addSubview(tile);
  }
  if (rights_.addOccupants) {
    // The add button takes the place after the last tile, so its position depends on the number of
    // names.
    addButton_->setFrame(GroupGrid::addButton(dataSource_.size()));
    scrollView_->addSubview(addButton_);
  }
  // The first row's height and the occupant count follow from what was just changed, so the table
  // has to ask for them again.
  if (tableView_) tableView_->reloadData();
}

void ChatGroupDetailViewController::updateFooter() {
  const std::shared_ptr<Button>& shown = rights_.destroy ? destroyButton_ : leaveButton_;
  const std::shared_ptr<Button>& other = rights_.destroy ? leaveButton_ : destroyButton_;
  // The superview checks make repeated calls harmless: a button already shown isn't added twice,
  // and the other is removed only if it is there. When the right to destroy changes, the two swap
  // places.
  if (other->superview()) other->removeFromSuperview();
  if (!shown->superview()) footerView_->addSubview(shown);
}

std::shared_ptr<TableViewCell> ChatGroupDetailViewController::cellForRow(TableView& table, IndexPath path) {
  auto cell = table.dequeueReusableCell("Cell");
  if (!cell) cell = View::make<TableViewCell>(TableCellStyle::value1, "Cell");
  // Every row shares the "Cell" identifier, so a reused cell may have been the first row and still
  // hold the strip. Taking it out, and resetting the texts and accessory below, keeps the former
  // row's content from showing in the new one.
  for (const auto& view : std::vector<std::shared_ptr<View>>(cell->contentView().subviews()))
    if (view == scrollView_) view->removeFromSuperview();
  cell->textLabel().setText("");
  cell->detailTextLabel().setText("");
  cell->setAccessory(TableCellAccessory::none);
  switch (path.row) {
    case 0:
      cell->contentView().addSubview(scrollView_);
      break;
    case 1:
      cell->textLabel().setText(ImTexts::text(app(), "group.id"));
      cell->detailTextLabel().setText(chatGroup_.groupId.text());
      break;
    case 2:
      cell->textLabel().setText(ImTexts::text(app(), "group.occupantCount"));
      cell->detailTextLabel().setText(std::to_string(chatGroup_.occupants.size()) + " / " +
                                      std::to_string(chatGroup_.maxUsers));
      break;
    default: {
      static constexpr const char* titles[] = {"title.groupSetting", "title.groupSubjectChanging",
                                               "title.groupBlackList"};
      // Rows from 3 on use the titles in order: row 4 takes titles[1], the subject screen. A row
      // above 5 would read past the array, so another row needs another title here and a case in
      // didSelectRow.
      cell->textLabel().setText(ImTexts::text(app(), titles[path.row - 3]));
      cell->setAccessory(TableCellAccessory::disclosure);
    }
  }
  return cell;
}

Points ChatGroupDetailViewController::heightForRow(TableView&, IndexPath path) {
  // The strip sits 20 points down in its row, so the extra 40 leaves 20 above it and 20 below.
  return path.row == 0 ? GroupGrid::height(dataSource_.size()) + 40 : 50;
}

void ChatGroupDetailViewController::didSelectRow(TableView& table, IndexPath path) {
  table.deselectRow(path, true);
  BoardStack* owner = stack();
  if (!owner) return;
  std::shared_ptr<ViewController> next;
  if (path.row == 3) next = std::make_shared<GroupSettingViewController>(app(), chatGroup_);
  if (path.row == 4) next = std::make_shared<GroupSubjectChangingViewController>(app(), chatGroup_);
  // The row is listed for everyone, but only members with the right to the ban list can open it;
  // for others the tap just deselects the row. The first three rows lead nowhere either.
  if (path.row == 5 && rights_.banList) next = std::make_shared<GroupBansViewController>(app(), chatGroup_);
  if (next) owner->push(next, true);
}

void ChatGroupDetailViewController::showTileChoices(ContactView& tile) {
  // The member's own tile offers no choices, so nobody can remove or ban themselves through the
  // sheet.
  if (!rights_.removeOrBan || tile.remark() == GroupRights::signedInName(app())) return;
  // The name is kept and not the tile, because layoutGrid may replace the tiles while the sheet is
  // open.
  selectedContact_ = tile.remark();
  auto sheet = ChoiceSheet::make(app());
  sheet->addChoice(ImTexts::text(app(), "delete"));
  sheet->addChoice(ImTexts::text(app(), "friend.block"));
  sheet->addChoice(ImTexts::text(app(), "cancel"), "", ChoiceRole::cancel);
  sheet->setDelegate(*this);
  // Once the name is cleared the click handler does nothing, so a choice counts only if it is
  // handled before this runs.
  sheet->setOnClose(guarded([this] { selectedContact_.clear(); }));
  sheet->showIn(*view());
}

void ChatGroupDetailViewController::choiceSheetClickedButtonAtIndex(ChoiceSheet& sheet, int index) {
  // A copy, so that closing the sheet can clear the member while the name is still in use here.
  const std::string name = selectedContact_;
  if (name.empty() || sheet.cancelIndex() == index) return;
  // The indices follow the order in which showTileChoices adds the choices: 0 deletes, 1 blocks.
  // Reordering them there means changing them here.
  if (index == 0) removeOccupant(name);
  if (index == 1) banOccupant(name);
}

void ChatGroupDetailViewController::removeOccupant(const std::string& name) {
  ImClient* client = im();
  if (!client) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), "group.removingOccupant"));
  // The name travels with the request, so the answer takes out the right tile even if another one
  // has been picked meanwhile.
  client->removeOccupants({ImUserName(name)}, chatGroup_.groupId, guarded([this, name](const ImResult<ImGroup>& group) {
    occupantGone(name, group);
  }));
}

void ChatGroupDetailViewController::banOccupant(const std::string& name) {
  ImClient* client = im();
  if (!client) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), "Adding to black list");
  client->blockOccupants({ImUserName(name)}, chatGroup_.groupId, guarded([this, name](const ImResult<ImGroup>& group) {
    occupantGone(name, group);
  }));
}

// The common end of a removal and a ban. On failure the client's own description is shown and the
// tiles stay as they are.
void ChatGroupDetailViewController::occupantGone(const std::string& name, const ImResult<ImGroup>& group) {
  ScreenHud& hud = app().shared<ScreenHud>();
  hud.hideHud(*this);
  if (!group) {
    hud.showHint(group.error().description);
    return;
  }
  chatGroup_ = group.value();
  // Drops every entry equal to the name and does nothing if it is already gone. The rights and the
  // footer keep their last values, as only reloadData works them out.
  std::erase(dataSource_, name);
  layoutGrid();
}

void ChatGroupDetailViewController::addOccupants() {
  BoardStack* owner = stack();
  if (!owner || !rights_.addOccupants) return;
  std::vector<std::string> fixed;
  // The present occupants go to the selection screen, so it knows who is already in the group.
  for (const ImUserName& name : chatGroup_.occupants) fixed.push_back(name.text());
  auto selection = std::make_shared<ContactSelectionViewController>(app(), std::move(fixed));
  // shared_from_this needs the screen to be owned by a shared_ptr, as withGroupId makes it. The
  // cast brings the pointer back to this class, which can then serve as the delegate.
  selection->setDelegate(std::static_pointer_cast<ChatGroupDetailViewController>(shared_from_this()));
  owner->push(selection, true);
}

void ChatGroupDetailViewController::viewControllerDidFinishSelectedSources(EMChooseViewController&,
                                                                           const std::vector<std::any>& selected) {
  ImClient* client = im();
  if (!client) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), "group.addingOccupant"));
  std::vector<ImUserName> names;
  for (const std::any& item : selected)
    if (const auto* buddy = std::any_cast<ImBuddy>(&item)) names.push_back(buddy->username);
  const std::string welcome =
      ImTexts::format(app(), "group.somebodyInvite", {GroupRights::signedInName(app()), chatGroup_.subject});
  client->addOccupantsAsync(names, chatGroup_.groupId, welcome, guarded([this](const ImResult<ImGroup>& group) {
    if (!group) {
      app().shared<ScreenHud>().hideHud(*this);
      app().shared<ScreenHud>().showHint(group.error().description);
      return;
    }
    // Needs no hideHud before it, unlike the failure branch, because reloadData hides the HUD at
    // its end.
    reloadData(group.value());
  }));
}

void ChatGroupDetailViewController::clearMessages() {
  auto alert = AlertDialog::make(app(), ImTexts::text(app(), "prompt"), ImTexts::text(app(), "sureToDelete"),
                                 ImTexts::text(app(), "cancel"), {ImTexts::text(app(), "ok")});
  alert->setDelegate(*this);
  alert->show();
}

void ChatGroupDetailViewController::alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) {
  // Only the clearing dialog has this screen as its delegate, so any button but cancel means yes
  // and no tag is compared.
  if (alert.cancelButtonIndex() == buttonIndex) return;
  if (ImClient* client = im()) client->removeAllMessages(ImConversationId::withGroup(chatGroup_.groupId));
  app().notifications().post("RemoveAllMessages", chatGroup_.groupId.text());
}

void ChatGroupDetailViewController::destroyOrLeave() {
  ImClient* client = im();
  if (!client) return;
  // Fixed before the request goes out, so the hint after a failure matches what was asked for even
  // if the rights change while it runs.
  const bool destroy = rights_.destroy;
  app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), destroy ? "group.destroy" : "group.leave"));
  auto done = guarded([this, destroy](const ImResult<ImGroupExit>& exit) {
    ScreenHud& hud = app().shared<ScreenHud>();
    hud.hideHud(*this);
    if (!exit) {
      hud.showHint(ImTexts::text(app(), destroy ? "group.destroyFail" : "group.leaveFail"));
      return;
    }
    // Success only announces the group's id; this method doesn't close the screen itself.
    app().notifications().post("ExitGroup", chatGroup_.groupId.text());
  });
  if (destroy)
    client->destroyGroup(chatGroup_.groupId, done);
  else
    client->leaveGroup(chatGroup_.groupId, done);
}

void ChatGroupDetailViewController::didUpdateIgnoredGroups(const ImResult<std::vector<ImGroupId>>& ignored) {
  if (!ignored) return;
  std::string list;
  // The separator goes before each id but the first, so ids a and b are logged as "ignored group
  // list:a, b."
  for (const ImGroupId& id : ignored.value()) list += (list.empty() ? "" : ", ") + id.text();
  app().log().info("ignored group list:" + list + ".");
}

}  // namespace qzv
