/*
 * Keeps the list of friend and group requests in step with the InvitationManager's store and sends
 * the member's answers to the ImClient. New requests enter at the front through addNewApply, and
 * the table reads its rows from dataSource_. An answer sets answering_, shows the HUD and passes a
 * shared completion to the client; on success that completion removes the request from both the
 * list and the store. The stored list belongs to the signed-in user name, so loading needs a
 * login.
 */
#include "social/ApplyViewController.h"

#include "common/InvitationManager.h"
#include "common/ObjectFormat.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "social/SocialNotifications.h"

#include <algorithm>

namespace qzv {

ApplyViewController::ApplyViewController(Application& app) : TableViewController(app, TableStyle::plain) {
  // The rows start below the navigation bar.
  setExtendsUnderNavigationBar(false);
}

void ApplyViewController::leftTouched() { back(); }

std::shared_ptr<ApplyViewController> ApplyViewController::shareController(Application& app) {
  ApplyViewController& controller = app.shared<ApplyViewController>();
  // shared_from_this yields a pointer to a base class, hence the cast; the caller shares ownership
  // with the existing controller.
  return std::static_pointer_cast<ApplyViewController>(controller.shared_from_this());
}

std::string ApplyViewController::localized(const char* key) const { return app().shared<LocalizedStrings>().text(key); }

// Empty when there is no client or nobody is signed in to it.
std::string ApplyViewController::loginUsername() const {
  ImClient* im = app().find<ImClient>();
  std::optional<ImLoginInfo> login = im ? im->loginInfo() : std::nullopt;
  return login ? login->username.text() : std::string();
}

void ApplyViewController::viewDidLoad() {
  TableViewController::viewDidLoad();
  navigationItem().setTitle(localized("title.apply"));
  navigationItem().setBarHidden(false);
  navigationItem().setButton(BarSide::left, BarButton::picture("back.png", {44, 44}));
  tableView().setTableFooterView(View::make<View>());
  tableView().setDataSource(this);
  tableView().setDelegate(this);
  // Comes after the table has its data source, because loading ends in a reload.
  loadDataSourceFromLocalDB();
}

// Files an incoming request, newest first. One without a "username" is dropped, and one without an
// "applyStyle" counts as a friend request. A repeated friend request from the same applicant moves
// to the front with the new reason instead of adding a row.
void ApplyViewController::addNewApply(const Json& request) {
  const std::string applicant = request.is_object() ? textAt(request, "username") : std::string();
  if (applicant.empty()) return;
  const int style = static_cast<int>(intAt(request, "applyStyle").value_or(ApplyEntity::friendRequest));
  const std::string reason = textAt(request, "applyMessage");

  // Group requests are never merged: each is filed anew.
  if (style == ApplyEntity::friendRequest) {
    for (auto it = dataSource_.rbegin(); it != dataSource_.rend(); ++it) {
      if (it->style != style || it->applicantUsername != applicant) continue;
      // Copied before the erase, which destroys the element `it` refers to.
      ApplyEntity earlier = *it;
      earlier.reason = reason;
      // A reverse iterator's base() lies one past its element, so next(it).base() is the element
      // itself: for index 2, it.base() is begin + 3 and next(it).base() is begin + 2.
      dataSource_.erase(std::next(it).base());
      dataSource_.insert(dataSource_.begin(), earlier);
      return reload();
    }
  }

  ApplyEntity entity;
  entity.applicantUsername = applicant;
  entity.style = style;
  entity.reason = reason;
  entity.receiverUsername = loginUsername();
  entity.groupId = textAt(request, "groupId");
  entity.groupSubject = textAt(request, "groupname");
  // Stored before the reload: if that reload is the first, loading the view replaces dataSource_
  // with the stored list, which must already hold this request.
  app().shared<InvitationManager>().addInvitation(entity, entity.receiverUsername);
  dataSource_.insert(dataSource_.begin(), entity);
  reload();
}

void ApplyViewController::loadDataSourceFromLocalDB() {
  dataSource_.clear();
  const std::string login = loginUsername();
  if (login.empty()) return;
  // A null result leaves the list empty, and the table is still reloaded.
  if (auto stored = app().shared<InvitationManager>().applyEmtitiesWithloginUser(login))
    dataSource_ = std::move(*stored);
  reload();
}

void ApplyViewController::clear() {
  // Empties the list in memory; the stored invitations stay.
  dataSource_.clear();
  reload();
}

void ApplyViewController::reload() {
  // The first reload builds the view, which loads the stored list.
  tableView().reloadData();
}

void ApplyViewController::applyCellAddFriendAtIndexPath(IndexPath path) {
  // answering_ lets one answer run at a time, and the bounds check covers a tap from a row that is
  // no longer in the list.
  if (answering_ || path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size()) return;
  // A copy, since requests filed before the reply arrives can shift the rows or reallocate the
  // vector.
  const ApplyEntity entity = dataSource_[path.row];
  ImClient* im = app().find<ImClient>();
  // Accepting a group invitation makes no client call, so that style alone goes on without a
  // client.
  if (!im && entity.style != ApplyEntity::groupInvitation) return;
  answering_ = true;
  app().shared<ScreenHud>().showHudInView(*this, *view(), localized("sendingApply"));
  ImClient::Done done = answerDone(entity, "acceptFail");
  switch (entity.style) {
    case ApplyEntity::friendRequest:
      return im->acceptBuddyRequestAsync(ImUserName(entity.applicantUsername), std::move(done));
    case ApplyEntity::joinApplication:
      return im->acceptJoinApplicationAsync(ImGroupId(entity.groupId), entity.groupSubject,
                                            ImUserName(entity.applicantUsername), std::move(done));
    default:
      // An invitation needs no answer to be accepted.
      return done(std::nullopt);
  }
}

void ApplyViewController::applyCellRefuseFriendAtIndexPath(IndexPath path) {
  if (answering_ || path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size()) return;
  const ApplyEntity entity = dataSource_[path.row];
  ImClient* im = app().find<ImClient>();
  // Unlike accepting, refusing calls the client for every style, so without one nothing starts and
  // answering_ stays false.
  if (!im) return;
  answering_ = true;
  app().shared<ScreenHud>().showHudInView(*this, *view(), localized("sendingApply"));
  ImClient::Done done = answerDone(entity, "rejectFail");
  const ImUserName applicant(entity.applicantUsername);
  switch (entity.style) {
    case ApplyEntity::joinApplication:
      return im->rejectJoinApplicationAsync(ImGroupId(entity.groupId), entity.groupSubject, applicant,
                                            formatObjects(localized("group.beRefusedToJoin"), {entity.groupSubject}),
                                            std::move(done));
    case ApplyEntity::groupInvitation:
      return im->rejectGroupInvitationAsync(ImGroupId(entity.groupId), applicant, "", std::move(done));
    // Friend requests and unlisted styles are both refused as buddy requests.
    default:
      return im->rejectBuddyRequestAsync(applicant, "", std::move(done));
  }
}

// Builds the completion that both answers share. A failure shows the hint for `failKey` and keeps
// the request, so it can be answered again; success removes it. Either way answering_ is lowered
// first, which frees the buttons.
ImClient::Done ApplyViewController::answerDone(ApplyEntity entity, const char* failKey) {
  return guarded([this, entity = std::move(entity), failKey](const ImFailure& error) {
    answering_ = false;
    ScreenHud& hud = app().shared<ScreenHud>();
    hud.hideHud(*this);
    if (error) {
      hud.showHint(localized(failKey));
      return;
    }
    // The answered request, wherever filing has moved it meanwhile.
    auto answered = std::find(dataSource_.begin(), dataSource_.end(), entity);
    if (answered != dataSource_.end()) dataSource_.erase(answered);
    app().shared<InvitationManager>().removeInvitation(entity, loginUsername());
    reload();
  });
}

void ApplyViewController::back() {
  app().notifications().post(SocialNotifications::setupUntreatedApplyCount);
  if (BoardStack* own = stack()) own->pop(true);
}

int ApplyViewController::numberOfRows(TableView&, int) { return static_cast<int>(dataSource_.size()); }

std::shared_ptr<TableViewCell> ApplyViewController::cellForRow(TableView& table, IndexPath path) {
  // A reused cell still carries its former row's content, so the path, title, picture and text are
  // all set again below. The layout is renewed too, as it depends on whether there is a text.
  auto cell = std::dynamic_pointer_cast<ApplyFriendCell>(table.dequeueReusableCell(ApplyFriendCell::identifier));
  if (!cell) cell = View::make<ApplyFriendCell>(app(), this);
  const ApplyEntity& entity = dataSource_.at(path.row);
  cell->setIndexPath(path);
  const bool friendRequest = entity.style == ApplyEntity::friendRequest;
  cell->titleLabel().setText(friendRequest ? entity.applicantUsername : localized("title.groupApply"));
  cell->headerImageView().setImage(ImageRef::bundle(friendRequest ? "chatListCellHead.png" : "groupPrivateHeader.png"));
  cell->contentLabel().setText(entity.reason);
  cell->setNeedsLayout();
  return cell;
}

Points ApplyViewController::heightForRow(TableView&, IndexPath path) {
  // A path outside the list gets 60, the height of a row without a text.
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size()) return 60;
  return ApplyFriendCell::heightWithContent(TextMeasure::of(app()), dataSource_[path.row].reason);
}

void ApplyViewController::didSelectRow(TableView& table, IndexPath path) { table.deselectRow(path, true); }

}  // namespace qzv
