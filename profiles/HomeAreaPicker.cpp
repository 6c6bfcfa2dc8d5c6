/*
 * Drives a four-level area wheel from server replies and stores the finished choice as pending
 * edits. The wheel calls ask() when it needs a level's list; the request is kept in asked_, and
 * its outcome comes back through replied() or unanswered(), which pass it to the wheel with the
 * parent it was asked for. actionDone() writes the settings only when all levels are loaded and
 * filled.
 */
#include "profiles/HomeAreaPicker.h"

#include "accounts/AreaModel.h"
#include "accounts/CurrentUserStore.h"
#include "accounts/ProfileEditDraft.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/tips/ToastCenter.h"

#include <sstream>
#include <vector>

namespace qzv {

namespace {

constexpr const char* parentInput = "parentId";

// The ids of a comma-joined text, one per level below the country.
std::vector<std::optional<long long>> storedIds(const std::string& ids) {
  // The country has no stored id, so its slot stays empty and the pieces follow: "3,25,210" fills
  // levels 1 to 3. An empty text leaves just the country slot.
  std::vector<std::optional<long long>> levels{std::nullopt};
  if (ids.empty()) return levels;
  std::stringstream parts(ids);
  std::string part;
  while (std::getline(parts, part, ',')) levels.push_back(asInt(Json(part)));
  return levels;
}

}  // namespace

HomeAreaPicker::HomeAreaPicker(Board& board, AreaModel& model, std::function<void()> chosen)
    : board_(board),
      model_(model),
      chosen_(std::move(chosen)),
      wheel_(board.app(), {.levels = levels, .idKey = "area_id", .nameKey = "area_name"},
             [this](int level, const Json& parentId) { ask(level, parentId); }) {}

const OperationName& HomeAreaPicker::operation(int level) {
  // The order must match the level numbers that ask() tests, since the level is the index; it has
  // to be 0 to 3.
  static const OperationName operations[levels] = {UserController::getCountry, UserController::getProvince,
                                                   UserController::getCity, UserController::getDistrict};
  return operations[level];
}

ReplyRules HomeAreaPicker::rules(std::function<void()> unanswered) {
  // Refusals are requested here because replied() has its own branch for them.
  return {.handlesRefusals = true, .whenNotAccepted = std::move(unanswered)};
}

void HomeAreaPicker::start() {
  const Json record = board_.app().shared<CurrentUserStore>().read().value_or(Json::object());
  // The stored ids go in before start(), so the wheel already knows them when the first list
  // arrives.
  wheel_.matchStored(storedIds(textAt(record, "user_areas")));
  wheel_.start();
}

void HomeAreaPicker::ask(int level, const Json& parentId) {
  // A newer request for the same level replaces the older one, so unanswered() looks at the latest
  // request of each level.
  auto& slot = asked_[static_cast<std::size_t>(level)];
  if (level == 0) slot = model_.reload(&board_);
  if (level == 1) slot = model_.getProvince(parentId, &board_);
  if (level == 2) slot = model_.getCity(parentId, &board_);
  if (level == 3) slot = model_.getDistrict(parentId, &board_);
}

void HomeAreaPicker::replied(int level, const ApiReply& reply) {
  const Json* parent = reply.message().input(parentInput);
  // A request sent without a parent input is reported to the wheel with a null parent.
  const Json parentId = parent ? *parent : Json();
  if (reply.accepted()) {
    wheel_.arrived(level, parentId, reply.list("areaArray"));
    return;
  }
  // A refused country list says why; the lower levels are silent.
  if (level == 0 && !reply.msgdetail().empty())
    board_.app().shared<ToastCenter>().showMessage(board_, reply.msgdetail());
  wheel_.failed(level, parentId);
}

void HomeAreaPicker::unanswered() {
  for (int level = 0; level < levels; ++level) {
    const ApiMessagePtr& message = asked_[static_cast<std::size_t>(level)];
    // The callback does not say which request ended, so the kept messages are searched; levels not
    // yet asked for or still in flight are skipped.
    if (!message || !message->settled()) continue;
    const Json* parent = message->input(parentInput);
    wheel_.failed(level, parent ? *parent : Json());
  }
}

void HomeAreaPicker::show() {
  wheel_.show([this] { actionDone(); });
}

void HomeAreaPicker::actionDone() {
  if (wheel_.isLoading()) return;
  // The level found is also the index of its text: 1 alerts that the province is empty.
  if (const int empty = wheel_.firstEmptyLevel(); empty >= 0) {
    AlertDialog::make(board_.app(), "提示", std::string(emptyLevelTexts[static_cast<std::size_t>(empty)]), "确定", {})
        ->show();
    return;
  }
  std::string names, ids;
  for (int level = 0; level < levels; ++level) {
    // Dereferenced without a test because the check above has returned for an empty level.
    const Json& area = *wheel_.chosen(level);
    names += (level > 0 ? " " : "") + textAt(area, "area_name");
    // The country adds its name but no id, so four areas give "A B C D" and "1,2,3", the form
    // storedIds() splits.
    if (level > 0) ids += (level > 1 ? "," : "") + textAt(area, "area_id");
  }
  auto& settings = board_.app().shared<SettingsStore>();
  settings.set(ProfileEditDraft::homeNameKey, Json(names));
  settings.set(ProfileEditDraft::homeIdsKey, Json(ids));
  wheel_.close(true);
  // Runs last, so the callback finds both settings written.
  if (chosen_) chosen_();
}

}  // namespace qzv
