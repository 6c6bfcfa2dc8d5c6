// The calling-code picker ("国家区号"): one PrefixCell_iPhone filling its list
// shows the calling codes of the shared PrefixModel, asked for again at
// every appearance. A chosen row goes to the settings "regPid" (its id) and
// "countryTitle" (its title), which the opening board reads when it comes
// back on screen; then the picker pops. Back writes nothing.
//
// Made anew for each opening; owned by the opener's stack. Main-loop thread
// only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>
#include <string_view>

namespace qzv {

class ListView;
class PrefixModel;

class PrefixBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PrefixBoard_iPhone";
  // What the opening boards show, with the id 1, before any choice.
  static constexpr std::string_view defaultCountryTitle = "中国(86)";

  explicit PrefixBoard_iPhone(Application& app);

  // The list of the template ("#prefixList"), or null outside the views' life.
  ListView* prefixList() const { return prefixList_.get(); }

 protected:
  void willAppear() override;
  void deleteViews() override;
  void load() override;
  void createViews() override;

 private:
  void choose(ViewSignal& signal);

  PrefixModel* prefixModel_ = nullptr;
  std::shared_ptr<ListView> prefixList_;
};

}  // namespace qzv
