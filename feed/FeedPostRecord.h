// Readers of the feed records as the server sends them: a post
// ({"dynamic_id", "dynamic_con", "dynamic_date", "dynamic_imgs", "user",
// "has_good", "goods_nums", "reply_nums"}), its pictures ({"dy_img",
// "dy_img_thum", "thum_big", "img_width", "img_height", ...}), its comments
// and likes ({"replay_id", "replay_con", "replay_comment_user_nick",
// "user"}) and the member summaries inside them. Ids and counts are read
// as number or text alike.
//
// Stateless functions; any thread.
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

class FeedPostRecord {
 public:
  // Whether two posts have the same "dynamic_id" (integer values).
  static bool sameId(const Json& post, const Json& other);
  // The post's pictures; an empty list when it has none.
  static Json images(const Json& post);
  // The poster's summary; an empty object when absent.
  static Json user(const Json& post);
  // Whether the poster is the member `ownId` (ids compared as text).
  static bool isOwnedBy(const Json& post, const std::optional<std::string>& ownId);
  // Whether the viewer has liked the post.
  static bool liked(const Json& post);
  // The post after a like: "has_good" "1" and one more in "goods_nums".
  static Json withLike(const Json& post);

  // The avatar address of a member summary: the first "user_imgs" item's "img_url", or "".
  static std::string avatarUrl(const Json& user);
  // The badge picture of a member summary: "man_1.png" for gender 1, else "woman_1.png".
  static std::string genderBadge(const Json& user);

  // The photo viewer's pages of a post: {"img_url": "dy_img"} for every picture.
  static Json viewerPages(const Json& post);
  // The page of the last picture equal to `image` (every key and value); 0 when none is.
  static int viewerIndex(const Json& post, const Json& image);

  // What a comment row says: "回复<nick>：<text>" when it answers a comment, else the text.
  static std::string replyText(const Json& reply);
};

}  // namespace qzv
