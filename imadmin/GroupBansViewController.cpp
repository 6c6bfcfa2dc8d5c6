/*
 * Shows the banned names of one group as tiles and lifts single bans through the messaging client.
 * viewDidLoad builds the scroll view and calls showBans, which lays out the held names or fetches
 * them first. layoutBans rebuilds the tiles from group_.bans, so a changed list needs another call
 * to it, and editing_ carries over to the new tiles. Without a client nothing is fetched or
 * lifted.
 */
#include "imadmin/GroupBansViewController.h"

#include "imadmin/ContactView.h"
#include "imadmin/GroupGrid.h"
#include "imadmin/GroupRights.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/gesture/LongPressGesture.h"
#include "platform/ui/gesture/TapGesture.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/ScrollView.h"

namespace qzv {

GroupBansViewController::GroupBansViewController(Application& app, ImGroup group)
    : BaseViewController(app), group_(std::move(group)) {
  declareClass(declaredClass);
  navigationItem().setTitle(ImTexts::text(app, "title.groupBlackList"));
  showBackButton();
}

ImClient* GroupBansViewController::im() const { return app().find<ImClient>(); }

void GroupBansViewController::viewDidLoad() {
  auto tap = std::make_shared<TapGesture>(app(), guarded([this](GestureRecognizer& gesture) {
    if (gesture.state() == GestureState::recognized && editing_) setEditing(false);
  }));
  // The recognizer covers the whole view, so touches must still get through to the tiles and their
  // badges.
  tap->setCancelsTouchesInView(false);
  view()->addGestureRecognizer(tap);
  scrollView_ = View::make<ScrollView>();
  scrollView_->setId("bans");
  scrollView_->setBackgroundColor(Color::clear());
  // One row high for now; layoutBans sets the final place and height from the number of names.
  scrollView_->setFrame({10, 10, view()->bounds().width - 20, GroupGrid::tileSize});
  scrollView_->addGestureRecognizer(std::make_shared<LongPressGesture>(
      app(),
      guarded([this](GestureRecognizer& press) {
        if (press.state() == GestureState::began && !editing_) setEditing(true);
      }),
      0.5));
  view()->addSubview(scrollView_);
  showBans();
}

void GroupBansViewController::showBans() {
  // An empty list can mean not fetched yet or no bans at all, so a group without bans is asked for
  // at each load.
  if (!group_.bans.empty()) return layoutBans();
  ImClient* client = im();
  if (!client) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), "group.ban.fetching"));
  client->fetchGroupBans(group_.groupId, guarded([this](const ImResult<std::vector<ImUserName>>& bans) {
    ScreenHud& hud = app().shared<ScreenHud>();
    // Hidden before the result is looked at, so success and failure both clear the progress
    // display.
    hud.hideHud(*this);
    if (!bans) {
      hud.showHint(ImTexts::format(app(), "group.ban.fetchFail", {bans.error().description}));
      return;
    }
    // The client leaves a held group as it was: the list is copied in here.
    group_.bans = bans.value();
    layoutBans();
  }));
}

ContactView* GroupBansViewController::tileOf(const std::string& name) const {
  if (!scrollView_) return nullptr;
  // Tiles are found by their caption, which therefore has to stay the exact name given in
  // layoutBans.
  for (const auto& view : scrollView_->subviews())
    if (auto* tile = dynamic_cast<ContactView*>(view.get()); tile && tile->remark() == name) return tile;
  return nullptr;
}

void GroupBansViewController::layoutBans() {
  if (!scrollView_) return;
  // Walks a copy of the list, because removing a tile changes the subviews being iterated.
  for (const auto& view : std::vector<std::shared_ptr<View>>(scrollView_->subviews()))
    if (dynamic_cast<ContactView*>(view.get())) view->removeFromSuperview();
  const std::size_t n = group_.bans.size();
  const Points width = view()->bounds().width - 20;
  // Seven names give (7 + 1 + 4) / 5 = 2 rows, hence 120 points.
  scrollView_->setFrame({10, 20, width, GroupGrid::height(n)});
  scrollView_->setContentSize({width, GroupGrid::height(n)});
  const std::string self = GroupRights::signedInName(app());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string name = group_.bans[i].text();
    auto tile = View::make<ContactView>(GroupGrid::place(i));
    tile->setId("ban-" + name);
    tile->setIndex(static_cast<int>(i));
    tile->setTileImage(ImageRef::bundle("chatListCellHead.png"));
    tile->setRemark(name);
    if (name != self) tile->setEditing(editing_);
    // The block keeps its own copy of the name and ignores the number passed in, so it does not
    // depend on the tile's position.
    tile->setDeleteContact(guarded([this, name](int) { removeBan(name); }));
    scrollView_->addSubview(tile);
  }
}

void GroupBansViewController::setEditing(bool editing) {
  // Stored before the scroll view is checked, so tiles laid out later still pick the mode up.
  editing_ = editing;
  const std::string self = GroupRights::signedInName(app());
  if (!scrollView_) return;
  for (const auto& view : scrollView_->subviews())
    if (auto* tile = dynamic_cast<ContactView*>(view.get()); tile && tile->remark() != self) tile->setEditing(editing);
}

void GroupBansViewController::removeBan(const std::string& name) {
  ImClient* client = im();
  if (!client) return;
  // Set when the request is made, so close() posts the change even if the lift then fails.
  isUpdate_ = true;
  app().shared<ScreenHud>().showHudInView(*this, *view(), ImTexts::text(app(), "group.ban.removing"));
  client->unblockOccupants({ImUserName(name)}, group_.groupId, guarded([this](const ImResult<ImGroup>& group) {
    ScreenHud& hud = app().shared<ScreenHud>();
    hud.hideHud(*this);
    if (!group) {
      hud.showHint(group.error().description);
      return;
    }
    // Replaces the whole group, not just its bans; after a failure the old group and its tiles
    // stay.
    group_ = group.value();
    layoutBans();
  }));
}

void GroupBansViewController::close() {
  if (isUpdate_) app().notifications().post("GroupBansChanged");
  goBack();
}

}  // namespace qzv
