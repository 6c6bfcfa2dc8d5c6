// The product page's reviews row: data {"product_eval", "product_good",
// "product_evals"}. "#lefttitle" reads "交易点评（12人评论）" with the bracketed
// part grey, "#righttitle" "98.50%好评率" with the rate purple; the inner
// list ("#evalsList", not scrolling) shows one MarketEvalCell_iPhone 70
// points high per review, reloaded when there is at least one. The
// template's "evalsButton" becomes "evals".
//
// Owned by the product page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

class MarketEvalsCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketEvalsCell";
  static constexpr Points reviewHeight = 70;

  explicit MarketEvalsCell(Application& app);

  const Json& evalsArray() const { return evalsArray_; }
  ListView* evalsList() { return query("#evalsList").as<ListView>(); }

 protected:
  void load() override;
  void dataDidChange() override;

 private:
  Json evalsArray_ = Json::array();
};

}  // namespace qzv
