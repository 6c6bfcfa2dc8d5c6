// The search views of the product lists' navigation bars. The search bar
// holds the text field "#search-input", showing its data as text; set as a
// board's title view, the field's signals ("RETURN" among them) reach that
// board. The background is a black view at 80 % opacity over the whole
// board, hidden when made; it has no data and raises nothing.
//
// Owned by the board that made them. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class B1_ProductListSearchBarCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "B1_ProductListSearchBarCell_iPhone";
  explicit B1_ProductListSearchBarCell_iPhone(Application& app) : TemplateCell(app) {
    declareClass(declaredClass);
  }

 protected:
  void dataDidChange() override { query("#search-input").text(asText(data())); }
};

class B1_ProductListSearchBackgroundCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "B1_ProductListSearchBackgroundCell_iPhone";
  explicit B1_ProductListSearchBackgroundCell_iPhone(Application& app) : TemplateCell(app) {
    declareClass(declaredClass);
  }

 protected:
  void load() override { setHidden(true); }
};

}  // namespace qzv
