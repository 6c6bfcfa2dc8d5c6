// How the feed boards open each other and the photo viewer: each opener
// clears the shared feed model's loaded flag first, so that the board
// opened loads its list, and hands over what the board needs. The caller
// pushes (or, for the viewer, presents) what it gets.
//
// Stateless; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <memory>
#include <string>

namespace qzv {

class Application;
class Board;
class ViewController;

class FeedOpening {
 public:
  // The post detail of `post`, for the signed-in member.
  static std::shared_ptr<Board> postDetail(Application& app, const Json& post);
  // The feed page of member `user` (a member summary with "user_id").
  static std::shared_ptr<Board> memberFeed(Application& app, const Json& user);
  // The photo viewer on every picture of `post`, starting at the last one equal to `image`.
  static std::shared_ptr<ViewController> photoViewer(Application& app, const Json& post, const Json& image,
                                                     std::string navTitle = "");
};

}  // namespace qzv
