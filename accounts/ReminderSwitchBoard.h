// The base of the two switch tables of the notification settings: four
// switches "#one" to "#four" of the board's template, tagged when the views
// are made and let go with them, and a MessageManageModel of the board's
// own. A flipped switch shows the loading tip, takes the flip tint and goes
// to the server at once as the ReminderChange the derived board makes of
// it; the edit's reply takes the tip down or shows why it was refused.
//
// A base class: the derived board declares its own class after this one's.
// Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace qzv {

class MessageManageModel;
class Switch;

class ReminderSwitchBoard : public Board {
 public:
  static constexpr std::string_view declaredClass = "ReminderSwitchBoard";
  static constexpr std::size_t switchCount = 4;

 protected:
  // The title on the bar and the tags of "#one" to "#four".
  ReminderSwitchBoard(Application& app, std::string title, std::array<int, switchCount> tags);

  void createViews() override;
  void deleteViews() override;

  // What the derived board does when switch `index` was flipped to `on`
  // (besides the tip and the tint), and the ReminderChange it sends.
  virtual Json flipped(std::size_t index, bool on) = 0;

  // Shows switch `index` on, in the tint of a read configuration.
  void showOn(std::size_t index);
  MessageManageModel& messageManageModel() { return *messageManageModel_; }

 private:
  void stateChanged(ViewSignal& signal);

  std::string title_;
  std::array<int, switchCount> tags_;
  MessageManageModel* messageManageModel_ = nullptr;
  std::array<std::shared_ptr<Switch>, switchCount> switches_;
};

}  // namespace qzv
