// The names banned from a group ("title.groupBlackList") as a grid of tiles
// ("#bans", tiles "#ban-<name>"). Without names in the held group the list
// is fetched first ("group.ban.fetching"; a failure shows the
// "group.ban.fetchFail" format with the error's description). A long press
// turns editing on (every tile but the member's own shows its badge), a tap
// turns it off; a badge lifts that ban and the returned group replaces the
// held one. Leaving posts "GroupBansChanged" once a lift was requested.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseViewController.h"
#include "platform/im/ImGroup.h"

#include <memory>
#include <string>

namespace qzv {

class ContactView;
class ImClient;
class ScrollView;

class GroupBansViewController : public BaseViewController {
 public:
  static constexpr std::string_view declaredClass = "GroupBansViewController";
  GroupBansViewController(Application& app, ImGroup group);

  const ImGroup& group() const { return group_; }
  bool isEditing() const { return editing_; }
  bool isUpdate() const { return isUpdate_; }
  ScrollView* scrollView() const { return scrollView_.get(); }
  ContactView* tileOf(const std::string& name) const;

  void setEditing(bool editing);
  // The badge of the tile of `name`.
  void removeBan(const std::string& name);
  // Posts "GroupBansChanged" when a lift was requested, then goes back.
  void close();

 protected:
  void viewDidLoad() override;
  void backAction() override { close(); }

 private:
  ImClient* im() const;
  void showBans();
  void layoutBans();

  ImGroup group_;
  bool editing_ = false;
  bool isUpdate_ = false;
  std::shared_ptr<ScrollView> scrollView_;
};

}  // namespace qzv
