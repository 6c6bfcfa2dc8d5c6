/*
 * Fills the row from one member record and passes its two kinds of touch on under the names its
 * owner listens for.
 */
#include "market/MarketUserCell_iPhone.h"

#include "market/CellPictures.h"
#include "market/ProductRecord.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

MarketUserCell_iPhone::MarketUserCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
  handle("userDetail", [this](ViewSignal&) { raise("USERDETAIL"); });
}

void MarketUserCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  const Json* gender = member(data(), "user_gender");
  query("#sexBg").image(gender && intAt(*gender, "gender_id") == 1 ? "man_1.png" : "woman_1.png");
  // Without a gender the address is set to the empty text rather than skipped, so each record
  // writes this view.
  query("#sexImg").imageUrl(gender ? textAt(*gender, "gender_img") : std::string());
  query("#nick").text(textAt(data(), "user_nick"));
  query("#birth").text(textAt(data(), "user_age"));
  query("#userSign").text(textAt(data(), "user_sign"));
  // avatarOf gives "" for a member without photos.
  showPicture(query("#userImg"), product::avatarOf(data()));
}

void MarketUserCell_iPhone::tapped(Point) { raise("USERTAB"); }

}  // namespace qzv
