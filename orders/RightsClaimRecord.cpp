/*
 * Reads a rights claim, its statements and the members in them by key. Nested fields go through
 * objectAt() and listAt(), which put an empty value in place of one that is missing or of the
 * wrong type. Lookups can therefore be chained without null checks, and a missing part ends as
 * empty text, an empty list or nullopt.
 */
#include "orders/RightsClaimRecord.h"

namespace qzv {

namespace {

const Json& emptyObject() {
  // Static, because objectAt() returns a reference to it that must outlive the call; emptyList()
  // does the same for listAt().
  static const Json value = Json::object();
  return value;
}

const Json& emptyList() {
  static const Json value = Json::array();
  return value;
}

const Json& objectAt(const Json& record, std::string_view key) {
  const Json* value = member(record, key);
  return value && value->is_object() ? *value : emptyObject();
}

const Json& listAt(const Json& record, std::string_view key) {
  const Json* value = member(record, key);
  return value && value->is_array() ? *value : emptyList();
}

}  // namespace

// The reverse of the ids status() reads: 1 is open, 2 is closed.
std::string statusText(RightsClaimStatus status) { return status == RightsClaimStatus::open ? "1" : "2"; }

// Without a gender id the optional is empty and compares unequal to 1, so the answer is false.
bool RightsMemberRecord::isMan() const { return intAt(objectAt(record_, "user_gender"), "gender_id") == 1; }

std::string RightsMemberRecord::genderImage() const { return textAt(objectAt(record_, "user_gender"), "gender_img"); }

std::string RightsMemberRecord::avatar() const {
  const Json& imgs = listAt(record_, "user_imgs");
  // The first picture serves as the avatar. The empty check must come first, since front() on an
  // empty array is undefined.
  return imgs.empty() ? std::string() : textAt(imgs.front(), "img_url");
}

const Json& RightsStatementRecord::photos() const { return listAt(record_, "detail_imgs"); }

// Without "detail_user" this is a record over the empty object, so its texts come out empty.
RightsMemberRecord RightsStatementRecord::author() const { return RightsMemberRecord(objectAt(record_, "detail_user")); }

std::optional<RightsClaimStatus> RightsClaimRecord::status() const {
  // A missing id matches neither number and, like an unknown one such as 3, ends as nullopt.
  auto id = intAt(objectAt(record_, "rights_status"), "status_id");
  if (id == 1) return RightsClaimStatus::open;
  if (id == 2) return RightsClaimStatus::closed;
  return std::nullopt;
}

std::string RightsClaimRecord::statusName() const { return textAt(objectAt(record_, "rights_status"), "status_name"); }

std::string RightsClaimRecord::orderNum() const { return textAt(objectAt(record_, "rights_order"), "order_num"); }

RightsMemberRecord RightsClaimRecord::claimant() const { return RightsMemberRecord(objectAt(record_, "rights_user")); }

const Json& RightsClaimRecord::statements() const { return listAt(record_, "rights_details"); }

std::string RightsClaimRecord::resultText() const { return textAt(objectAt(record_, "rights_result"), "result_detail"); }

}  // namespace qzv
