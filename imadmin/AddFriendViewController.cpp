/*
 * Takes a typed name through search, row tap, message prompt and request, one stage at a time. The
 * search checks the name and puts it in a one-entry list that the table shows; the tap remembers
 * the row and checks the buddy list; the prompt's answer then uses the remembered row to send. The
 * client is looked up afresh at each use and may be missing, in which case the buddy checks answer
 * no and nothing is sent. Names are compared as ImUserName values, while the list keeps the
 * spelling the member typed.
 */
#include "imadmin/AddFriendViewController.h"

#include "common/ApplyRequestList.h"
#include "imadmin/AddFriendCell.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"

namespace qzv {

namespace {
constexpr Points kHeaderHeight = 60;
constexpr int kMessageAlertTag = 1;
}  // namespace

AddFriendViewController::AddFriendViewController(Application& app, TableStyle style)
    : TableViewController(app, style) {
  declareClass(declaredClass);
  setExtendsUnderNavigationBar(false);
  navigationItem().setBarHidden(false);
  navigationItem().setTitle(ImTexts::text(app, "friend.add"));
  navigationItem().setButton(BarSide::left, BarButton::picture("back.png", {44, 44}));
  BarButton search = BarButton::text(ImTexts::text(app, "search"), Color::rgb(32, 134, 158), {60, 44});
  search.highlightedTitleColor = Color::white(1);
  navigationItem().setButton(BarSide::right, search);
}

void AddFriendViewController::leftTouched() {
  if (BoardStack* owner = stack()) owner->pop(true);
}

void AddFriendViewController::rightTouched() { searchAction(); }

ImClient* AddFriendViewController::im() const { return app().find<ImClient>(); }

// Gives an empty string both without a client and when the client has no login info; searchAction
// relies on this to skip its own-name check.
std::string AddFriendViewController::signedInName() const {
  ImClient* client = im();
  std::optional<ImLoginInfo> info = client ? client->loginInfo() : std::nullopt;
  return info ? info->username.text() : "";
}

void AddFriendViewController::viewDidLoad() {
  TableView& table = tableView();
  table.setId("results");
  table.setBackgroundColor(Color::white(1));
  const Points width = table.frame().width;
  headerView_ = View::make<View>();
  headerView_->setFrame({0, 0, width, kHeaderHeight});
  headerView_->setBackgroundColor(Color::white(0.88));
  // The field's frame carries the border; the text keeps a blank 5 points on its left.
  auto frame = View::make<View>();
  frame->setFrame({10, 10, width - 20, 40});
  frame->setBackgroundColor(Color::white(1));
  frame->mutableStyle().borderWidth = 0.5;
  frame->mutableStyle().borderColor = Color::white(0.75);
  frame->mutableStyle().cornerRadius = 3;
  frame->mutableStyle().clipsToBounds = true;
  textField_ = View::make<TextField>();
  textField_->setId("friendName");
  // The field starts 5 points inside a frame of width - 20, so width - 25 makes it end exactly at
  // the frame's right edge: on a table 320 wide, the frame is 300 and the field 295.
  textField_->setFrame({5, 0, width - 25, 40});
  textField_->mutableStyle().font = Font{"", 15, false};
  textField_->setBackgroundColor(Color::white(1));
  textField_->setPlaceholder(ImTexts::text(app(), "friend.inputNameToSearch"));
  textField_->setReturnKey(ReturnKey::done);
  textField_->setKeyboardType(KeyboardType::asciiCapable);
  frame->addSubview(textField_);
  headerView_->addSubview(frame);
  table.setTableHeaderView(headerView_);
  auto footer = View::make<View>();
  footer->setFrame({0, 0, width, 0});
  footer->setBackgroundColor(Color::white(0.88));
  table.setTableFooterView(footer);
  // The return key only puts the keyboard away.
  handle("RETURN", [this](ViewSignal&) { textField_->resignFirstResponder(); });
}

void AddFriendViewController::alert(const std::string& title, const std::string& message) {
  AlertDialog::make(app(), title, message, ImTexts::text(app(), "ok"), {})->show();
}

void AddFriendViewController::searchAction() {
  // The field is made in viewDidLoad, so a search before the view has loaded does nothing.
  if (!textField_) return;
  textField_->resignFirstResponder();
  const std::string typed = textField_->text();
  // An empty search leaves the earlier result row as it was, and so does one that ends in an alert
  // below.
  if (typed.empty()) return;
  // Instant-messaging names are kept in lower case: "Me" is "me".
  const std::string name = ImUserName(typed).text();
  const std::string self = signedInName();
  // Without a signed-in name there is nothing to compare with, so the check is passed over.
  if (!self.empty() && name == self) {
    alert(ImTexts::text(app(), "prompt"), ImTexts::text(app(), "friend.notAddSelf"));
    return;
  }
  // Looks for a request this user has already sent to the member. Both names go through
  // ImUserName, so a different letter case still matches; entries of another style, such as those
  // that aren't friend requests, don't count.
  for (const ApplyEntity& request : app().shared<ApplyRequestList>().entries()) {
    if (request.style == ApplyEntity::friendRequest && ImUserName(request.applicantUsername).text() == name) {
      alert(ImTexts::text(app(), "prompt"), ImTexts::format(app(), "friend.repeatInvite", {typed}));
      return;
    }
  }
  // Replaces the list as a whole, so there is at most one row. It holds the name as typed, which
  // is what the alerts show; it is turned into an ImUserName again when it is compared or sent.
  dataSource_ = {typed};
  tableView().reloadData();
}

bool AddFriendViewController::didBuddyExist(const std::string& username) const {
  ImClient* client = im();
  if (!client) return false;
  const ImUserName name(username);
  // An entry with follow state none doesn't count as a buddy; hasSendBuddyRequest looks at those,
  // so one entry can't satisfy both methods.
  for (const ImBuddy& buddy : client->buddyList())
    if (buddy.username == name && buddy.followState != ImFollowState::none) return true;
  return false;
}

bool AddFriendViewController::hasSendBuddyRequest(const std::string& username) const {
  ImClient* client = im();
  if (!client) return false;
  const ImUserName name(username);
  for (const ImBuddy& buddy : client->buddyList())
    if (buddy.username == name && buddy.followState == ImFollowState::none && buddy.isPendingApproval) return true;
  return false;
}

std::shared_ptr<TableViewCell> AddFriendViewController::cellForRow(TableView& table, IndexPath path) {
  auto cell = std::dynamic_pointer_cast<AddFriendCell>(table.dequeueReusableCell(std::string(AddFriendCell::identifier)));
  if (!cell) cell = View::make<AddFriendCell>(app());
  cell->imageView().setImage(ImageRef::bundle("chatListCellHead.png"));
  cell->textLabel().setText(dataSource_.at(static_cast<std::size_t>(path.row)));
  return cell;
}

void AddFriendViewController::didSelectRow(TableView& table, IndexPath path) {
  table.deselectRow(path, true);
  // Kept because the dialog answers later and its callback carries only a button index, not the
  // row.
  selectedIndexPath_ = path;
  const std::string& name = dataSource_.at(static_cast<std::size_t>(path.row));
  // Only a name that passes both checks reaches the message prompt. They run at the tap and not at
  // the search, so they use the buddy list as it stands then.
  if (didBuddyExist(name)) {
    alert(ImTexts::format(app(), "friend.repeat", {name}), "");
    return;
  }
  if (hasSendBuddyRequest(name)) {
    alert(ImTexts::format(app(), "friend.repeatApply", {name}), "");
    return;
  }
  showMessageAlertView();
}

void AddFriendViewController::showMessageAlertView() {
  auto dialog = AlertDialog::make(app(), "", ImTexts::text(app(), "saySomething"), ImTexts::text(app(), "cancel"),
                                  {ImTexts::text(app(), "ok")});
  dialog->setAlertStyle(AlertStyle::plainTextInput);
  // The tag tells this prompt apart from other dialogs when its answer comes back; the plain
  // alerts are shown without a delegate and only inform.
  dialog->setTag(kMessageAlertTag);
  dialog->setDelegate(*this);
  dialog->show();
}

void AddFriendViewController::alertViewClickedButtonAtIndex(AlertDialog& dialog, int buttonIndex) {
  // Goes on only for the message prompt, for a button other than cancel, and with a row remembered
  // by didSelectRow.
  if (dialog.tag() != kMessageAlertTag || dialog.cancelButtonIndex() == buttonIndex || !selectedIndexPath_) return;
  const std::string typed = dialog.textField() ? dialog.textField()->text() : "";
  sendFriendApplyAtIndexPath(*selectedIndexPath_, requestMessage(typed));
}

std::string AddFriendViewController::requestMessage(const std::string& typed) const {
  const std::string self = signedInName();
  if (typed.empty()) return ImTexts::format(app(), "friend.somebodyInvite", {self});
  // With "me" signed in and "hi" typed, the text is "me：hi"; the colon is the full-width one.
  return self + "：" + typed;
}

void AddFriendViewController::sendFriendApplyAtIndexPath(IndexPath path, const std::string& message) {
  const auto index = static_cast<std::size_t>(path.row);
  // The path was stored at the tap, so it is checked again against the list as it is now before it
  // is used as an index.
  if (index >= dataSource_.size() || dataSource_[index].empty()) return;
  ImClient* client = im();
  if (!client) return;
  ScreenHud& hud = app().shared<ScreenHud>();
  hud.showHudInView(*this, *view(), ImTexts::text(app(), "friend.sendApply"));
  client->sendBuddyRequestAsync(ImUserName(dataSource_[index]), message, guarded([this](const ImFailure& error) {
    ScreenHud& hud = app().shared<ScreenHud>();
    // The HUD goes away before the outcome is looked at, so success and failure both end the
    // waiting state.
    hud.hideHud(*this);
    if (error) {
      hud.showHint(ImTexts::text(app(), "friend.sendApplyFail"));
      return;
    }
    hud.showHint(ImTexts::text(app(), "friend.sendApplySuccess"));
    // Only success leaves the screen; after a failure the row stays and can be tapped again.
    if (BoardStack* owner = stack()) owner->pop(true);
  }));
}

}  // namespace qzv
