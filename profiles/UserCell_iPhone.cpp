/*
 * Fills the card from two sources: the photo comes from the cell's data, the nickname and number
 * from the stored member. Button taps are translated through the entries table into the card's own
 * signals.
 */
#include "profiles/UserCell_iPhone.h"

#include "accounts/CurrentUserStore.h"

namespace qzv {

UserCell_iPhone::UserCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  // The init-capture gives each handler its own view of the signal name, which points at a literal
  // and so outlives the loop.
  for (const auto& [button, signal] : entries)
    handle(declaredClass, std::string(button), [this, signal = signal](ViewSignal&) { raise(std::string(signal)); });
}

void UserCell_iPhone::dataDidChange() {
  const Json record = app().shared<CurrentUserStore>().read().value_or(Json::object());
  query("#user-photo").imageUrl(textAt(data(), "img_url"));
  query("#user-nick").text(textAt(record, "user_nick"));
  query("#user-account").text(std::string(accountFormat) + textAt(record, "user_id"));
}

}  // namespace qzv
