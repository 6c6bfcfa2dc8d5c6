/*
 * Fills one income or expense row from a record in any of three shapes. A table gives the keys for
 * each shape, and dataDidChange() tries every entry, so a further kind of record needs a new table
 * row and no new code. The picture and title come from the nested part, the amount and date from
 * the record around it.
 */
#include "payment/PocketInOutDetailCell_iPhone.h"

#include "platform/core/Money.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

namespace {

struct Form {
  const char* part;      // the record's member that marks the form
  const char* images;    // the list of pictures in it, or null for one picture
  const char* image;     // the picture's key
  const char* title;
  const char* amount;    // at the record's top level
  const char* date;
};

constexpr Form forms[] = {
    {"product", "product_imgs", "thum_img", "product_name", "price", "iae_date"},
    {"gift", nullptr, "gift_img", "gift_name", "give_price", "give_date"},
    {"user_group", "group_imgs", "group_img_thum", "group_name", "iae_price", "iae_date"},
};

// Goods and groups show the first picture of their list, so for goods it is
// product_imgs[0].thum_img; a missing or empty list gives "". A gift holds its one picture
// directly.
std::string picture(const Json& part, const Form& form) {
  if (!form.images) return textAt(part, form.image);
  const Json* images = member(part, form.images);
  if (!images || !images->is_array() || images->empty()) return "";
  return textAt((*images)[0], form.image);
}

}  // namespace

PocketInOutDetailCell_iPhone::PocketInOutDetailCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("detail", [this](ViewSignal&) { raise("DETAIL"); });
}

// For example 12.5 gives "+￥12.50", while -3 is negated first and gives "-￥3.00", so the sign is
// never doubled. Null counts as zero and gives "-￥0.00"; a value that Money cannot read is shown
// as its own text.
std::string PocketInOutDetailCell_iPhone::amountText(const Json& amount) {
  const auto read = amount.is_null() ? Money() : Money::fromJson(amount);
  if (!read) return asText(amount);
  const Money value = *read;
  if (value > Money()) return "+" + value.yuanText();
  return "-" + (value < Money() ? Money() - value : value).yuanText();
}

void PocketInOutDetailCell_iPhone::dataDidChange() {
  const Json record = data().is_object() ? data() : Json::object();
  for (const Form& form : forms) {
    const Json* part = member(record, form.part);
    if (!part || !part->is_object()) continue;
    query("#imageItem").imageUrl(picture(*part, form));
    query("#titile").text(textAt(*part, form.title));
    const Json* amount = member(record, form.amount);
    query("#price").text(amountText(amount ? *amount : Json()));
    query("#date").text(textAt(record, form.date));
  }
}

}  // namespace qzv
