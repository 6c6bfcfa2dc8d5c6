/*
 * Shows one product and carries the buy, contact and share flows that start from it. An accepted
 * detail reply is copied into marketData_, from which the rows, the buttons and the actions all
 * read. Buying and contacting run as chains of requests, each reply handler starting the next step
 * or opening a board. The handlers are registered at construction, while the models they use are
 * bound in load().
 */
#include "market/MarketDetailBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "common/BoardOpening.h"
#include "common/ConversationFinder.h"
#include "common/OpenConversation.h"
#include "common/OpenMemberPage.h"
#include "common/OpenOrderPlacing.h"
#include "common/OpenPhotoViewer.h"
#include "common/OpenSellerProducts.h"
#include "market/MarketEvalBoard_iPhone.h"
#include "market/MarketEvalCell_iPhone.h"
#include "market/MarketEvalsCell.h"
#include "market/MarketExtrasCell_iPhone.h"
#include "market/MarketOpening.h"
#include "market/MarketTopCell_iPhone.h"
#include "market/MarketUserCell_iPhone.h"
#include "market/PagedBannerCell.h"
#include "market/ProductRecord.h"
#include "market/RemoteBitmap.h"
#include "market/WearsController.h"
#include "market/WearsModel.h"
#include "orders/AddrController.h"
#include "orders/AddrModel.h"
#include "platform/api/ApiReply.h"
#include "platform/sdk/ShareTarget.h"
#include "platform/sdk/SocialShare.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/tips/TextMeasure.h"

#include <cmath>

namespace qzv {

namespace {

// Shared by the begin and end calls so that both name the same page.
constexpr const char* pageName = "MarketDetail";

// A list member of `record`, or an empty list.
Json listAt(const Json& record, std::string_view key) {
  // Returns a copy, and a missing or non-list member gives an empty list, so callers can loop and
  // count without checking.
  const Json* found = member(record, key);
  return found && found->is_array() ? *found : Json::array();
}

// Ids compared as numbers when both read as numbers, else as text.
bool sameId(const Json& a, const Json& b) {
  // If either id does not read as a number, both are compared as text, so a number and its text
  // form still match.
  auto x = asInt(a), y = asInt(b);
  if (x && y) return *x == *y;
  return asText(a) == asText(b);
}

}  // namespace

MarketDetailBoard_iPhone::MarketDetailBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle("saleOrderAction", [this](ViewSignal&) { buy(); });
  handle("telSellerAction", [this](ViewSignal&) { contactSeller(); });
  handle(MarketBannerCell_iPhone::declaredClass, "PHOTOSLIDE", &MarketDetailBoard_iPhone::openViewer);
  handle(MarketUserCell_iPhone::declaredClass, "USERTAB", &MarketDetailBoard_iPhone::openSellerProducts);
  handle(MarketUserCell_iPhone::declaredClass, "USERDETAIL", &MarketDetailBoard_iPhone::openMember);
  handle(MarketEvalCell_iPhone::declaredClass, "DETAIL", &MarketDetailBoard_iPhone::openMember);
  // Prefers the id in the loaded product and falls back to the opener's pid_ while no detail has
  // been accepted.
  handle(MarketEvalsCell::declaredClass, "evals", [this](ViewSignal&) {
    if (!stack()) return;
    auto reviews = Board::make<MarketEvalBoard_iPhone>(this->app());
    reviews->setPid(member(marketData_, "product_id") ? marketData_["product_id"] : pid_);
    stack()->push(reviews, true);
  });
  // A refused detail, address list or lookup shows nothing; failures show
  // the kit's "网络错误！".
  onReply(WearsController::getWearsDetail, &MarketDetailBoard_iPhone::detailArrived, {.handlesRefusals = true});
  onReply(AddrController::getAddr, &MarketDetailBoard_iPhone::addressesArrived, {.handlesRefusals = true});
  onReply(UserController::getOtherChatUserInfo, &MarketDetailBoard_iPhone::sellerArrived, {.handlesRefusals = true});
  onReply(UserController::checkUserDetailBlack, &MarketDetailBoard_iPhone::blacklistChecked);
}

void MarketDetailBoard_iPhone::load() {
  wearsModel_ = &bindShared<WearsModel>();
  addrModel_ = &bindOwn<AddrModel>();
  loginModel_ = &bindShared<LoginModel>();
  // buy() reads this setting, so a choice left from another product's page must not survive into
  // this one.
  app().shared<SettingsStore>().remove("selectextraid");
}

void MarketDetailBoard_iPhone::createViews() {
  showNavigationBar();
  setTitle("商品详情");
  showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
  showBarButton(BarSide::right, BarButton::picture("shareMarket.png"));
  list_ = query("#list").sharedAs<ListView>();
  if (!list_) return;
  list_->setLineCount(1);
  list_->setAnimationSeconds(0.25);
  list_->applyBaseInsets();
  // The callback reads marketData_ afresh at each reload, so a new product needs only the
  // assignment and reloadData(). The first reload below runs on the empty object, before the
  // detail has arrived.
  list_->whileReloading([this](ListView& list) { fillRows(list, app(), marketData_); });
  list_->reloadData();
}

// The measured height is rounded up so the last text line is not cut: 46.5 points of text give 47
// + 75 = 122.
Points MarketDetailBoard_iPhone::topHeight(Application& app, const std::string& detail) {
  const TextSize measured =
      TextMeasure::of(app).sizeOf(detail, Font{"", descriptionFontSize, false}, descriptionWidth, LineBreak::byWord);
  return std::ceil(measured.height) + topFrame;
}

// Works for an empty product too: missing lists come out empty and the seller row gets null data.
// It uses nothing of a board instance, so it can be called without one.
void MarketDetailBoard_iPhone::fillRows(ListView& list, Application& app, const Json& product) {
  const Points width = list.lineBreadth();
  const Json extras = listAt(product, "product_extras");
  const Json reviews = listAt(product, "product_evals");
  const Json* seller = member(product, "user");
  list.setTotal(rowCount);
  list.setItem(0, {MarketBannerCell_iPhone::declaredClass, listAt(product, "product_imgs"), {width, width},
                   ListRule::acrossLines, {}});
  list.setItem(1, {MarketTopCell_iPhone::declaredClass,
                   {{"product_name", textAt(product, "product_name")},
                    {"product_detail", textAt(product, "product_detail")},
                    {"product_price", textAt(product, "product_price")}},
                   {width, topHeight(app, textAt(product, "product_detail"))}, ListRule::shortestLine, {}});
  // Without options the row keeps its slot with an empty class name, so the rows after it stay at
  // indexes 3 and 4.
  list.setItem(2, {extras.empty() ? CellClassName() : CellClassName(MarketExtrasCell_iPhone::declaredClass), extras,
                   {width, MarketExtrasCell_iPhone::heightFor(extras.size())}, ListRule::shortestLine, {}});
  list.setItem(3, {MarketUserCell_iPhone::declaredClass, seller ? *seller : Json(), {width, sellerHeight},
                   ListRule::shortestLine, {}});
  // The height grows with the reviews held in the product: three give 70 * 3 + 50 = 260, none
  // leaves the frame of 50. Missing totals become 0.
  list.setItem(4, {MarketEvalsCell::declaredClass,
                   {{"product_eval", member(product, "product_eval") ? product["product_eval"] : Json(0)},
                    {"product_good", member(product, "product_good") ? product["product_good"] : Json(0)},
                    {"product_evals", reviews}},
                   {width, reviewHeight * static_cast<Points>(reviews.size()) + reviewsFrame}, ListRule::shortestLine,
                   {}});
}

// Coming back from a pushed page with the model still loaded sends no request and keeps the rows
// as they are.
void MarketDetailBoard_iPhone::willAppear() {
  if (!wearsModel_->loaded()) {
    showLoading();
    wearsModel_->getWearsDetail(pid_, this);
  }
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView(pageName);
}

void MarketDetailBoard_iPhone::didAppear() { reportEvent("clickMarketDetail"); }

void MarketDetailBoard_iPhone::willDisappear() {
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView(pageName);
}

// Does nothing when no analytics is installed. Signed out, the event goes with an empty "user_id".
void MarketDetailBoard_iPhone::reportEvent(const char* name) {
  UsageAnalytics* analytics = app().find<UsageAnalytics>();
  if (!analytics) return;
  analytics->event(name, {{"pid", asText(pid_)},
                          {"user_id", app().shared<CurrentUserStore>().ownId().value_or("")}});
}

void MarketDetailBoard_iPhone::detailArrived(const ApiReply& reply) {
  if (!reply.accepted()) return;
  // Kept as a copy because the model is shared and may come to hold another page's product.
  // Anything but an object becomes an empty one, so later member lookups simply find nothing.
  marketData_ = wearsModel_->product().is_object() ? wearsModel_->product() : Json::object();
  showActions();
  if (list_) list_->reloadData();
}

// Runs after each accepted detail, so it first undoes what an earlier run left: the style is
// restored and the bar shown before either is changed again. Signed out, or without a seller id,
// the bar stays visible.
void MarketDetailBoard_iPhone::showActions() {
  query("#saleOrderAction").restoreStyle();
  query("#bottomBg").show();
  query("#telSellerAction").show();
  query("#saleOrderAction").show();
  const Json* seller = member(marketData_, "user");
  const Json* sellerId = seller ? member(*seller, "user_id") : nullptr;
  const auto ownId = app().shared<CurrentUserStore>().ownId();
  // Members neither buy their own product nor contact themselves.
  if (sellerId && ownId && sameId(*sellerId, Json(*ownId))) {
    query("#bottomBg").hide();
    query("#telSellerAction").hide();
    query("#saleOrderAction").hide();
  }
  // Sold out is tested first and wins: number 0 and onsale 0 reads "已售罄", while number 5 and
  // onsale 0 reads "已下架". A null label means the product can be bought and the restored style
  // stays.
  const char* label = nullptr;
  if (product::intOf(marketData_, "product_number") == 0)
    label = "text:已售罄";
  else if (product::intOf(marketData_, "product_onsale") <= 0)
    label = "text:已下架";
  if (!label) return;
  for (const char* css : {"background-image:url(saleover.png)", "image:url(xxxxxx.png)", label, "color:#999999"})
    query("#saleOrderAction").style(css);
}

// The stock and sale state are tested again here, because the button keeps its place when the
// product cannot be bought. The click is reported in either case.
void MarketDetailBoard_iPhone::buy() {
  if (product::intOf(marketData_, "product_number") >= 1 && product::intOf(marketData_, "product_onsale") >= 1) {
    // A missing setting counts as 0, meaning no option. extrasSelect_ is cleared first so that the
    // option of an earlier buy is not handed on; an id that matches no option also leaves it null.
    const long long chosen = app().shared<SettingsStore>().integer("selectextraid").value_or(0);
    extrasSelect_ = Json();
    if (chosen >= 1)
      for (const Json& option : listAt(marketData_, "product_extras"))
        if (intAt(option, "extra_id") == chosen) extrasSelect_ = option;
    // The flow continues in addressesArrived(), which opens order placing.
    addrModel_->getUserAddr(2, this);
    showLoading();
  }
  reportEvent("clickMarketOrder");
}

void MarketDetailBoard_iPhone::addressesArrived(const ApiReply& reply) {
  if (!reply.accepted() || !stack()) return;
  // Removed before the order board is made, so an address selected for an earlier order is not
  // still set when it opens.
  app().shared<SettingsStore>().remove("selectAddr");
  stack()->push(openBoard(app(), OpenOrderPlacing{marketData_, addrModel_->resultArray(), extrasSelect_}), true);
}

// First of three steps: this lookup leads to sellerArrived(), which asks for the blacklist state,
// and blacklistChecked() then opens the conversation. Without a seller id nothing starts.
void MarketDetailBoard_iPhone::contactSeller() {
  const Json* seller = member(marketData_, "user");
  const Json* sellerId = seller ? member(*seller, "user_id") : nullptr;
  if (!sellerId) return;
  showLoading();
  loginModel_->getOtherChatUserInfo(*sellerId, this);
}

void MarketDetailBoard_iPhone::sellerArrived(const ApiReply& reply) {
  if (!reply.accepted()) return;
  const Json* found = member(loginModel_->userDetail(), "detail_user");
  // Replaced even when nothing was found, so chatUser_ does not keep an earlier seller. The chain
  // stops here if there is no id.
  chatUser_ = found ? *found : Json();
  const Json* id = member(chatUser_, "user_id");
  if (id) loginModel_->checkUserDetailBlack(*id, this);
}

void MarketDetailBoard_iPhone::blacklistChecked(const ApiReply& reply) {
  BoardStack* here = stack();
  if (!here) return;
  const std::string chatter = textAt(chatUser_, "user_hxid");
  // Going back to an open conversation avoids a second one with the same seller on the stack. The
  // blacklist result is used only for a newly opened one.
  if (ViewController* conversation = app().shared<ConversationFinder>().nearest(*here, chatter)) {
    here->popTo(*conversation, true);
    return;
  }
  // A result of 1 or more gives "black"; 0 or no result gives "white".
  OpenConversation request{.chatter = chatter,
                           .isGroup = false,
                           .title = textAt(chatUser_, "user_nick"),
                           .userData = chatUser_,
                           .blackUser = reply.result().value_or(0) >= 1 ? "black" : "white"};
  here->push(openBoard(app(), request), true);
}

// The pictures are rewrapped under "img_url" for the viewer, and the start index is found by
// comparing whole records: tapping the second of three gives 1. Of equal records the last one sets
// the index.
void MarketDetailBoard_iPhone::openViewer(ViewSignal& signal) {
  const Json pictures = listAt(marketData_, "product_imgs");
  const Json* tapped = signal.objectJson();
  OpenPhotoViewer request;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (tapped && pictures[i] == *tapped) request.index = static_cast<int>(i);
    request.goods.push_back({{"img_url", textAt(pictures[i], "img")}});
  }
  present(openBoard(app(), request), true);
}

void MarketDetailBoard_iPhone::openSellerProducts(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  const Json* id = row ? member(row->data(), "user_id") : nullptr;
  if (id) pushOpened(*this, OpenSellerProducts{asText(*id)});
}

// Serves both the seller row and the review rows, since each carries its member's "user_id" in the
// row data.
void MarketDetailBoard_iPhone::openMember(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  const Json* id = row ? member(row->data(), "user_id") : nullptr;
  if (id) pushOpened(*this, OpenMemberPage{asText(*id)});
}

// Sharing waits for the picture fetch, and an empty result still opens the sheet, only without an
// image.
void MarketDetailBoard_iPhone::rightTouched() {
  fetchBitmap(app(), product::firstPicture(marketData_, "img"), guarded([this](std::optional<Bitmap> picture) {
    share(std::move(picture));
  }));
}

void MarketDetailBoard_iPhone::share(std::optional<Bitmap> picture) {
  SocialShare* sharing = app().find<SocialShare>();
  if (!sharing) return;
  const std::string appKey = app().settings().textOr("share_app_key", "");
  const std::string topic = textAt(marketData_, "product_name");
  sharing->setShareTitle(topic);
  ShareContent content{.text = textAt(marketData_, "product_detail")};
  if (picture) content.image = std::move(*picture);
  // The completion callback takes the application and copies of the texts instead of the board, as
  // it may run after the page is gone.
  Application& application = app();
  sharing->presentShareSheet(appKey, content, allShareTargets(), [&application, appKey, topic](const ShareResponse& done) {
    if (done.responseCode != ShareResponseCode::done) return;
    UsageAnalytics* analytics = application.find<UsageAnalytics>();
    if (!analytics) return;
    std::vector<ShareRecord> records;
    // Only the first key of the response names the target. An unknown key or empty data still
    // sends the report, with no records.
    if (done.data.is_object() && !done.data.empty())
      if (auto target = shareTargetFromKey(done.data.begin().key()))
        records.push_back({analyticsPlatform(*target), application.shared<CurrentUserStore>().ownId().value_or("")});
    analytics->reportShare(appKey, topic, records);
  });
}

}  // namespace qzv
