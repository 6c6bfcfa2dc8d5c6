/*
 * Runs the market tab: recommendation rows on top, then pages of products in pairs. When the
 * shared model is not marked loaded, the recommendations are asked first, and their reply restarts
 * the pager, which asks searchPage() for product pages. The query lives in itemDict_, pcid_ and
 * marketName_, fed from SettingsStore keys on appearing and by the search bar and title. Each page
 * reply rebuilds the rows from extArray_ and the pager's rows. Message summaries and reminder
 * settings arrive separately and update the unread total and the ring settings.
 */
#include "market/MarketBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/ReminderPushOptions.h"
#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "chat/MessageSummary.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenGroupList.h"
#include "common/OpenMemberPage.h"
#include "common/OpenProduct.h"
#include "common/OpenSellerProducts.h"
#include "common/ShellNotifications.h"
#include "market/BannerPhotoCell.h"
#include "market/MarketCell_iPhone.h"
#include "market/MarketGroupCell_iPhone.h"
#include "market/MarketOpening.h"
#include "market/MarketTitleCell_iPhone.h"
#include "market/MarketUserExtCell_iPhone.h"
#include "market/PagedBannerCell.h"
#include "market/WearsCatagoryBoard_iPhone.h"
#include "market/MarketRows.h"
#include "market/MarketSelectBoard_iPhone.h"
#include "common/ListSetup.h"
#include "market/ProductListSearchCells.h"
#include "market/ProductListSearchViews.h"
#include "market/ProductRecord.h"
#include "market/WearsController.h"
#include "market/WearsModel.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Utf16.h"
#include "platform/im/ImClient.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/NavigationItem.h"
#include "platform/ui/board/RootBoard.h"
#include "platform/ui/list/ListView.h"
#include "social/FindModel.h"

namespace qzv {

namespace {

// Used for both the start and the end of the page view, so the two reports pair up.
constexpr const char* pageName = "Market";
constexpr Points bannerHeight = 150;
constexpr Points sectionHeight = 143;
constexpr Points pairHeight = 223;

}  // namespace

// The pager asks for pages through this callback, so its requests carry the query as it stands at
// that moment.
MarketBoard_iPhone::MarketBoard_iPhone(Application& app)
    : Board(app), pager_([this](int page) { return searchPage(page); }) {
  declareClass(declaredClass);
  handle(MarketTitleCell_iPhone::declaredClass, "titleSelect", &MarketBoard_iPhone::chooseCategory);
  handle(B1_ProductListSearchBarCell_iPhone::declaredClass, "RETURN", &MarketBoard_iPhone::searchEntered);
  handle(MarketCell_iPhone::declaredClass, "TAPPED", &MarketBoard_iPhone::openProduct);
  handle(B0_BannerPhotoCell_iPhone::declaredClass, "mask", &MarketBoard_iPhone::openPosterOwner);
  handle(MarketGroupCell_iPhone::declaredClass, "GROUP", [this](ViewSignal&) { pushOpened(*this, OpenGroupList{}); });
  // The index is the position in the recommendation array: 0 for the left half, 1 for the right.
  handle(MarketGroupCell_iPhone::declaredClass, "LEFTGROUP", [this](ViewSignal&) { openGroup(0); });
  handle(MarketGroupCell_iPhone::declaredClass, "RIGHTGROUP", [this](ViewSignal&) { openGroup(1); });
  handle(MarketUserExtCell_iPhone::declaredClass, "LEFTUSER", [this](ViewSignal&) { openMember(0); });
  handle(MarketUserExtCell_iPhone::declaredClass, "RIGHTUSER", [this](ViewSignal&) { openMember(1); });
  auto ended = [this] { endLoading(); };
  // A failed or refused list says so; the replies that start no loading
  // leave the loading tip of the list to its own requests.
  onReply(WearsController::getExt, &MarketBoard_iPhone::extensionArrived,
          {.keepsLoading = true, .whenNotAccepted = ended});
  onReply(WearsController::searchWears, &MarketBoard_iPhone::pageArrived, {.whenNotAccepted = ended});
  // Refusals reach the handler too, which is why categoriesArrived() tests accepted() before it
  // reads the model.
  onReply(WearsController::getWearsCatagory, &MarketBoard_iPhone::categoriesArrived,
          {.handlesRefusals = true, .keepsLoading = true});
  onReply(MessageController::getMessageInfo, &MarketBoard_iPhone::summaryArrived,
          {.handlesRefusals = true, .keepsLoading = true});
  onReply(MessageController::getReminder, &MarketBoard_iPhone::reminderArrived);
}

void MarketBoard_iPhone::load() {
  // The wears model is shared through the application, so its loaded flag can outlive this board;
  // the message model belongs to this board.
  wearsModel_ = &bindShared<WearsModel>();
  messageModel_ = &bindOwn<MessageManageModel>();
  auto& settings = app().shared<SettingsStore>();
  // A newly loaded board starts with pcid "1" and without a filter stored earlier.
  settings.remove("marketTitlePcid");
  settings.remove("marketFilterData");
  settings.set("marketTitlePcid", Json("1"));
}

void MarketBoard_iPhone::unload() {
  list_.reset();
}

void MarketBoard_iPhone::createViews() {
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::picture("marketleft2.png"));
  showBarButton(BarSide::right, BarButton::picture("markettitle_but.png"));
  list_ = setUpList(*this, {.reload = [this](ListView& list) { reloadRows(list); },
                            .refresh = [this](ListView&) { refresh(); },
                            .loadMore = [this](ListView&) { loadMore(); }});
  observeNotifications();
}

void MarketBoard_iPhone::observeNotifications() {
  // This notification also refreshes the reminder settings; the one below refreshes the summary
  // alone.
  observeWhileLoaded(ShellNotifications::remoteChangeMessageNumber, [this](const Notification&) {
    messageModel_->getReminder(this);
    messageModel_->getMessageInfo(this);
  });
  observeWhileLoaded(ShellNotifications::remoteChangeNumber,
                     [this](const Notification&) { messageModel_->getMessageInfo(this); });
}

void MarketBoard_iPhone::willAppear() {
  RootBoard* root = RootBoard::of(app());
  // A "showTab" value keeps the tab bar from being shown here. willDisappear() removes it, so it
  // lasts for one appearance.
  if (root && !app().shared<SettingsStore>().plainValue("showTab")) root->showTabbar();
  askCategories();
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView(pageName);
}

// Brings the query in line with the settings other screens may have changed. The stored filter
// comes first because it replaces itemDict_ as a whole; the page fields and the name are adjusted
// afterwards, or they would be lost.
void MarketBoard_iPhone::didAppear() {
  // Created on the first appearance and kept, so later appearances do not install a second search
  // bar.
  if (!searchBar_) createSearchViews();
  auto& settings = app().shared<SettingsStore>();
  if (auto filter = settings.archive("marketFilterData"); filter && filter->is_object()) itemDict_ = *filter;
  if (settings.has("selectMarketName")) {
    marketName_ = settings.text("selectMarketName");
    searchBar_->setData(Json(*marketName_));
  } else {
    searchBar_->setData(Json(""));
    marketName_ = std::string();
    // The filter just taken over may carry a name, which must not narrow the search while the bar
    // is empty.
    itemDict_.erase("name");
  }
  itemDict_["page_no"] = 1;
  itemDict_["page_size"] = pageSize;
  // The filter's pcid wins over the one chosen in the title; with neither, pcid_ keeps its value.
  if (const Json* pcid = member(itemDict_, "pcid"))
    pcid_ = asText(*pcid);
  else if (settings.has("marketTitlePcid"))
    pcid_ = settings.text("marketTitlePcid");
  // Rows are emptied and asked again only when the model is not marked loaded, as after
  // openProduct(). Otherwise the list keeps its rows on return.
  if (!wearsModel_->loaded()) {
    extArray_ = Json::array();
    itemArray_ = Json::array();
    showLoading();
    wearsModel_->getExt(this);
  }
  if (settings.text("loginStatus") == "logined") {
    messageModel_->getMessageInfo(this);
    reportEvent("clickMarket", app().shared<CurrentUserStore>().ownId().value_or(""));
    return;
  }
  // With the automatic sign-in on, its outcome decides: it writes the flag
  // or has the root board present the sign-in stack.
  ImClient* im = app().find<ImClient>();
  RootBoard* root = RootBoard::of(app());
  // A missing ImClient counts as automatic sign-in being off, so the sign-in view is shown.
  if (root && (!im || !im->isAutoLoginEnabled())) root->showLoginView();
}

void MarketBoard_iPhone::createSearchViews() {
  ProductListSearchViews views = ProductListSearchViews::install(*this);
  searchBar_ = std::move(views.bar);
  searchBackground_ = std::move(views.background);
}

void MarketBoard_iPhone::willDisappear() {
  // Removed on leaving, so that the next appearance shows the tab bar unless the value is set
  // again.
  app().shared<SettingsStore>().removePlain("showTab");
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView(pageName);
}

// The "type" of a row picks its cell. The three recommendation types take their data from the
// stored sections, not from the row, so those members must be set before the list reloads. A row
// with another type or none is a product pair and is its own data.
void MarketBoard_iPhone::reloadRows(ListView& list) {
  const Points width = list.lineBreadth();
  list.setRows(itemArray_, [&](const Json& row) -> ListItem {
    const std::string type = textAt(row, "type");
    if (type == "product")
      return {B0_BannerCell_iPhone::declaredClass, market::bannerPages(productPop_), {width, bannerHeight}, ListRule::acrossLines};
    if (type == "group") return {MarketGroupCell_iPhone::declaredClass, groupPop_, {width, sectionHeight}, ListRule::acrossLines};
    if (type == "user") return {MarketUserExtCell_iPhone::declaredClass, userPop_, {width, sectionHeight}, ListRule::acrossLines};
    return {MarketCell_iPhone::declaredClass, row, {width, pairHeight}};
  });
}

// Only adds a name. An empty one is left alone here, so whoever clears the search must erase
// "name" as well.
void MarketBoard_iPhone::putName() {
  if (marketName_ && !marketName_->empty()) itemDict_["name"] = *marketName_;
}

// Writes the page and category into itemDict_ itself, so they override values a stored filter
// brought. For page 3 the filter and name stay as they are and only page_no becomes 3. An empty
// pcid_ leaves the filter's own pcid in place.
ApiMessagePtr MarketBoard_iPhone::searchPage(int page) {
  itemDict_["page_no"] = page;
  itemDict_["page_size"] = pageSize;
  if (!pcid_.empty()) itemDict_["pcid"] = pcid_;
  return wearsModel_->searchWears(itemDict_, this);
}

void MarketBoard_iPhone::askCategories() {
  // Asked on every appearance, and again by a pull while the model has no categories.
  wearsModel_->getWearsCatagory({{"pcid", 0}, {"pid", 0}, {"eff", 1}}, this);
}

void MarketBoard_iPhone::refresh() {
  // After a failure the pull also brings back what it lost: the category
  // bar, and the recommendations with the banner (their reply asks page 1).
  const Json& categories = wearsModel_->productCataArray();
  if (!categories.is_array() || categories.empty()) askCategories();
  if (!wearsModel_->loaded()) {
    wearsModel_->getExt(this);
    // No page is asked here: the reply to getExt restarts the pager, and a second request would
    // compete with it.
    return;
  }
  putName();
  pager_.refresh(list_.get());
}

void MarketBoard_iPhone::loadMore() {
  putName();
  pager_.loadMore(list_.get());
}

void MarketBoard_iPhone::endLoading() {
  // Replies may come after unload() has released the list.
  if (list_) list_->endLoading();
}

void MarketBoard_iPhone::chooseCategory(ViewSignal&) {
  // The signal carries no category; the setting must already hold the new one when "titleSelect"
  // is raised.
  pcid_ = app().shared<SettingsStore>().text("marketTitlePcid");
  // A pcid of 1 reports "clickMarket", any other number "clickVirMarket".
  reportEvent(asInt(Json(pcid_)) == 1 ? "clickMarket" : "clickVirMarket",
              app().shared<CurrentUserStore>().ownId().value_or(""));
  pager_.restart();
  showLoading();
}

void MarketBoard_iPhone::searchEntered(ViewSignal&) {
  // Trimming makes a search of blanks count as empty, which clears the name and shows the
  // unfiltered list.
  const std::string words = trimWhitespace(searchBar_ ? searchBar_->query("#search-input").text() : std::string());
  marketName_ = words;
  if (words.empty()) itemDict_.erase("name");
  putName();
  pager_.restart();
  showLoading();
  // Stored so that didAppear() puts the same words back into the bar; removing the key makes it
  // clear the bar instead.
  auto& settings = app().shared<SettingsStore>();
  if (words.empty())
    settings.remove("selectMarketName");
  else
    settings.set("selectMarketName", Json(words));
}

// One cell shows two products under the keys "0" and "1". The cell does not say which half was
// tapped; "marketLocation" does, and must be written before "TAPPED" is raised. With "left" the
// item under "0" opens, otherwise the one under "1".
void MarketBoard_iPhone::openProduct(ViewSignal& signal) {
  TemplateCell* cell = signal.sourceCell();
  if (!cell) return;
  const bool left = app().shared<SettingsStore>().text("marketLocation") == "left";
  const Json* item = member(cell->data(), left ? "0" : "1");
  // Also stops a tap on a half that holds no product, before its id is read.
  if (!product::isProduct(item)) return;
  const Json* id = member(product::productOf(*item), "product_id");
  // Makes didAppear() load the list afresh when the member comes back from the product.
  wearsModel_->setLoaded(false);
  pushOpened(*this, OpenProduct{id ? asText(*id) : std::string()});
}

// The banner page is matched to its poster by picture address, then the poster's owner is opened.
// A poster without an owner id still opens the page, with an empty id.
void MarketBoard_iPhone::openPosterOwner(ViewSignal& signal) {
  TemplateCell* page = signal.sourceCell();
  const Json* posters = member(productPop_, "pro_posters");
  if (!page || !posters || !posters->is_array()) return;
  const std::string img = textAt(page->data(), "img");
  // Two posters may share a picture: the first one opens.
  for (const Json& poster : *posters) {
    if (textAt(poster, "poster_img") != img) continue;
    const Json* owner = member(poster, "poster_user");
    const Json* id = owner ? member(*owner, "user_id") : nullptr;
    pushOpened(*this, OpenSellerProducts{id ? asText(*id) : std::string()});
    reportEvent("clickBannner", id ? asText(*id) : std::string(), img);
    return;
  }
}

// Index 1 is refused when only one group is recommended, so a tap on the empty half does nothing.
void MarketBoard_iPhone::openGroup(std::size_t index) {
  const Json* recos = member(groupPop_, "group_recos");
  if (!recos || !recos->is_array() || index >= recos->size()) return;
  const Json* group = member((*recos)[index], "user_group");
  // Clears the loaded flag of the shared FindModel, which other users of that model will see.
  app().shared<FindModel>().setLoaded(false);
  // The whole group record is handed over, unlike members and products, which are opened by id.
  pushOpened(*this, OpenGroupDetail{group ? *group : Json()});
}

void MarketBoard_iPhone::openMember(std::size_t index) {
  const Json* recos = member(userPop_, "user_recos");
  if (!recos || !recos->is_array() || index >= recos->size()) return;
  const Json* user = member((*recos)[index], "reco_user");
  const Json* id = user ? member(*user, "user_id") : nullptr;
  pushOpened(*this, OpenMemberPage{id ? asText(*id) : std::string()});
}

void MarketBoard_iPhone::leftTouched() {
  if (BoardStack* stack = this->stack()) stack->push(Board::make<MarketSelectBoard_iPhone>(app()), true);
}

void MarketBoard_iPhone::rightTouched() {
  // The stored filter is dropped before the category screen opens, so didAppear() later finds only
  // one stored since.
  app().shared<SettingsStore>().remove("marketFilterData");
  if (BoardStack* stack = this->stack()) stack->push(Board::make<WearsCatagoryBoard_iPhone>(app()), true);
}

// Splits the model's extension into the sections the special rows draw from, and keeps the
// recommendation rows apart in extArray_ so that each product page can be placed below them again.
// The sections are set before the pager restarts, since the rows it later shows depend on them.
void MarketBoard_iPhone::extensionArrived(const ApiReply&) {
  const Json& extension = wearsModel_->productExtension();
  auto section = [&extension](const char* key) {
    const Json* found = member(extension, key);
    // A missing section becomes null rather than keeping the one from an earlier reply.
    return found ? *found : Json();
  };
  userPop_ = section("user_pop");
  groupPop_ = section("group_pop");
  productPop_ = section("product_pop");
  extArray_ = market::recommendationRows(extension);
  itemArray_ = extArray_;
  pager_.restart();
}

void MarketBoard_iPhone::pageArrived(const ApiReply& reply) {
  // Replies the pager does not recognise as its own are dropped first, so they neither change the
  // rows nor end the loading of a newer request.
  if (!pager_.answers(reply)) return;
  if (!reply.accepted()) return endLoading();
  pager_.arrived(reply, reply.value("page"), reply.list("productArray"));
  // Rebuilt from the recommendations plus all rows the pager holds, not appended to the previous
  // list, which would repeat earlier pages.
  itemArray_ = extArray_;
  market::appendPairs(itemArray_, pager_.rows());
  // Comes last, because the list reads itemArray_ when it reloads.
  pager_.show(list_.get());
}

void MarketBoard_iPhone::categoriesArrived(const ApiReply& reply) {
  if (!reply.accepted()) return;
  const Json& categories = wearsModel_->productCataArray();
  auto& settings = app().shared<SettingsStore>();
  // The first category becomes the default only while none is stored, so a choice made earlier
  // survives each new reply.
  if (!settings.has("catagoryName") && categories.is_array() && !categories.empty()) {
    settings.set("catagoryName", Json(textAt(categories.front(), "cata_name")));
    const Json* id = member(categories.front(), "cata_id");
    // The id is written together with the name, even when it is absent, so that the two settings
    // describe the same category.
    settings.set("catagoryId", id ? std::optional<Json>(*id) : std::nullopt);
  }
  if (categories.is_array()) settings.setArchive("marketCataDetail", categories);
  query("#marketTitle").data(categories);
}

void MarketBoard_iPhone::summaryArrived(const ApiReply&) {
  const Json& summary = messageModel_->msgInfo();
  // Group, trade and dynamic notices from the summary are combined, then the unread message total
  // is added, so one number is posted for both kinds.
  long long notices = unreadTotal(MessageSummaryRecord::groupMsg(summary), MessageSummaryRecord::tradeMsg(summary),
                                  MessageSummaryRecord::dynamicMsg(summary), {});
  postUnreadTotal(app(), notices + unreadMessageTotal(app()));
}

void MarketBoard_iPhone::reminderArrived(const ApiReply&) {
  const Json& config = messageModel_->reminderConfig();
  // A setting counts as on from 1 upwards.
  auto on = [&config](const char* key) { return product::intOf(config, key) >= 1; };
  // The first argument is inverted: an allow_msg of 0 passes true. Detail is passed as true or as
  // no value, never as false.
  ReminderPushOptions::change(app(), !on("allow_msg"), on("allow_detail") ? std::optional<bool>(true) : std::nullopt);
  if (RootBoard* root = RootBoard::of(app())) root->ringForNewMessage(on("allow_sound"), on("allow_shake"));
}

void MarketBoard_iPhone::reportEvent(const std::string& name, const std::string& userId, const std::string& img) {
  UsageAnalytics* analytics = app().find<UsageAnalytics>();
  if (!analytics) return;
  AnalyticsAttributes attributes = {{"user_id", userId}};
  // Left out when empty, so only poster taps with a picture address carry the attribute.
  if (!img.empty()) attributes["img"] = img;
  analytics->event(name, attributes);
}

}  // namespace qzv
