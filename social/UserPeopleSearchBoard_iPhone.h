// The friend search, presented modally over the contacts tab, a new one
// each time: a field ("#searchInput") over a list ("#list") of friend rows.
// Appearing lists the first 100 friends and focuses the field; the return
// key asks the server for the friends whose nickname matches the trimmed
// text (a blank text asks without a nickname). Only the replies to its own
// requests fill the rows. A picked row dismisses the page and, once it is
// gone, posts "searchUser" with the member, which the contacts tab opens;
// "close" dismisses it.
//
// Owned by its presenter. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <optional>
#include <string>

namespace qzv {

class ListView;
class PeopleModel;

class UserPeopleSearchBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserPeopleSearchBoard_iPhone";
  static constexpr const char* pageSize = "100";

  explicit UserPeopleSearchBoard_iPhone(Application& app);

  const Json& peopleArray() const { return pager_.rows(); }

 protected:
  void load() override;
  void unload() override { list_.reset(); }
  void createViews() override;
  void willAppear() override;
  void deleteViews() override { list_.reset(); }

 private:
  void search();
  void pick(ViewSignal& signal);
  void friendsArrived(const ApiReply& reply);

  PeopleModel* peopleModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  // The nickname searched for; none when the appearance asks for all.
  std::optional<std::string> nick_;
  // One page: a search's reply that a later search overtook is dropped.
  Pager pager_;
};

}  // namespace qzv
