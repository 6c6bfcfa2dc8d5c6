/*
 * Reads fields out of loosely shaped server JSON and turns missing or wrongly typed ones into
 * empty values, so callers need no checks of their own. Methods that give JSON return copies;
 * withLike() leaves its argument unchanged.
 */
#include "feed/FeedPostRecord.h"

#include "common/ObjectFormat.h"

namespace qzv {

bool FeedPostRecord::sameId(const Json& post, const Json& other) {
  auto id = intAt(post, "dynamic_id");
  // A post without a readable id matches nothing, not even another post without one.
  return id && id == intAt(other, "dynamic_id");
}

Json FeedPostRecord::images(const Json& post) {
  const Json* images = member(post, "dynamic_imgs");
  return images && images->is_array() ? *images : Json::array();
}

Json FeedPostRecord::user(const Json& post) {
  const Json* user = member(post, "user");
  return user && user->is_object() ? *user : Json::object();
}

bool FeedPostRecord::isOwnedBy(const Json& post, const std::optional<std::string>& ownId) {
  const Json poster = user(post);
  // A missing id on either side means not owned.
  return ownId && !isNullOrAbsent(poster, "user_id") && textAt(poster, "user_id") == *ownId;
}

bool FeedPostRecord::liked(const Json& post) { return intAt(post, "has_good").value_or(0) != 0; }

Json FeedPostRecord::withLike(const Json& post) {
  Json liked = post;
  liked["has_good"] = "1";
  // A missing count is read as 0 and becomes "1"; "4" becomes "5".
  liked["goods_nums"] = std::to_string(intAt(post, "goods_nums").value_or(0) + 1);
  return liked;
}

std::string FeedPostRecord::avatarUrl(const Json& user) {
  const Json* images = member(user, "user_imgs");
  if (!images || !images->is_array() || images->empty()) return "";
  return textAt((*images)[0], "img_url");
}

std::string FeedPostRecord::genderBadge(const Json& user) {
  const Json* gender = member(user, "user_gender");
  return gender && intAt(*gender, "gender_id") == 1 ? "man_1.png" : "woman_1.png";
}

Json FeedPostRecord::viewerPages(const Json& post) {
  Json pages = Json::array();
  // One page per picture in the same order, so that viewerIndex() gives a valid page number.
  for (const Json& image : images(post)) pages.push_back({{"img_url", textAt(image, "dy_img")}});
  return pages;
}

int FeedPostRecord::viewerIndex(const Json& post, const Json& image) {
  const Json all = images(post);
  // Searches from the end: for pictures A, B, A the index of A is 2. The decrement inside the
  // condition keeps the unsigned index from wrapping below 0, also for an empty list.
  for (std::size_t i = all.size(); i-- > 0;)
    if (all[i] == image) return static_cast<int>(i);
  return 0;
}

std::string FeedPostRecord::replyText(const Json& reply) {
  const std::string text = textAt(reply, "replay_con");
  const Json* nick = member(reply, "replay_comment_user_nick");
  if (!nick || nick->is_null() || asText(*nick).empty()) return text;
  return formatObjects("回复%@：%@", {asText(*nick), text});
}

}  // namespace qzv
