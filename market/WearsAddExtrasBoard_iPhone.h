// Takes one add-on price option ("添加加价选项"): "#extrasname" and
// "#extrasprice", trimmed. "commit" checks them (see WearsEditorCheck: an
// empty name, an empty price, a price that is not 1 to 10 digits with at
// most two decimals, each with its tip), writes the settings "name" and
// "price" and pops; the options board appends them when it shows again.
// The back button removes both settings and pops, so nothing is added.
//
// Pushed by WearsExtrasBoard_iPhone, no setters. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class WearsAddExtrasBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "WearsAddExtrasBoard_iPhone";
  explicit WearsAddExtrasBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void leftTouched() override;

 private:
  void commit(ViewSignal& signal);
};

}  // namespace qzv
