// One rights claim as the server sends it (an item of "userRightsArray", or
// "userRights" of the single-claim reply) and one statement of a party,
// read by key. A claim's status is "1" open or "2" closed. The client never
// builds one. Views over records that must outlive them.
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

enum class RightsClaimStatus { open = 1, closed = 2 };
// "1" open, "2" closed: the list request's "state".
std::string statusText(RightsClaimStatus status);

// The member summary of a claimant or of a statement's author.
class RightsMemberRecord {
 public:
  explicit RightsMemberRecord(const Json& record) : record_(record) {}

  // "user_id" as text, whether it came as number or text ("" when absent).
  std::string userId() const { return textAt(record_, "user_id"); }
  std::string nick() const { return textAt(record_, "user_nick"); }
  std::string age() const { return textAt(record_, "user_age"); }
  // gender_id 1 is a man; any other value a woman.
  bool isMan() const;
  std::string genderImage() const;
  // The first entry's "img_url"; "" for no photos.
  std::string avatar() const;

 private:
  const Json& record_;
};

class RightsStatementRecord {
 public:
  explicit RightsStatementRecord(const Json& record) : record_(record) {}

  std::string text() const { return textAt(record_, "detail_con"); }
  std::string date() const { return textAt(record_, "detail_date"); }
  // The photos {"img", "img_thum"}; an empty list for null or absent.
  const Json& photos() const;
  RightsMemberRecord author() const;

 private:
  const Json& record_;
};

class RightsClaimRecord {
 public:
  explicit RightsClaimRecord(const Json& record) : record_(record) {}

  const Json& json() const { return record_; }
  std::string rightsNum() const { return textAt(record_, "rights_num"); }
  std::string date() const { return textAt(record_, "rights_date"); }
  std::string price() const { return textAt(record_, "rights_price"); }
  // nullopt for a value outside the known states.
  std::optional<RightsClaimStatus> status() const;
  std::string statusName() const;
  std::string orderNum() const;
  RightsMemberRecord claimant() const;
  // The statements in server order; an empty list when absent.
  const Json& statements() const;
  // "result_detail" of "rights_result"; "" when null or absent.
  std::string resultText() const;

 private:
  const Json& record_;
};

}  // namespace qzv
