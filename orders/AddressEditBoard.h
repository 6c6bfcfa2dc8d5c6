// The address form that the new-address and edit boards share: consignee
// ("#addName"), phone ("#addPhone"), postal code ("#addCode"), the area line
// ("#addArea", opened by "addr"), the street ("#acticeTitle"), the default
// switch ("defaultButton", mark "#isdefaultimage") and "commit"; the
// four-wheel area panel (a LevelWheel) fed level by level from the board's
// own AreaModel (countries, then the provinces of the first country, the
// cities and districts of the chosen rows), where an answer for a parent no
// longer chosen is dropped and a level whose request failed or was refused
// is emptied; the commit checks and the replies of the board's own
// AddrModel (success: the board's text, then back).
//
// A subclass states its title, the checks it adds, how it sends the form
// and what its success says. Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/api/ApiResponder.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/wheel/LevelWheel.h"

#include <array>
#include <optional>
#include <string>

namespace qzv {

class AddrModel;
class AreaModel;
class WheelPanel;

class AddressEditBoard : public Board {
 public:
  // The wheels: country, province, city, district.
  static constexpr int levels = 4;

  // The entries of wheel `level` and its chosen row (-1 while it has none).
  const Json& areas(int level) const { return wheel_.entries(level); }
  int selectedRow(int level) const { return wheel_.selectedRow(level); }
  // The chosen area ids and names, joined by ",".
  const std::string& ids() const { return ids_; }
  const std::string& names() const { return names_; }
  bool isDefaultOn() const { return active_; }
  // The open area panel, or null.
  WheelPanel* areaPanel() const { return wheel_.panel(); }

  // The panel's "确定": takes the chosen province, city and district, or
  // alerts for the first empty wheel and stays open; does nothing while a
  // wheel still waits for its list.
  void actionDone();

 protected:
  AddressEditBoard(Application& app, std::string boardClass);
  void load() override;
  void createViews() override;
  void willAppear() override;

  // --- what the twins state
  virtual std::string title() const = 0;
  // The phone and postal-code patterns of the new-address form.
  virtual bool checksPatterns() const = 0;
  // Sends the checked form.
  virtual void sendForm(Json form) = 0;
  // Whether the provinces may be asked for now (the edit board waits for
  // its stored address, so the stored rows are matched).
  virtual bool readyForProvinces() const { return true; }

  // Shows a stored address in the form; its area ids choose the matching
  // rows of the wheels below the country as their first lists arrive.
  void showStored(const Json& address);
  // Asks for the provinces if that was put off for readyForProvinces().
  void provincesNowReady();
  // Replies of an address change: `successText`, then back.
  void changeReply(const ApiReply& reply, const char* successText);

  AddrModel& addrModel() const { return *addrModel_; }

 private:
  void ask(int level, const Json& parentId);
  void levelReplied(int level, const ApiReply& reply);
  void levelUnanswered(int level);
  void openPanel();
  void toggleDefault();
  void commit();

  AreaModel* areaModel_ = nullptr;
  AddrModel* addrModel_ = nullptr;
  LevelWheel wheel_;
  // The latest request of each level.
  std::array<ApiMessagePtr, levels> asked_{};
  // The country whose provinces wait for readyForProvinces().
  std::optional<Json> provincesPending_;
  std::string ids_, names_;
  bool active_ = false;
};

}  // namespace qzv
