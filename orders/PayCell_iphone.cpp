/*
 * Fills a trade notice row from the notice and the product nested in its order. Each missing level
 * gives an empty picture or name instead of ending the binding, so the notice's own text and date
 * still appear.
 */
#include "orders/PayCell_iphone.h"

#include "common/DateFormatter.h"

namespace qzv {

PayCell_iphone::PayCell_iphone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

std::string PayCell_iphone::shortDate(const std::string& sent) {
  // Parsed and formatted again rather than cut out of the text, so a malformed date gives "" and
  // not a stray fragment. The 5th of March reads "03-05".
  auto moment = DateFormatter::defaultDateFormatter().parse(sent);
  return moment ? DateFormatter::dateFormatterWithFormat("MM-dd").format(*moment) : std::string();
}

void PayCell_iphone::dataDidChange() {
  if (!data().is_object()) return;
  const Json* order = member(data(), "order");
  const Json* product = order ? member(*order, "product") : nullptr;
  const Json* photos = product ? member(*product, "product_imgs") : nullptr;
  const bool photo = photos && photos->is_array() && !photos->empty();
  query("#userImg").imageUrl(photo ? textAt((*photos)[0], "thum_img") : std::string());
  query("#nick").text(product ? textAt(*product, "product_name") : std::string());
  query("#userSign").text(textAt(data(), "msg_content"));
  query("#date").text(shortDate(textAt(data(), "msg_date")));
}

}  // namespace qzv
