// One product of the member's own products: data a ProductRecord, showing
// its first thumbnail in "#wearimage" (the placeholder without one), the
// name, stock, sales, review count, release date and price ("金额：￥" and
// the price as sent), and the list button "#push" titled "下架" for a
// product on sale ("product_onsale" 1), "上架" for one in the warehouse (0)
// and left as the template has it otherwise. Its elements raise "EDIT",
// "PUSH" and "MARKETDETAIL" as the row's signals; the board reads the row's
// data.
//
// Owned by the board's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string>
#include <string_view>

namespace qzv {

class WearsBottomCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "WearsBottomCell_iPhone";
  static constexpr std::string_view EDIT = "EDIT";
  static constexpr std::string_view PUSH = "PUSH";
  static constexpr std::string_view MARKETDETAIL = "MARKETDETAIL";

  explicit WearsBottomCell_iPhone(Application& app);

 protected:
  void load() override;
  void dataDidChange() override;

 private:
  std::string templateTitle_;
};

}  // namespace qzv
