// How the market's boards open the screens of other subsystems and the
// product screens still to come: one opener each, which the owning
// subsystem registers over the defaults when its screen exists (and tests
// replace to see what was opened). Until then each default pushes a plain
// page with the screen's title onto the caller's stack; the sign-in opens
// the root board's route "login".
//
// One per Application (app.shared<MarketOpeners>()). Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <functional>

namespace qzv {

class Application;
class Board;

struct MarketOpeners {
  using OpenWith = std::function<void(Board& from, const Json& value)>;
  using Open = std::function<void(Board& from)>;

  explicit MarketOpeners(Application& app);

  OpenWith productDetail;   // a "product_id"
  OpenWith sellerProducts;  // a seller's "user_id"
  OpenWith memberPage;      // a member's "user_id"
  OpenWith groupDetail;     // a group summary
  Open groupList;
  Open marketFilter;
  Open categoryPicker;
  Open signIn;
};

}  // namespace qzv
