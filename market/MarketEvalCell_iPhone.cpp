/*
 * Fills one review row from its record, turning the numeric score into five star pictures, and
 * passes the template's tap on as a signal.
 */
#include "market/MarketEvalCell_iPhone.h"

#include "market/ProductRecord.h"
#include "platform/ui/signal/ViewSignal.h"

#include <string>

namespace qzv {

MarketEvalCell_iPhone::MarketEvalCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("detail", [this](ViewSignal&) { raise("DETAIL"); });
}

void MarketEvalCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  query("#nick").text(textAt(data(), "user_nick"));
  query("#dates").text(textAt(data(), "eval_date"));
  query("#evalCon").text(textAt(data(), "eval_con"));
  const long long score = product::intOf(data(), "eval_score");
  const long long lit = score >= 1 && score <= stars ? score : 0;
  // Every star is set on each change, lit or not, so going from a score of 5 to one of 3 also puts
  // out "#img4" and "#img5".
  for (int star = 1; star <= stars; ++star)
    query("#img" + std::to_string(star)).image(star <= lit ? "xing.png" : "unxing.png");
}

}  // namespace qzv
