/*
 * Builds a member's short record by copying chosen keys from the folder's detail reply; keys that
 * are absent there are left out.
 */
#include "tools/sample-server/SampleMemberSummary.h"

namespace qzv {

Json sampleMemberSummary(const ReplyFolder& replies, const std::string& uid) {
  const Json reply = parseJson(replies.replyFor("qzv.user.other.get", {{"uid", uid}}).value_or("")).value_or(Json());
  const Json detail = reply.is_object() ? reply.value("userDetail", Json::object()) : Json::object();
  // Points into `detail`, which therefore has to be a named value that lives until the copying
  // ends.
  const Json* user = detail.is_object() ? member(detail, "detail_user") : nullptr;
  Json summary{{"user_id", uid}};
  if (user && user->is_object())
    for (const char* key : {"user_hxid", "user_nick", "user_imgs", "user_age", "user_sign", "user_gender"})
      if (user->contains(key)) summary[key] = (*user)[key];
  return summary;
}

}  // namespace qzv
