// The shared feed model: sends every ActiveController operation for the
// board that asks and keeps the parts of each succeeded reply (a key the
// reply lacks keeps null), then forwards the message to every bound board,
// which acts only on its own messages. A failed or cancelled message keeps
// nothing. A succeeded post search or replies read sets the loaded flag;
// the feed boards clear it when a list below them must load again, and the
// sign-out clears it too.
//
// One per Application (app.shared<ActiveModel>(); boards observe it with
// Board::bindShared). Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

namespace qzv {

class ActiveModel : public ScreenModel {
 public:
  explicit ActiveModel(Application& app);

  // --- senders; each sends for `requester` (the model when null)
  // Posts `images` ([{"acticeImage": Base64 JPEG}]) and `contents`.
  ApiMessagePtr addActiceInfo(const Json& images, const std::string& contents, ApiResponder* requester = nullptr);
  // A page of the posts of `pid` (0: everybody's), as seen by `uid`.
  ApiMessagePtr searchActiveInfo(const Json& pid, const Json& uid, int pageNo, int pageSize,
                                 ApiResponder* requester = nullptr);
  // A page of the likes (`cid` 1) or comments (`cid` 2) of post `did`.
  ApiMessagePtr getActiveReplay(const Json& did, const Json& uid, int cid, int pageNo, int pageSize,
                                ApiResponder* requester = nullptr);
  // One post by its id.
  ApiMessagePtr getActiveDetail(const Json& did, ApiResponder* requester = nullptr);

  // --- the kept reply parts (null until a reply gave them)
  const Json& page() const { return page_; }
  const Json& userDynamicArray() const { return userDynamicArray_; }
  // "dynamicReplyArray" of the last replies read.
  const Json& userDynamicReplayArray() const { return userDynamicReplayArray_; }
  // The post of the last detail read; null when the server had none.
  const Json& userDynamic() const { return userDynamic_; }

 private:
  SignOutHooks::Registration signOut_;
  Json page_;
  Json userDynamicArray_;
  Json userDynamicReplayArray_;
  Json userDynamic_;
};

}  // namespace qzv
