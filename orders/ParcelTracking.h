// The address of the public parcel-tracking page for one shipment: the
// tracking site's base address (scheme and host, the build setting
// "tracking_page"), the path "/index_all.html" and the query "type" (the
// carrier's name without "快递" and "物流"), "postid" (the tracking number)
// and "callbackurl" (the client's product code), each value escaped on its
// own. Only an http or https base gives an address.
//
// Free of state; any thread.
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

class ParcelTracking {
 public:
  // The carrier type sent as "type": every "快递", then every "物流", removed.
  static std::string carrierType(const std::string& carrierName);
  // The page address for `shipment` ({"logistics": {"logis_name"},
  // "ship_num"}); nullopt for a base that is no http or https address or
  // a shipment that is no object.
  static std::optional<std::string> address(const std::string& base, const Json& shipment,
                                            const std::string& productCode);
};

}  // namespace qzv
