/*
 * Copies one product record into the texts and picture of its row and passes the row's own touch
 * signals on under the names the board listens for. The title that load() reads from the template
 * has to be known before dataDidChange() runs, because that method falls back on it.
 */
#include "market/WearsBottomCell_iPhone.h"

#include "market/CellPictures.h"
#include "market/ProductRecord.h"

namespace qzv {

WearsBottomCell_iPhone::WearsBottomCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("edit", [this](ViewSignal&) { raise(std::string(EDIT)); });
  handle("push", [this](ViewSignal&) { raise(std::string(PUSH)); });
  handle("marketDetail", [this](ViewSignal&) { raise(std::string(MARKETDETAIL)); });
}

void WearsBottomCell_iPhone::load() { templateTitle_ = query("#push").text(); }

void WearsBottomCell_iPhone::dataDidChange() {
  const Json& p = data();
  showPicture(query("#wearimage"), product::firstPicture(p, "thum_img"));
  query("#names").text(textAt(p, "product_name"));
  query("#numbers").text("库存：" + textAt(p, "product_number"));
  query("#sales").text("销量：" + textAt(p, "product_sales"));
  query("#evals").text("评价：" + textAt(p, "product_eval"));
  query("#dates").text("发布日期：" + textAt(p, "product_release"));
  query("#price").text("金额：￥" + textAt(p, "product_price"));
  const Json* onsale = member(p, "product_onsale");
  // Without the field, state is empty and equals neither 1 nor 0, so the template's title replaces
  // whatever an earlier product left on the button.
  const auto state = onsale ? asInt(*onsale) : std::nullopt;
  if (state == 1) query("#push").text("下架");
  else if (state == 0) query("#push").text("上架");
  else query("#push").text(templateTitle_);
}

}  // namespace qzv
