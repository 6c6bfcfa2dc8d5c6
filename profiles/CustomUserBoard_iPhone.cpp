/*
 * Loads a member in two steps and builds the page from the stored replies: willAppear asks for the
 * record, memberArrived keeps it in userItem_, sets up the action row and asks for the photos, and
 * photosArrived stores these and reloads the list. Taps reach the page as named signals, whose
 * handlers push another page, play media or send a request through a model bound in load(); the
 * reply comes back to the method registered with onReply. The menu sheets use the same signals,
 * except the report sheet, which answers its delegate by index.
 */
#include "profiles/CustomUserBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "accounts/UserImageModel.h"
#include "common/BoardOpening.h"
#include "common/OpenConversation.h"
#include "common/OpenGiftGiving.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenMemberFeed.h"
#include "common/OpenMemberGroups.h"
#include "common/OpenPhotoViewer.h"
#include "common/OpenProduct.h"
#include "common/OpenSellerProducts.h"
#include "common/PageLook.h"
#include "platform/api/ApiMessage.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/list/ListDefaults.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "profiles/CustomUserBottomCell_iPhone.h"
#include "profiles/CustomUserGroupCell_iPhone.h"
#include "profiles/CustomUserMarketCell_iPhone.h"
#include "profiles/CustomUserTopInfoCell.h"
#include "profiles/IntroductionMovie.h"
#include "profiles/MemberRows.h"
#include "profiles/PhotoWallCell.h"
#include "profiles/RecordHandoff.h"
#include "profiles/VoiceIntroduction.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

namespace {

// Two alternative action rows: showRelation keeps this one for relations 2 and 4 and the next, the
// only one with "#find", for 1 and 3.
constexpr const char* twoButtonRow[] = {"#sendMessages", "#gifts", "#sendImgs", "#giftImgs"};
constexpr const char* threeButtonRow[] = {"#sendMessage", "#find", "#gift", "#sendImg", "#setImg", "#giftImg"};
constexpr std::string_view unfollowChoice = "取消关注";
constexpr std::string_view removeFanChoice = "移除粉丝";
constexpr std::string_view blockChoice = "拉黑举报";
constexpr std::string_view cancelChoice = "取消";

// The choices of the "more" menu by relation (1 to 4); none for the others.
std::vector<std::string> menuFor(long long relation) {
  // The choices show how the numbers are used: 2 and 4 can be unfollowed, 3 and 4 are fans that
  // can be removed, and 1 is neither, so only blocking is left.
  switch (relation) {
    case 1: return {std::string(blockChoice)};
    case 2: return {std::string(unfollowChoice), std::string(blockChoice)};
    case 3: return {std::string(removeFanChoice), std::string(blockChoice)};
    case 4: return {std::string(unfollowChoice), std::string(removeFanChoice), std::string(blockChoice)};
    default: return {};
  }
}

// Returns a reference into `record`, or to a static empty object when the key is not found, so
// lookups can be nested without null checks. The reference is good only while `record` lives
// unchanged, so copy what must outlast a new reply.
const Json& part(const Json& record, std::string_view key) {
  static const Json none = Json::object();
  const Json* found = member(record, key);
  return found ? *found : none;
}

}  // namespace

CustomUserBoard_iPhone::CustomUserBoard_iPhone(Application& app, std::string uid) : Board(app), uid_(std::move(uid)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  for (const char* chat : {"sendMessage", "sendMessages"})
    handle(declaredClass, chat, [this](ViewSignal&) {
      if (!member().is_object()) return;
      // checkedForChat takes the chat partner and title from this copy, so a member reply that
      // replaces userItem_ before the check returns does not change whom the chat opens with.
      chatUser_ = member();
      loginModel_->checkUserBlack(Json(textAt(chatUser_, "user_id")), this);
    });
  for (const char* gift : {"gift", "gifts"})
    handle(declaredClass, gift, [this](ViewSignal&) {
      if (stack() && member().is_object())
        stack()->push(openBoard(this->app(), OpenGiftGiving{textAt(member(), "user_id")}), true);
    });
  handle(declaredClass, "find", [this](ViewSignal&) {
    if (!member().is_object()) return;
    this->showLoading();
    findModel_->addConcern(Json(textAt(member(), "user_id")), this);
  });
  handle(declaredClass, "FOCUS", [this](ViewSignal&) { unfollow(false); });
  handle(declaredClass, "FANS", [this](ViewSignal&) { unfollow(true); });
  handle(declaredClass, "BLACK", [this](ViewSignal&) { showBlockSheet(); });
  handle(declaredClass, "INFORM", [this](ViewSignal&) { showReportSheet(); });
  handle(declaredClass, "DOBLACK", [this](ViewSignal&) {
    auto own = this->app().shared<CurrentUserStore>().ownId();
    if (!own || !member().is_object()) return;
    this->showLoading();
    loginModel_->addBlacklist({{"bid", textAt(member(), "user_id")}, {"uid", *own}}, this);
  });
  handle(CustomUserTopCell_iPhone::declaredClass, std::string(PhotoWallCell::PHOTOSLIDE), &CustomUserBoard_iPhone::openPhoto);
  handle(CustomUserTopInfoCell::declaredClass, std::string(CustomUserTopInfoCell::MUSIC_LISTEN), [this](ViewSignal&) { playVoice(); });
  handle(CustomUserTopInfoCell::declaredClass, std::string(CustomUserTopInfoCell::MOVIE_PLAY), [this](ViewSignal&) { playVideo(); });
  handle(CustomUserTopInfoCell::declaredClass, std::string(CustomUserTopInfoCell::ACTIVE), &CustomUserBoard_iPhone::openFeed);
  handle(CustomUserMarketCell_iPhone::declaredClass, std::string(CustomUserMarketCell_iPhone::MARKETALL), [this](ViewSignal&) {
    if (stack() && member().is_object())
      stack()->push(openBoard(this->app(), OpenSellerProducts{textAt(member(), "user_id")}), true);
  });
  handle(CustomUserMarketCell_iPhone::declaredClass, std::string(CustomUserMarketCell_iPhone::MARKETDETAIL),
         [this](ViewSignal&) { openProduct(); });
  handle(CustomUserGroupCell_iPhone::declaredClass, std::string(CustomUserGroupCell_iPhone::GROUPALL), [this](ViewSignal&) {
    if (stack() && member().is_object())
      stack()->push(openBoard(this->app(), OpenMemberGroups{textAt(member(), "user_id")}), true);
  });
  handle(CustomUserGroupCell_iPhone::declaredClass, std::string(CustomUserGroupCell_iPhone::GROUPDETAIL),
         [this](ViewSignal&) { openGroup(); });

  // The quiet reload after a follow must not take down the follow's tip:
  // the two replies of a load take down only a loading tip.
  onReply(UserController::getOtherUserInfo, &CustomUserBoard_iPhone::memberArrived,
          {.failureText = std::string(loadFailedText), .keepsLoading = true});
  onReply(UserController::getOtherImages, &CustomUserBoard_iPhone::photosArrived, {.keepsLoading = true});
  onReply(FindController::addConcern, &CustomUserBoard_iPhone::followed);
  // unfollow() sends both unfollowing and fan removal as delConcern, so this one reply closes the
  // page for either.
  onReply(FindController::delConcern, [this](const ApiReply&) { closePage(); });
  onReply(UserController::addBlackList, &CustomUserBoard_iPhone::blocked);
  onReply(UserController::addComplain, &CustomUserBoard_iPhone::reported);
  onReply(UserController::checkUserBlack, &CustomUserBoard_iPhone::checkedForChat);
}

CustomUserBoard_iPhone::~CustomUserBoard_iPhone() = default;

void CustomUserBoard_iPhone::load() {
  loginModel_ = &bindShared<LoginModel>();
  findModel_ = &bindShared<FindModel>();
  userImageModel_ = &bindOwn<UserImageModel>();
  audioPlayer_ = std::make_unique<VoiceIntroduction>(app(), VoiceIntroduction::Rule::fetchOnce);
  chatUser_ = Json();
}

void CustomUserBoard_iPhone::createViews() {
  PageLook::apply(*this, "");
  list_ = query("#list").sharedAs<ListView>();
  if (!list_) return;
  list_->setLineCount(1);
  list_->setAnimationSeconds(0.25);
  list_->applyBaseInsets();
  // Only installed here. It runs at each reload and reads userItem_, userImgs_ and isMe_ as they
  // are then, so the reply methods need only store their data and call reloadData.
  list_->whileReloading([this](ListView& list) {
    // Qualified because the class's own member() hides the free function of that name. The pointer
    // tells a missing member, which empties the list, from an empty one.
    const Json* user = qzv::member(userItem_, "detail_user");
    if (!user) {
      list.setTotal(0);
      return;
    }
    // The first row's own data is only the photo array, so the member record is handed over
    // separately, and before setItem so that it is in place when the row is set.
    RecordHandoff::put(app(), CustomUserTopCell_iPhone::memberSetting, *user);
    const Points width = list.lineBreadth();
    const Json& products = part(userItem_, "product_total");
    const Json& groups = part(userItem_, "group_total");
    list.setTotal(5);
    list.setItem(0, {CustomUserTopCell_iPhone::declaredClass, userImgs_,
                     {width, MemberRows::photoRow(MemberRows::hasText(*user, "user_background"), userImgs_.size())},
                     ListRule::shortestLine, {}});
    list.setItem(1, {CustomUserTopInfoCell::declaredClass, {{"detail_user", *user}, {"dynamic_total", part(userItem_, "dynamic_total")}},
                     {width, MemberRows::infoRow}, ListRule::shortestLine, {}});
    list.setItem(2, {CustomUserMarketCell_iPhone::declaredClass, products,
                     {width, MemberRows::productsRow(intAt(products, "max_num").value_or(0))}, ListRule::shortestLine, {}});
    list.setItem(3, {CustomUserBottomCell_iPhone::declaredClass, userItem_, {width, MemberRows::bottomRow},
                     ListRule::shortestLine, {}});
    // isMe_ goes both into the data, as the text the groups cell reads back, and into the height,
    // so the row's size and the place of "#groupMore" follow the same flag.
    list.setItem(4, {CustomUserGroupCell_iPhone::declaredClass, {{"groupItem", groups}, {"isMe", isMe_ ? "1" : "0"}},
                     {width, MemberRows::groupsRow(intAt(groups, "max_num").value_or(0), isMe_)},
                     ListRule::shortestLine, {}});
  });
}

void CustomUserBoard_iPhone::deleteViews() { list_.reset(); }

const Json& CustomUserBoard_iPhone::member() const { return part(userItem_, "detail_user"); }

void CustomUserBoard_iPhone::willAppear() {
  showLoading();
  reloadMember();
}

void CustomUserBoard_iPhone::reloadMember() { loginModel_->getOtherUserInfo(Json(uid_), this); }

void CustomUserBoard_iPhone::dismissLoading() {
  auto& tips = app().shared<ToastCenter>();
  // ToastCenter is shared by the whole app, so the owner check leaves a tip of another page alone.
  if (tips.owner() == this && tips.kind() == TipKind::loading) tips.dismiss(*this);
}

void CustomUserBoard_iPhone::memberArrived(const ApiReply& reply) {
  dismissLoading();
  // Everything is shown again first because showRelation only hides: relation 1 hides
  // twoButtonRow, and a follow that turns it into 2 needs that row back.
  query("#rowBg").show();
  for (const char* element : twoButtonRow) query(element).show();
  for (const char* element : threeButtonRow) query(element).show();
  userItem_ = reply.value("userDetail").is_object() ? reply.value("userDetail") : Json::object();
  const auto own = app().shared<CurrentUserStore>().ownId();
  isMe_ = own && *own == uid_;
  const bool system = intAt(member(), "user_sys").value_or(0) == systemAccount;
  if (isMe_) {
    query("#rowBg").hide();
    for (const char* element : twoButtonRow) query(element).hide();
    for (const char* element : threeButtonRow) query(element).hide();
    if (list_) {
      // The bar's inset stays so that the first row is not under the bar.
      EdgeInsets inset{app().shared<ListDefaults>().baseInsets.top, 0, 30, 0};
      list_->setContentInset(inset);
    }
  } else if (!system) {
    showBarButton(BarSide::right, BarButton::picture("more.png"));
  }
  if (!system) showRelation(intAt(part(userItem_, "user_relation"), "user_rela_id").value_or(0));
  setTitle(textAt(member(), "user_nick"));
  // The list is not reloaded here: photosArrived does it, so one reload builds the rows from the
  // new record and the new photos together.
  userImageModel_->getOtherImages(Json(textAt(member(), "user_id")), this);
}

void CustomUserBoard_iPhone::showRelation(long long relation) {
  auto hide = [this](auto& elements) {
    for (const char* element : elements) query(element).hide();
  };
  switch (relation) {
    case 1:
    case 3: hide(twoButtonRow); break;
    case 2:
    case 4: hide(threeButtonRow); break;
    // Of both rows only "#gifts" and "#giftImgs" stay: chat and the row's background go too.
    case 5:
      hide(threeButtonRow);
      query("#sendMessages").hide();
      query("#sendImgs").hide();
      query("#rowBg").hide();
      return;
    default: return;
  }
  menuItems_ = menuFor(relation);
}

void CustomUserBoard_iPhone::photosArrived(const ApiReply&) {
  dismissLoading();
  userImgs_ = userImageModel_->imageArray();
  if (list_) list_->reloadData();
}

void CustomUserBoard_iPhone::followed(const ApiReply& reply) {
  const std::optional<long long> result = reply.result();
  // A reply that does not say whether the follow took is a failure.
  if (!result) {
    app().shared<ToastCenter>().showMessage(*this, std::string(networkErrorText));
    return;
  }
  if (*result < 1) return;
  // The tip goes up before the reload, whose replies dismiss only loading tips, so it outlasts
  // them. The reload fetches the changed relation, from which the row and the menu are set again.
  app().shared<ToastCenter>().showMessage(*this, std::string(followedText));
  reloadMember();
}

void CustomUserBoard_iPhone::blocked(const ApiReply& reply) {
  // A missing result counts as 0 and so as a refusal; reported() follows the same rule.
  if (reply.result().value_or(0) >= 1)
    closePage();
  else
    app().shared<ToastCenter>().showMessage(*this, std::string(blockRefusedText));
}

void CustomUserBoard_iPhone::reported(const ApiReply& reply) {
  if (reply.result().value_or(0) >= 1)
    closePage();
  else
    app().shared<ToastCenter>().showMessage(*this, std::string(reportRefusedText));
}

void CustomUserBoard_iPhone::checkedForChat(const ApiReply& reply) {
  if (!stack() || !chatUser_.is_object()) return;
  // The block check does not stop the chat, it only marks it: result 1 opens it as "black", 0 or
  // no result as "white".
  stack()->push(openBoard(app(), OpenConversation{.chatter = textAt(chatUser_, "user_hxid"),
                                                  .isGroup = false,
                                                  .title = textAt(chatUser_, "user_nick"),
                                                  .userData = member(),
                                                  .blackUser = reply.result().value_or(0) >= 1 ? "black" : "white"}),
                true);
}

void CustomUserBoard_iPhone::closePage() {
  // Only this page goes, and only while it is on top of its stack.
  if (BoardStack* own = stack(); own && own->top() == this) own->pop(true);
}

void CustomUserBoard_iPhone::leftTouched() {
  cancelMessages();
  Board::leftTouched();
}

void CustomUserBoard_iPhone::rightTouched() {
  if (menuItems_.empty()) return;
  auto sheet = ChoiceSheet::make(app());
  // The second argument names the signal, which setSignalOwner directs to this page: "FOCUS",
  // "FANS" and "BLACK" are handled in the constructor. Labels are matched against the constants
  // menuFor used, so a label's text must change there and nowhere else.
  for (const std::string& item : menuItems_) {
    if (item == unfollowChoice) sheet->addChoice(item, "FOCUS");
    if (item == removeFanChoice) sheet->addChoice(item, "FANS");
    if (item == blockChoice) sheet->addChoice(item, "BLACK");
  }
  sheet->addChoice(std::string(cancelChoice), "", ChoiceRole::cancel);
  sheet->setSignalOwner(*this);
  sheet->showInWindow();
}

void CustomUserBoard_iPhone::showBlockSheet() {
  auto sheet = ChoiceSheet::make(app());
  sheet->addChoice("拉黑", "DOBLACK");
  sheet->addChoice("拉黑并举报", "INFORM");
  sheet->addChoice(std::string(cancelChoice), "", ChoiceRole::cancel);
  sheet->setSignalOwner(*this);
  sheet->showInWindow();
}

void CustomUserBoard_iPhone::showReportSheet() {
  auto sheet = ChoiceSheet::make(app());
  // These choices carry no signal; the delegate gets their index instead, so they must be added
  // first and in the order of `reasons`.
  for (std::string_view reason : reasons) sheet->addChoice(std::string(reason));
  sheet->addChoice(std::string(cancelChoice), "", ChoiceRole::cancel);
  sheet->setDelegate(*this);
  reportSheet_ = sheet;
  sheet->showInWindow();
}

void CustomUserBoard_iPhone::choiceSheetClickedButtonAtIndex(ChoiceSheet& sheet, int index) {
  // reportSheet_ is weak, so it does not keep the sheet alive; once that is gone lock() gives
  // null, which matches no sheet, and the call is ignored.
  if (reportSheet_.lock().get() != &sheet) return;
  // Five reasons allow index 0 to 4, sent as 1 to 5: index 2 sends "ids" 3. Any other index sends
  // nothing.
  if (index < 0 || index >= static_cast<int>(std::size(reasons)) || !member().is_object()) return;
  loginModel_->addComplain({{"ids", index + 1}, {"w_uid", textAt(member(), "user_id")}}, this);
}

void CustomUserBoard_iPhone::unfollow(bool removeFan) {
  auto own = app().shared<CurrentUserStore>().ownId();
  if (!own || !member().is_object()) return;
  const std::string other = textAt(member(), "user_id");
  showLoading();
  // "cid" is the one followed and "uid" the follower. With own id 7 and the member's 9,
  // unfollowing sends cid 9 and uid 7, while removing the fan sends cid 7 and uid 9, which ends
  // the other's follow.
  findModel_->delConcern(removeFan ? Json{{"cid", *own}, {"uid", other}} : Json{{"cid", other}, {"uid", *own}}, this);
}

void CustomUserBoard_iPhone::playVoice() {
  if (!MemberRows::hasText(member(), "user_audio")) {
    app().shared<ToastCenter>().showMessage(*this, std::string(noVoiceText));
    return;
  }
  audioPlayer_->play(textAt(member(), "user_audio"));
}

void CustomUserBoard_iPhone::playVideo() {
  if (!MemberRows::hasText(member(), "user_vedio")) {
    app().shared<ToastCenter>().showMessage(*this, std::string(noVideoText));
    return;
  }
  IntroductionMovie::play(app(), textAt(member(), "user_vedio"));
}

void CustomUserBoard_iPhone::openPhoto(ViewSignal& signal) {
  const Json* tapped = signal.objectJson();
  if (!tapped) return;
  int index = 0;
  // The signal carries the photo record, not its position, so the index is found by comparing. The
  // last equal entry wins, and without a match the viewer gets 0: for [A, B, A] a tap on A gives
  // 2.
  for (std::size_t i = 0; i < userImgs_.size(); ++i)
    if (userImgs_[i] == *tapped) index = static_cast<int>(i);
  present(openBoard(app(), OpenPhotoViewer{.goods = userImgs_, .index = index, .navTitle = textAt(member(), "user_nick")}),
          true);
}

void CustomUserBoard_iPhone::openFeed(ViewSignal& signal) {
  TemplateCell* cell = signal.sourceCell();
  if (!cell || !stack()) return;
  // Reads the row's own data as set at the last reload, not userItem_. When "max_num" is missing
  // or 0 there is no post to show and the tap opens nothing.
  const Json& user = part(cell->data(), "detail_user");
  if (intAt(part(cell->data(), "dynamic_total"), "max_num").value_or(0) <= 0) return;
  stack()->push(openBoard(app(), OpenMemberFeed{.pid = textAt(user, "user_id"), .user = user}), true);
}

void CustomUserBoard_iPhone::openProduct() {
  // The products cell hands the record over before it raises MARKETDETAIL, so it is there to read;
  // openGroup relies on the same order.
  auto product = RecordHandoff::read(app(), RecordHandoff::productDetail);
  if (!product || !stack()) return;
  stack()->push(openBoard(app(), OpenProduct{textAt(*product, "product_id")}), true);
}

void CustomUserBoard_iPhone::openGroup() {
  auto group = RecordHandoff::read(app(), RecordHandoff::groupDetail);
  if (!group || !stack()) return;
  stack()->push(openBoard(app(), OpenGroupDetail{.groupDetail = *group}), true);
}

}  // namespace qzv
