// The product editor's fields row: the title "#name", the description
// "#detail" (a text view), the stock "#number", the price "#price", tagged
// titleTag to priceTag so the editor finds them by tag, and the category
// line ("catagory" raises "CATAGORY") showing "#nick".
//
// Data {"cata_name": the category shown; "fields": the ProductRecord being
// edited}. With "fields" each input shows the text last left in it
// (settings "marketTitle", "marketDetail", "marketNumber", "marketPrice")
// or else the product's; without, the inputs keep what was typed.
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <array>
#include <string_view>

namespace qzv {

class WearsAddBottomCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "WearsAddBottomCell_iPhone";
  static constexpr int titleTag = 100;
  static constexpr int detailTag = 101;
  static constexpr int numberTag = 102;
  static constexpr int priceTag = 103;
  static constexpr std::string_view CATAGORY = "CATAGORY";

  struct Field {
    int tag;
    const char* element;    // "#name"
    const char* setting;    // the text last left in it
    const char* productKey; // the product's text
  };
  static constexpr std::array<Field, 4> fields = {{{titleTag, "#name", "marketTitle", "product_name"},
                                                   {detailTag, "#detail", "marketDetail", "product_detail"},
                                                   {numberTag, "#number", "marketNumber", "product_number"},
                                                   {priceTag, "#price", "marketPrice", "product_price"}}};
  // The field of `tag`, or null.
  static const Field* fieldOf(int tag);

  explicit WearsAddBottomCell_iPhone(Application& app);

 protected:
  void load() override;
  void dataDidChange() override;
};

}  // namespace qzv
