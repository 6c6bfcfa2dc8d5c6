/*
 * Shows up to two recommended members with one loop, which builds each view's id from a side
 * prefix and a fixed ending. The header picture is set first and does not depend on the member
 * list.
 */
#include "market/MarketUserExtCell_iPhone.h"

#include "market/CellPictures.h"
#include "market/ProductRecord.h"
#include "platform/ui/signal/ViewSignal.h"

#include <string>

namespace qzv {

MarketUserExtCell_iPhone::MarketUserExtCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("leftUserButton", [this](ViewSignal&) { raise("LEFTUSER"); });
  handle("rightUserButton", [this](ViewSignal&) { raise("RIGHTUSER"); });
}

void MarketUserExtCell_iPhone::dataDidChange() {
  query("#userImage").imageUrl(textAt(data(), "pop_img"));
  const Json* recos = member(data(), "user_recos");
  if (!recos || !recos->is_array()) return;
  const char* sides[] = {"left", "right"};
  // Entries past the second are ignored, and an entry without "reco_user" leaves its side alone
  // while the loop goes on.
  for (std::size_t i = 0; i < 2 && i < recos->size(); ++i) {
    const Json* found = member((*recos)[i], "reco_user");
    if (!found) continue;
    const Json& user = *found;
    // For the first entry "#left" and "BithImg" make "#leftBithImg"; the endings must match the
    // template's ids letter for letter, "sign" in lower case included.
    const std::string side = std::string("#") + sides[i];
    const Json* gender = member(user, "user_gender");
    if (i == 0 || gender) {
      query(side + "BithImg").imageUrl(gender ? textAt(*gender, "gender_img") : std::string());
      const bool man = gender && intAt(*gender, "gender_id") == 1;
      query(side + "ImageBg").image(man ? "man_1.png" : "woman_1.png");
    }
    showPicture(query(side + "Image"), product::avatarOf(user));
    query(side + "Name").text(textAt(user, "user_nick"));
    query(side + "Birth").text(textAt(user, "user_age"));
    query(side + "sign").text(textAt(user, "user_sign"));
  }
}

}  // namespace qzv
