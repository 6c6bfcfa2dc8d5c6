// The home area picker of the profile editor: a four-column wheel (country,
// province, city, district) fed level by level through the editor's own
// AreaModel, opening on the stored member's area ("user_areas": province,
// city and district ids). Each level's request names its parent, and an
// answer for a parent no longer chosen is dropped. "确定" keeps the chosen
// place as the pending edits "resetHomeName" (the four names, blank
// separated) and "resetHomeId" (the three ids below the country, comma
// separated) and closes the wheel; it alerts for the first empty level and
// does nothing while a level is still loading, so names and ids always
// belong to one place.
//
// Owned by the editor board, whose replies of the four area operations it
// is handed. Main-loop thread only.
#pragma once

#include "platform/api/ApiResponder.h"
#include "platform/core/Json.h"
#include "platform/ui/board/ReplyRules.h"
#include "platform/ui/wheel/LevelWheel.h"

#include <array>
#include <functional>
#include <string_view>

namespace qzv {

class AreaModel;
class ApiReply;
class Board;

class HomeAreaPicker {
 public:
  static constexpr int levels = 4;
  static constexpr std::array<std::string_view, levels> emptyLevelTexts = {"国家不能为空！", "省不能为空！", "市不能为空！",
                                                                           "区/县不能为空！"};

  // `chosen` runs after a place was kept (the editor reloads its list).
  HomeAreaPicker(Board& board, AreaModel& model, std::function<void()> chosen);

  // The operation of each level, countries first, and the rules its replies
  // are handed in with (`unanswered` calls unanswered()).
  static const OperationName& operation(int level);
  static ReplyRules rules(std::function<void()> unanswered);

  // Reads the stored area and asks for the countries.
  void start();
  // A reply of `level`'s operation (accepted or refused).
  void replied(int level, const ApiReply& reply);
  // A request that settled without a reply (failed or cancelled).
  void unanswered();

  // Shows the wheel (HOME); closes it without keeping anything.
  void show();
  void close() { wheel_.close(false); }
  // The toolbar's "确定".
  void actionDone();

  const LevelWheel& levelWheel() const { return wheel_; }

 private:
  void ask(int level, const Json& parentId);

  Board& board_;
  AreaModel& model_;
  std::function<void()> chosen_;
  LevelWheel wheel_;
  std::array<ApiMessagePtr, levels> asked_{};
};

}  // namespace qzv
