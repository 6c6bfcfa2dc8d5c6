// What members do to each other on the sample server, kept in the
// SampleStore so that later replies show it, for every member:
//   follows: "qzv.user.concern.add"/".del" change both members' lists
//     ("qzv.user.concern.get", state 1 follows, 2 fans) and the relation
//     of "qzv.user.other.get"; blocks change the blocker's blacklist; these
//     lists are the kept links alone, the sample member's seeded from the
//     folder's lists on the store's first start;
//   friends: members who follow each other are on both friend lists
//     ("qzv.user.friend.get", filtered by "nick"), and leave them when
//     either stops following; the sample member's list is the folder's
//     beside them, another member's only them; a member is never on the
//     own list;
//   products: a publish, an edit, listing and delisting change the
//     product's record and the lists of "qzv.product.item.search"; an
//     uploaded picture is kept and served under "/uploads/products/", and
//     the picture calls change a kept product's pictures;
//   orders: a placed order shows on the buyer's list (state 1) and the
//     seller's (state 2) and in its record; paying from the wallet,
//     shipping, receiving, reviewing and closing move it on; a delete
//     hides it from the member who deleted it; a rights claim on an order
//     shows on the buyer's claims (state 1) and the seller's (state 2),
//     and its statements in its record;
//   feed posts: a post leads the first page of the feed and the poster's;
//     a comment or a like leads the post's replies (a kept post has no
//     others), counts on a kept post and leaves a notice ("qzv.dynamic.msg.get") for the post's owner;
//   the message centre: a category marked read ("qzv.msgread.status.get",
//     all with "qzv.msg.info.clear") shows no unread notices in the
//     member's summary, a deleted one ("qzv.msg.info.del" without "mid")
//     none at all;
//   reminder settings: an edit shows in the member's settings.
// Each server method is a row of one table over a few handlers; a method
// without a row, or a call the handler does not model, is the folder's.
//
// Owned by the SampleServer; any thread (calls are serialised).
#pragma once

#include "platform/core/Json.h"
#include "tools/sample-server/ReplyFolder.h"
#include "tools/sample-server/SampleStore.h"
#include "tools/sample-server/SampleWallet.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class MemberActions {
 public:
  using Params = std::multimap<std::string, std::string>;

  // Seeds the sample member's follows, fans and blocks from the folder when
  // `store` has none yet.
  MemberActions(const ReplyFolder& replies, SampleStore& store, SampleWallet& wallet);

  // The reply to `method` when a member action answers it; nullopt otherwise.
  std::optional<std::string> answer(const std::string& method, const Params& params);

  struct Call;
  // A handler's reply body, or null for the folder's reply.
  using Handler = Json (MemberActions::*)(const Call&);
  // The order calls that move an order from one state to the next.
  struct OrderStep;

 private:
  // A record a member changed, read back in the folder reply's shape.
  Json keptRecord(const Call& call);
  Json link(const Call& call);
  Json linkList(const Call& call);
  Json relation(const Call& call);
  Json friendList(const Call& call);
  Json publish(const Call& call);
  Json productChange(const Call& call);
  Json productList(const Call& call);
  Json productPicture(const Call& call);
  Json productPictures(const Call& call);
  Json placeOrder(const Call& call);
  Json orderStep(const Call& call);
  Json orderList(const Call& call);
  Json orderRecord(const Call& call);
  Json deleteOrder(const Call& call);
  Json claim(const Call& call);
  Json claimStatement(const Call& call);
  Json claimList(const Call& call);
  Json claimRecord(const Call& call);
  Json post(const Call& call);
  Json postList(const Call& call);
  Json reply(const Call& call);
  Json replyList(const Call& call);
  Json noticeList(const Call& call);
  Json markRead(const Call& call);
  Json noticeSummary(const Call& call);
  Json reminderEdit(const Call& call);

  Json folderReply(const std::string& method, const Params& params) const;
  // The folder's list reply with the kept rows ({"row"}) of `kind` that
  // `fits` takes first on its first page; without `withFolderRows` the kept
  // rows alone.
  Json keptFirst(const Call& call, const char* kind, const char* listKey, const std::function<bool(const Json&)>& fits,
                 bool withFolderRows = true);
  // The short record lists show of member `uid`.
  Json memberSummary(const std::string& uid) const;
  // The short record of `uid` as the kept link `record` lists him: the
  // folder's row it was seeded from, else his summary.
  Json linkedSummary(const Json& record, const std::string& uid) const;
  // Keeps the links of the folder's lists as the sample member's.
  void seedLinks();
  // The product `pid` as it stands: kept, else the folder's; null when none.
  Json product(const std::string& pid) const;
  // The kept order `orderNum` ({"order", "buyer", "seller", "hidden"}),
  // taken from the folder on first need; null when none.
  Json keptOrder(const std::string& orderNum) const;
  // Keeps the Base64 pictures of an "imgs" parameter under
  // "/uploads/<folder>/"; their addresses.
  std::vector<std::string> keepPictures(const std::string& imgs, const std::string& folder);
  // A claim's statement by member `uid`: the call's "detail" and pictures.
  Json statement(const Call& call, const std::string& uid);
  // The order as member `uid` sees it.
  Json orderView(const Json& kept, const std::string& uid) const;
  // Whether member `from` follows `to` by what was kept; nullopt when
  // nothing was.
  std::optional<bool> follows(const std::string& from, const std::string& to) const;

  const ReplyFolder& replies_;
  SampleStore& store_;
  SampleWallet& wallet_;
  std::mutex mutex_;
};

}  // namespace qzv
