// The section index at the right edge of a table: its titles top to
// bottom in the index colour over the index background; a touch or a drag
// over a title makes the table jump to that title's section.
//
// Owned by its table. Main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <functional>
#include <string>
#include <vector>

namespace qzv {

class TableIndexBar : public View {
 public:
  static constexpr Points width = 20;

  explicit TableIndexBar(std::function<void(int index)> jump);

  void setTitles(std::vector<std::string> titles);
  const std::vector<std::string>& titles() const { return titles_; }
  void setTitleColor(Color color);
  // The title index under `y` in the bar's coordinates.
  int indexAt(Points y) const;

  void layoutSubviews() override;
  void touchBegan(const Touch& touch) override;

 private:
  void jumpTo(Points y);

  std::vector<std::string> titles_;
  Color color_ = Color::black();
  std::function<void(int)> jump_;
  int last_ = -1;
};

}  // namespace qzv
