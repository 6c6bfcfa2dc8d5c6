// The product editor's last row: the on-sale choice, "up" (on sale) or
// "down" (warehouse), one selected at a time ("up" at first; a tap selects
// one and raises "UP" or "DOWN"), and "commit", raising "COMMIT". Data
// {"onsale": 1 or 0} selects the matching button and raises its signal.
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string_view>

namespace qzv {

class WearsAddCommitCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "WearsAddCommitCell_iPhone";
  static constexpr std::string_view UP = "UP";
  static constexpr std::string_view DOWN = "DOWN";
  static constexpr std::string_view COMMIT = "COMMIT";

  explicit WearsAddCommitCell_iPhone(Application& app);

  // Whether "up" is the selected one.
  bool isUpSelected() const { return up_; }

 protected:
  void load() override { select(true); }
  void dataDidChange() override;

 private:
  void select(bool up);

  bool up_ = true;
};

}  // namespace qzv
