// The area hierarchy for one picker: countries, then the provinces of a
// country, the cities of a province and the districts of a city, each level
// kept in its own list and replaced only by a reply of that level. A failed
// or cancelled message changes nothing. Each operation sends for `requester`
// (the board that asks; the model when null) and returns the message.
//
// One per board (newModelWithObserver), owned by it. Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

namespace qzv {

class AreaModel : public ScreenModel {
 public:
  explicit AreaModel(Application& app);

  // The countries, into countryArray().
  ApiMessagePtr reload(ApiResponder* requester);
  void reload() override { reload(nullptr); }
  // The next level below the area `parentId`.
  ApiMessagePtr getProvince(const Json& parentId, ApiResponder* requester = nullptr);
  ApiMessagePtr getCity(const Json& parentId, ApiResponder* requester = nullptr);
  ApiMessagePtr getDistrict(const Json& parentId, ApiResponder* requester = nullptr);

  // The areas ({"area_id", "area_name"}) of the last reply of each level.
  const Json& countryArray() const { return countryArray_; }
  const Json& provinceArray() const { return provinceArray_; }
  const Json& cityArray() const { return cityArray_; }
  const Json& districtArray() const { return districtArray_; }

 private:
  void keepLevel(const OperationName& operation, Json& list);

  Json countryArray_ = Json::array();
  Json provinceArray_ = Json::array();
  Json cityArray_ = Json::array();
  Json districtArray_ = Json::array();
};

}  // namespace qzv
