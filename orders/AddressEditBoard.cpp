/*
 * Runs the shared address form, from choosing an area to handing over a checked form. The wheel
 * requests lists through ask(), and the answers return through levelReplied() or
 * levelUnanswered(), tagged with the parent they were asked for. Confirming the panel turns the
 * chosen rows into ids_ and names_, which commit() checks and sends along with the text fields. A
 * stored address enters through showStored(), which sets the same fields.
 */
#include "orders/AddressEditBoard.h"

#include "accounts/AreaModel.h"
#include "accounts/UserController.h"
#include "common/PageLook.h"
#include "common/PopWithTip.h"
#include "orders/AddrModel.h"
#include "orders/KeyboardLift.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/core/TextPattern.h"
#include "platform/core/Utf16.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextView.h"

#include <sstream>
#include <vector>

namespace qzv {

namespace {

// Three leading digits from a fixed set, then eight more: 138 and 147 are accepted as a start, 145
// and 154 are not.
constexpr std::string_view phonePattern = R"(^((13[0-9])|(147)|(15[^4,\D])|(18[0,5-9]))\d{8}$)";
// Six digits, the first not zero: 310012 passes, 010012 does not.
constexpr std::string_view postcodePattern = R"(^[1-9]\d{5}(?!\d)$)";
// Indexed by wheel level, so the order must stay country, province, city, district.
constexpr const char* emptyLevelTexts[] = {"国家不能为空！", "省不能为空！", "市不能为空！", "区/县不能为空！"};

constexpr const char* parentInput = "parentId";

// The ids to match on each wheel: none for the country, then the ones of a
// "," joined text.
std::vector<std::optional<long long>> storedIds(const std::string& ids) {
  // Positions equal wheel levels, hence the empty entry for the country: "11,22,33" becomes {none,
  // 11, 22, 33}.
  std::vector<std::optional<long long>> levels{std::nullopt};
  std::stringstream parts(ids);
  std::string part;
  while (std::getline(parts, part, ',')) levels.push_back(asInt(Json(part)));
  return levels;
}

// Gives the parent a request was made for, or null when the message carries none.
Json parentOf(const ApiMessage& message) {
  const Json* parent = message.input(parentInput);
  return parent ? *parent : Json();
}

}  // namespace

AddressEditBoard::AddressEditBoard(Application& app, std::string boardClass)
    : Board(app),
      wheel_(app, {.levels = levels, .idKey = "area_id", .nameKey = "area_name", .toolbarHeight = 35, .modal = true},
             [this](int level, const Json& parentId) { ask(level, parentId); }) {
  declareClass(boardClass);
  setTabbar(Tabbar::hidden);
  handle(boardClass, "addr", [this](ViewSignal&) { openPanel(); });
  handle(boardClass, "defaultButton", [this](ViewSignal&) { toggleDefault(); });
  handle(boardClass, "commit", [this](ViewSignal&) { commit(); });
  // The street view stays above the keyboard.
  auto isStreet = [this](const ViewSignal& signal) {
    // The source is tested for null first because lifting the view dereferences it.
    return signal.source() && signal.source() == query("#acticeTitle").view();
  };
  handle("WILL_ACTIVE", [this, isStreet](ViewSignal& signal) {
    if (isStreet(signal)) KeyboardLift::lift(*this, *signal.source(), 52, 216);
  });
  for (const char* leaving : {"RETURN", "WILL_DEACTIVE"})
    handle(leaving, [this, isStreet](ViewSignal& signal) {
      if (isStreet(signal)) KeyboardLift::lower(*this, false);
    });
  // The position in this array is the level captured by the reply handlers below, so it must match
  // the order of the wheels.
  const OperationName levelNames[] = {UserController::getCountry, UserController::getProvince,
                                      UserController::getCity, UserController::getDistrict};
  for (int level = 0; level < levels; ++level)
    onReply(levelNames[level], [this, level](const ApiReply& reply) { levelReplied(level, reply); },
            {.handlesRefusals = true, .whenNotAccepted = [this, level] { levelUnanswered(level); }});
}

void AddressEditBoard::load() {
  areaModel_ = &bindOwn<AreaModel>();
  addrModel_ = &bindOwn<AddrModel>();
  // The wheel fetches through ask(), which dereferences areaModel_, so the models are bound before
  // it starts.
  wheel_.start();
}

void AddressEditBoard::createViews() {
  PageLook::apply(*this, title());
  query("#isdefaultimage").hidden(!active_);
}

void AddressEditBoard::willAppear() {
  wheel_.close(true);
  if (auto* street = query("#acticeTitle").as<TextView>()) street->setEditable(true);
}

// Keeps the request in the level's slot, replacing an earlier one, so that levelUnanswered() can
// later find the parent it was for.
void AddressEditBoard::ask(int level, const Json& parentId) {
  auto& slot = asked_[static_cast<std::size_t>(level)];
  if (level == 0) slot = areaModel_->reload(this);
  // Parks the country until the subclass calls provincesNowReady(). The slot is cleared so that an
  // older province request is not taken for the current one.
  if (level == 1 && !readyForProvinces()) {
    provincesPending_ = parentId;
    slot.reset();
    return;
  }
  if (level == 1) slot = areaModel_->getProvince(parentId, this);
  if (level == 2) slot = areaModel_->getCity(parentId, this);
  if (level == 3) slot = areaModel_->getDistrict(parentId, this);
}

void AddressEditBoard::provincesNowReady() {
  if (!provincesPending_) return;
  // The parent is moved out and the pending mark cleared before asking, because ask() parks it
  // again if the board is still not ready.
  const Json parentId = std::move(*provincesPending_);
  provincesPending_.reset();
  ask(1, parentId);
}

// Refusals arrive here too. The parent is read from the message rather than from the present
// choice, which lets the wheel recognise an answer that has been overtaken.
void AddressEditBoard::levelReplied(int level, const ApiReply& reply) {
  if (reply.accepted())
    wheel_.arrived(level, parentOf(reply.message()), reply.list("areaArray"));
  else
    wheel_.failed(level, parentOf(reply.message()));
}

void AddressEditBoard::levelUnanswered(int level) {
  const ApiMessagePtr& message = asked_[static_cast<std::size_t>(level)];
  // A request still under way in the slot must not empty the wheel, so only a settled one counts
  // as failed.
  if (message && message->settled()) wheel_.failed(level, parentOf(*message));
}

void AddressEditBoard::openPanel() {
  app().shared<KeyboardMonitor>().endEditing();
  wheel_.show([this] { actionDone(); });
}

void AddressEditBoard::actionDone() {
  // Checked before the search for empty wheels, since a wheel may be empty only because its list
  // has not arrived.
  if (wheel_.isLoading()) return;
  if (const int empty = wheel_.firstEmptyLevel(); empty >= 0) {
    AlertDialog::make(app(), "提示", emptyLevelTexts[empty], "确定", {})->show();
    return;
  }
  std::string names, ids;
  // Starts at 1 because the country is not part of the stored area. Every wheel has a choice by
  // now, so chosen() can be dereferenced. The results look like "浙江,杭州,西湖区".
  for (int level = 1; level < levels; ++level) {
    const Json& area = *wheel_.chosen(level);
    names += (level > 1 ? "," : "") + textAt(area, "area_name");
    ids += (level > 1 ? "," : "") + textAt(area, "area_id");
  }
  names_ = names;
  ids_ = ids;
  app().log().debug("area names " + names_ + ", ids " + ids_);
  wheel_.close(true);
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
  // Filled from the record so that a commit without opening the panel sends the stored area again.
  ids_ = textAt(address, "area_ids");
  names_ = textAt(address, "area_names");
  // Has to happen before the provinces arrive, as the stored ids are matched against the wheels'
  // first lists.
  wheel_.matchStored(storedIds(ids_));
  active_ = intAt(address, "is_default").value_or(0) > 0;
  query("#isdefaultimage").hidden(!active_);
}

void AddressEditBoard::commit() {
  const std::string name = trimWhitespace(query("#addName").text());
  const std::string phone = trimWhitespace(query("#addPhone").text());
  const std::string code = trimWhitespace(query("#addCode").text());
  const std::string street = query("#acticeTitle").text();
  const bool patterns = checksPatterns();
  // The first failed check decides the message, so each emptiness check stands before the pattern
  // check of the same field. An empty phone number is reported as empty, not as malformed.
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

// Takes the call itself as success and reads nothing from the reply.
void AddressEditBoard::changeReply(const ApiReply&, const char* successText) { PopWithTip::pop(*this, successText); }

}  // namespace qzv
