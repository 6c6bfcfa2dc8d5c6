/*
 * Moves the filter between the page's fields and SettingsStore, where it stays between visits.
 * willAppear fills the page from the store, chooseSort writes the sort straight back, and
 * rightTouched checks the fields and builds one dictionary from them and the settings. The sort is
 * already in the store by then, so the confirm step takes it from there and not from selectType_.
 */
#include "market/MarketSelectBoard_iPhone.h"

#include "common/PageLook.h"
#include "market/WearsCatagoryBoard_iPhone.h"
#include "market/WearsModel.h"
#include "platform/core/TextPattern.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

#include <array>

namespace qzv {

namespace {

// Each word serves as button prefix, mark id and stored value at once: "two" gives the signal
// "twoButton", the mark "#two" and the "selectType" setting. Changing one here means changing the
// template and sortOf as well.
constexpr std::array<const char*, 5> sortTypes = {"one", "two", "three", "four", "five"};

}  // namespace

MarketSelectBoard_iPhone::MarketSelectBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  for (const char* type : sortTypes)
    handle(std::string(type) + "Button", [this, type](ViewSignal&) { chooseSort(type); });
  handle("catagory", [this](ViewSignal&) {
    if (!stack()) return;
    auto picker = Board::make<WearsCatagoryBoard_iPhone>(this->app());
    picker->setRedirectType("selected");
    stack()->push(picker, true);
  });
}

bool MarketSelectBoard_iPhone::isAcceptedPrice(const std::string& price) {
  return TextPattern::price().matchesWhole(price);
}

std::optional<std::pair<std::string, std::string>> MarketSelectBoard_iPhone::sortOf(const std::string& type) {
  if (type == "two") return std::pair{std::string("sale"), std::string("0")};
  if (type == "three") return std::pair{std::string("sale"), std::string("1")};
  if (type == "four") return std::pair{std::string("price"), std::string("0")};
  if (type == "five") return std::pair{std::string("price"), std::string("1")};
  return std::nullopt;
}

void MarketSelectBoard_iPhone::createViews() {
  PageLook::apply(*this, "筛选");
  showBarButton(BarSide::right, BarButton::picture("queding.png"));
}

// An absent setting leaves its field as it stands rather than emptying it, and an absent sort
// counts as "one".
void MarketSelectBoard_iPhone::willAppear() {
  auto& settings = app().shared<SettingsStore>();
  query("#catagoryName").text(settings.text("catagoryName"));
  for (auto [setting, field] : {std::pair{"selectMarketName", "#name"}, {"selectMinPrice", "#minprice"},
                                {"selectMaxPrice", "#maxprice"}})
    if (settings.has(setting)) query(field).text(settings.text(setting));
  selectType_ = settings.has("selectType") ? settings.text("selectType") : "one";
  showSort();
}

void MarketSelectBoard_iPhone::chooseSort(const std::string& type) {
  app().shared<SettingsStore>().set("selectType", Json(type));
  selectType_ = type;
  showSort();
}

void MarketSelectBoard_iPhone::showSort() {
  for (const char* type : sortTypes) query(std::string("#") + type).hidden(selectType_ != type);
}

void MarketSelectBoard_iPhone::rightTouched() {
  const std::string name = trimWhitespace(query("#name").text());
  const std::string minPrice = trimWhitespace(query("#minprice").text());
  const std::string maxPrice = trimWhitespace(query("#maxprice").text());
  // Both prices are checked before anything is kept.
  const char* refused = nullptr;
  // An empty price skips the check and later drops out of the filter, so a side without a limit
  // needs no special text.
  if (!minPrice.empty() && !isAcceptedPrice(minPrice)) refused = "请输入正确的最低价格";
  if (!maxPrice.empty() && !isAcceptedPrice(maxPrice)) refused = "请输入正确的最高价格";
  if (refused) return app().shared<ToastCenter>().showMessage(*this, refused);

  auto& settings = app().shared<SettingsStore>();
  app().shared<WearsModel>().setLoaded(false);
  Json filter = Json::object();
  // The category bar's tabs compare themselves with "marketTitlePcid", so copying the category
  // there moves the bar's mark to the category filtered by.
  if (auto category = settings.value("catagoryId")) {
    settings.set("marketTitlePcid", *category);
    filter["pcid"] = *category;
  }
  struct Field {
    const std::string& text;
    const char* key;
    const char* setting;
  };
  for (const Field& field : {Field{name, "name", "selectMarketName"}, Field{minPrice, "min_price", "selectMinPrice"},
                             Field{maxPrice, "max_price", "selectMaxPrice"}}) {
    // Removing the setting of an emptied field keeps the next visit from bringing the old text
    // back; the filter gets no key for it.
    if (field.text.empty()) {
      settings.remove(field.setting);
      continue;
    }
    filter[field.key] = field.text;
    settings.set(field.setting, Json(field.text));
  }
  // "four" adds order "price" with order_way "0"; "one" adds neither key.
  if (auto sort = sortOf(settings.text("selectType"))) {
    filter["order"] = sort->first;
    filter["order_way"] = sort->second;
  }
  filter["page_no"] = "1";
  filter["page_size"] = "20";
  settings.remove("marketFilterData");
  settings.setArchive("marketFilterData", filter);
  // Leaving comes last, since the tab underneath reads the archived filter as it appears.
  if (stack()) stack()->pop(true);
}

}  // namespace qzv
