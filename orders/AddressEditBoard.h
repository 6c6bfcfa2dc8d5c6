// The address form that the new-address and edit boards share: consignee
// ("#addName"), phone ("#addPhone"), postal code ("#addCode"), the area line
// ("#addArea", opened by "addr"), the street ("#acticeTitle"), the default
// switch ("defaultButton", mark "#isdefaultimage") and "commit"; the
// four-wheel area panel fed level by level from the board's own AreaModel
// (countries, then the provinces of the first country, the cities and
// districts of the chosen rows); the commit checks and the replies of the
// board's own AddrModel (success: the board's text, then back).
//
// A subclass states its title, the checks it adds, how it sends the form
// and what its success says. Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <array>
#include <memory>
#include <string>

namespace qzv {

class AddrModel;
class AreaModel;
class WheelPanel;
class WheelPicker;

class AddressEditBoard : public Board {
 public:
  // The wheels: country, province, city, district.
  static constexpr int levels = 4;

  // The entries of wheel `level` and its remembered row.
  const Json& areas(int level) const { return areas_[static_cast<std::size_t>(level)]; }
  int selectedRow(int level) const { return selected_[static_cast<std::size_t>(level)]; }
  // The chosen area ids and names, joined by ",".
  const std::string& ids() const { return ids_; }
  const std::string& names() const { return names_; }
  bool isDefaultOn() const { return active_; }
  // The open area panel, or null.
  WheelPanel* areaPanel() const { return panel_.get(); }

  // The panel's "确定": takes the chosen province, city and district, or
  // alerts for the first empty wheel and stays open.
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

  // Takes the stored ids for the wheels below the country: the rows whose
  // ids match are chosen as each list arrives.
  void matchStoredAreas() { matching_ = {false, true, true, true}; }
  // Shows a stored address in the form.
  void showStored(const Json& address);
  // Asks for the provinces if that was put off for readyForProvinces().
  void provincesNowReady();
  // Replies of an address change: `successText`, then back.
  void changeReply(const ApiReply& reply, const char* successText);

  AddrModel& addrModel() const { return *addrModel_; }

 private:
  void levelArrived(int level, const Json& list);
  void askBelow(int level, const Json& area);
  int storedRow(int level, const Json& list) const;
  void reloadWheels();
  void choose(int row, int level);
  void openPanel();
  void closePanel();
  void toggleDefault();
  void commit();

  AreaModel* areaModel_ = nullptr;
  AddrModel* addrModel_ = nullptr;
  std::array<Json, levels> areas_;
  std::array<int, levels> selected_{};
  std::array<bool, levels> matching_{};
  bool provincesPending_ = false;
  std::string ids_, names_;
  bool active_ = false;
  std::shared_ptr<WheelPanel> panel_;
  std::shared_ptr<WheelPicker> wheel_;
};

}  // namespace qzv
