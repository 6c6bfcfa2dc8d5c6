/*
 * Lists the groups the messaging client reports as joined and pushes chats, group creation and the
 * public list onto the stack. The rows are read from the client at load and after each successful
 * group update, while a pull fetches them anew. Without a client the list is empty, and without a
 * stack nothing opens.
 */
#include "imadmin/GroupListViewController.h"

#include "common/BoardOpening.h"
#include "common/OpenConversation.h"
#include "imadmin/CreateGroupViewController.h"
#include "imadmin/PublicGroupListViewController.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/table/TableRefreshControl.h"
#include "platform/ui/view/Button.h"

namespace qzv {

GroupListViewController::GroupListViewController(Application& app) : GroupListBase(app) {
  declareClass(declaredClass);
}

GroupListViewController::~GroupListViewController() {
  // Deregisters only if viewDidLoad registered, and looks the client up again instead of keeping a
  // pointer to it.
  if (listening_)
    if (ImClient* client = im()) client->removeDelegate(*this);
}

void GroupListViewController::viewDidLoad() {
  GroupListBase::viewDidLoad();
  auto bar = View::make<View>();
  bar->setFrame({0, 0, 100, 44});
  auto barButton = [&](const char* id, const char* image, Points x, void (GroupListViewController::*action)()) {
    auto button = View::make<Button>();
    button->setId(id);
    button->setFrame({x, 0, 50, 44});
    button->setImage(ImageRef::bundle(image), ControlState::normal);
    // The action is captured by value, since the parameters of barButton are gone when the button
    // is touched.
    button->addAction(ControlEvent::touchUpInside, guarded([this, action] { (this->*action)(); }));
    bar->addSubview(button);
  };
  barButton("publicGroups", "nav_createGroup", 0, &GroupListViewController::showPublicGroupList);
  barButton("createGroup", "add.png", 50, &GroupListViewController::createGroup);
  BarButton right = BarButton::custom(bar);
  right.size = {100, 44};
  navigationItem().setButton(BarSide::right, right);
  if (ImClient* client = im()) {
    // Removing first keeps a repeated load from registering this object twice.
    client->removeDelegate(*this);
    client->addDelegate(*this);
    listening_ = true;
  }
  reloadDataSource();
}

void GroupListViewController::reloadDataSource() {
  ImClient* client = im();
  setDataSource(client ? client->joinedGroups() : std::vector<ImGroup>());
}

void GroupListViewController::didUpdateGroupInfo(const ImResult<ImGroup>& group) {
  // The group passed in is not used itself: the whole list is read again, and a failed update
  // leaves the rows alone.
  if (group) reloadDataSource();
}

void GroupListViewController::pulled(TableRefreshControl& control) {
  // The animation ends before the fetch starts, so it also stops without a client or on failure;
  // new rows arrive later.
  control.endRefreshing();
  ImClient* client = im();
  if (!client) return;
  client->fetchMyGroups(guarded([this](const ImResult<std::vector<ImGroup>>& groups) {
    if (groups) setDataSource(groups.value());
  }));
}

void GroupListViewController::createGroup() {
  if (BoardStack* owner = stack()) owner->push(std::make_shared<CreateGroupViewController>(app()), true);
}

void GroupListViewController::showPublicGroupList() {
  if (BoardStack* owner = stack()) owner->push(std::make_shared<PublicGroupListViewController>(app()), true);
}

void GroupListViewController::openChat(const ImGroup& group, std::string title) {
  BoardStack* owner = stack();
  if (!owner) return;
  OpenConversation request;
  // The conversation is addressed by the group's id, so the title is free to be any text the
  // caller chooses.
  request.chatter = group.groupId.text();
  request.isGroup = true;
  request.title = std::move(title);
  owner->push(openBoard(app(), request), true);
}

}  // namespace qzv
