/*
 * Shows a product's review summary as two partly coloured labels and its reviews in an inner list.
 * New data first fills evalsArray_ and then asks the list to reload; the callback installed in
 * load() reads that array when the list rebuilds its rows. With no reviews the list isn't
 * reloaded.
 */
#include "market/MarketEvalsCell.h"

#include "market/MarketEvalCell_iPhone.h"
#include "market/ProductRecord.h"
#include "platform/core/Utf16.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/Label.h"

namespace qzv {

namespace {

constexpr Color countColor = Color::rgb(153, 153, 153);
constexpr Color rateColor = Color::rgb(192, 92, 239);
// "交易点评（" : the grey part starts at its bracket.
constexpr std::size_t countStart = 4;
// The brackets and "人评论" around the count.
constexpr std::size_t countFrame = 5;

// The text goes in before the span, whose start and length count UTF-16 units of that text, not
// bytes. A null label is skipped.
void setSpannedText(Label* label, std::string text, TextSpan span) {
  if (!label) return;
  label->setText(std::move(text));
  label->addSpan(span);
}

}  // namespace

MarketEvalsCell::MarketEvalsCell(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("evalsButton", [this](ViewSignal&) { raise("evals"); });
}

void MarketEvalsCell::load() {
  ListView* list = evalsList();
  if (!list) return;
  list->setAnimationSeconds(0.25);
  list->setScrollEnabled(false);
  list->whileReloading([this](ListView& reviews) {
    reviews.setRows(MarketEvalCell_iPhone::declaredClass, evalsArray_, Size{reviews.bounds().width, reviewHeight});
  });
}

void MarketEvalsCell::dataDidChange() {
  const std::string count = textAt(data(), "product_eval");
  // For a count of "12" the grey span starts at 4 and is 2 + 5 = 7 units long, which covers
  // "（12人评论）".
  setSpannedText(query("#lefttitle").as<Label>(), "交易点评（" + count + "人评论）",
                 {countStart, utf16Length(count) + countFrame, countColor, std::nullopt, false});
  const std::string rate = product::goodRateText(data(), 2);
  setSpannedText(query("#righttitle").as<Label>(), rate + "好评率",
                 {0, utf16Length(rate), rateColor, std::nullopt, false});
  const Json* reviews = member(data(), "product_evals");
  // Anything but an array becomes an empty one, so the row callback can rely on having an array.
  evalsArray_ = reviews && reviews->is_array() ? *reviews : Json::array();
  if (!evalsArray_.empty())
    if (ListView* list = evalsList()) list->reloadData();
}

}  // namespace qzv
