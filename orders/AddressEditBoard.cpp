#include "orders/AddressEditBoard.h"

#include "accounts/AreaModel.h"
#include "accounts/UserController.h"
#include "common/PageLook.h"
#include "common/PopWithTip.h"
#include "orders/AddrModel.h"
#include "orders/KeyboardLift.h"
#include "platform/core/TextPattern.h"
#include "platform/core/Utf16.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextView.h"
#include "platform/ui/wheel/WheelPanel.h"
#include "platform/ui/wheel/WheelPicker.h"

#include <algorithm>

namespace qzv {

namespace {

constexpr std::string_view phonePattern = R"(^((13[0-9])|(147)|(15[^4,\D])|(18[0,5-9]))\d{8}$)";
constexpr std::string_view postcodePattern = R"(^[1-9]\d{5}(?!\d)$)";
constexpr const char* emptyLevelTexts[] = {"国家不能为空！", "省不能为空！", "市不能为空！", "区/县不能为空！"};

// Component `index` of a "," joined text; nullopt when it has none.
std::optional<long long> idComponent(const std::string& ids, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = ids.find(',', start);
    if (start == std::string::npos) return std::nullopt;
    ++start;
  }
  std::string part = ids.substr(start, ids.find(',', start) - start);
  return asInt(Json(part));
}

}  // namespace

AddressEditBoard::AddressEditBoard(Application& app, std::string boardClass) : Board(app) {
  declareClass(boardClass);
  setTabbar(Tabbar::hidden);
  areas_.fill(Json::array());
  handle(boardClass, "addr", [this](ViewSignal&) { openPanel(); });
  handle(boardClass, "defaultButton", [this](ViewSignal&) { toggleDefault(); });
  handle(boardClass, "commit", [this](ViewSignal&) { commit(); });
  // The street view stays above the keyboard.
  auto isStreet = [this](const ViewSignal& signal) {
    return signal.source() && signal.source() == query("#acticeTitle").view();
  };
  handle("WILL_ACTIVE", [this, isStreet](ViewSignal& signal) {
    if (isStreet(signal)) KeyboardLift::lift(*this, *signal.source(), 52, 216);
  });
  for (const char* leaving : {"RETURN", "WILL_DEACTIVE"})
    handle(leaving, [this, isStreet](ViewSignal& signal) {
      if (isStreet(signal)) KeyboardLift::lower(*this, false);
    });
  const OperationName levelNames[] = {UserController::getCountry, UserController::getProvince,
                                      UserController::getCity, UserController::getDistrict};
  for (int level = 0; level < levels; ++level)
    onReply(levelNames[level], [this, level](const ApiReply& reply) {
      if (!reply.accepted()) return;
      const AreaModel& m = *areaModel_;
      const Json* lists[] = {&m.countryArray(), &m.provinceArray(), &m.cityArray(), &m.districtArray()};
      levelArrived(level, *lists[level]);
    }, {.handlesRefusals = true});
}

void AddressEditBoard::load() {
  areaModel_ = &bindOwn<AreaModel>();
  addrModel_ = &bindOwn<AddrModel>();
  areaModel_->reload(this);
}

void AddressEditBoard::createViews() {
  PageLook::apply(*this, title());
  query("#isdefaultimage").hidden(!active_);
}

void AddressEditBoard::willAppear() {
  closePanel();
  if (auto* street = query("#acticeTitle").as<TextView>()) street->setEditable(true);
}

void AddressEditBoard::levelArrived(int level, const Json& list) {
  auto at = static_cast<std::size_t>(level);
  areas_[at] = list;
  if (level == 0) {
    if (!list.empty()) {
      if (readyForProvinces())
        askBelow(0, list[0]);
      else
        provincesPending_ = true;
    }
    return reloadWheels();
  }
  if (list.empty()) {
    for (std::size_t lower = at + 1; lower < levels; ++lower) areas_[lower] = Json::array();
    return reloadWheels();
  }
  if (matching_[at]) {
    selected_[at] = storedRow(level, list);
    matching_[at] = false;
  } else {
    selected_[at] = 0;
    if (wheel_) wheel_->selectRow(0, level);
  }
  if (level + 1 < levels) askBelow(level, list[static_cast<std::size_t>(selected_[at])]);
  reloadWheels();
}

int AddressEditBoard::storedRow(int level, const Json& list) const {
  auto id = idComponent(ids_, level - 1);
  int row = 0;
  if (!id) return row;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (intAt(list[i], "area_id") == id) row = static_cast<int>(i);
  return row;
}

void AddressEditBoard::askBelow(int level, const Json& area) {
  const Json* id = member(area, "area_id");
  Json parent = id ? *id : Json();
  if (level == 0) areaModel_->getProvince(parent, this);
  if (level == 1) areaModel_->getCity(parent, this);
  if (level == 2) areaModel_->getDistrict(parent, this);
}

void AddressEditBoard::provincesNowReady() {
  if (!provincesPending_) return;
  provincesPending_ = false;
  if (!areas_[0].empty()) askBelow(0, areas_[0][0]);
}

void AddressEditBoard::reloadWheels() {
  if (!wheel_) return;
  wheel_->reloadAllComponents();
  for (int level = 0; level < levels; ++level)
    if (!areas(level).empty()) wheel_->selectRow(selectedRow(level), level);
}

void AddressEditBoard::choose(int row, int level) {
  auto at = static_cast<std::size_t>(level);
  if (areas_[at].empty() || row < 0 || row >= static_cast<int>(areas_[at].size())) return;
  selected_[at] = row;
  if (level + 1 < levels) askBelow(level, areas_[at][static_cast<std::size_t>(row)]);
}

void AddressEditBoard::openPanel() {
  app().shared<KeyboardMonitor>().endEditing();
  closePanel();
  wheel_ = View::make<WheelPicker>(app());
  wheel_->setSource({
      .components = [] { return levels; },
      .rows = [this](int level) { return static_cast<int>(areas(level).size()); },
      .title = [this](int row, int level) { return textAt(areas(level)[static_cast<std::size_t>(row)], "area_name"); },
      .rowView = {},
  });
  wheel_->setRowHeight(60);
  wheel_->setSelectHandler([this](WheelPicker&, int row, int level) { choose(row, level); });
  panel_ = WheelPanel::make(app(), wheel_, 35);
  panel_->setDoneHandler([this](WheelPanel&) { actionDone(); });
  reloadWheels();
  panel_->show();
}

void AddressEditBoard::closePanel() {
  if (panel_) panel_->close();
  panel_.reset();
  wheel_.reset();
}

void AddressEditBoard::actionDone() {
  for (int level = 0; level < levels; ++level)
    if (areas(level).empty()) {
      AlertDialog::make(app(), "提示", emptyLevelTexts[level], "确定", {})->show();
      return;
    }
  std::string names, ids;
  for (int level = 1; level < levels; ++level) {
    const Json& area = areas(level)[static_cast<std::size_t>(selectedRow(level))];
    names += (level > 1 ? "," : "") + textAt(area, "area_name");
    ids += (level > 1 ? "," : "") + textAt(area, "area_id");
  }
  names_ = names;
  ids_ = ids;
  app().log().debug("area names " + names_ + ", ids " + ids_);
  closePanel();
  query("#addArea").text(names_).style("color:#000000");
}

void AddressEditBoard::toggleDefault() {
  active_ = !active_;
  query("#isdefaultimage").hidden(!active_);
}

void AddressEditBoard::showStored(const Json& address) {
  query("#addName").text(textAt(address, "addr_name"));
  query("#addPhone").text(textAt(address, "addr_mobile"));
  query("#addCode").text(textAt(address, "postcode"));
  query("#addArea").text(textAt(address, "area_names")).style("color:#000000");
  query("#acticeTitle").text(textAt(address, "addr"));
  ids_ = textAt(address, "area_ids");
  names_ = textAt(address, "area_names");
  active_ = intAt(address, "is_default").value_or(0) > 0;
  query("#isdefaultimage").hidden(!active_);
}

void AddressEditBoard::commit() {
  const std::string name = trimWhitespace(query("#addName").text());
  const std::string phone = trimWhitespace(query("#addPhone").text());
  const std::string code = trimWhitespace(query("#addCode").text());
  const std::string street = query("#acticeTitle").text();
  const bool patterns = checksPatterns();
  const std::pair<bool, const char*> checks[] = {
      {name.empty(), "姓名不能为空！"},
      {phone.empty(), "电话号码不能为空！"},
      {patterns && !TextPattern::matchesWhole(phone, phonePattern), "请输入正确的电话号码！"},
      {code.empty(), "邮政编码不能为空！"},
      {patterns && !TextPattern::matchesWhole(code, postcodePattern), "请输入正确的邮政编码！"},
      {names_.empty(), "省、市、区不能为空！"},
      {street.empty(), "详细地址不能为空！"},
  };
  auto& tips = app().shared<ToastCenter>();
  for (const auto& [failed, text] : checks)
    if (failed) return tips.showMessage(*this, text);
  tips.showLoading(*this, "正在加载");
  sendForm({{"ids", ids_}, {"names", names_}, {"code", code}, {"address", street}, {"name", name},
            {"mobile", phone}, {"is_default", active_ ? 1 : 0}});
}

void AddressEditBoard::changeReply(const ApiReply&, const char* successText) { PopWithTip::pop(*this, successText); }

}  // namespace qzv
