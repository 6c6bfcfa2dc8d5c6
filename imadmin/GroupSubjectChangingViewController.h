// Renaming a group ("title.groupSubjectChanging"): the name field
// ("#subjectField") with the current subject, editable by the owner alone,
// who also has "save". A blank name sends nothing and the screen stays;
// otherwise the new name goes to the client and the screen closes on its
// answer, an error showing its description and keeping the screen.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseViewController.h"
#include "platform/im/ImGroup.h"

#include <memory>

namespace qzv {

class TextField;

class GroupSubjectChangingViewController : public BaseViewController {
 public:
  static constexpr std::string_view declaredClass = "GroupSubjectChangingViewController";
  GroupSubjectChangingViewController(Application& app, ImGroup group);

  const ImGroup& group() const { return group_; }
  bool isOwner() const { return isOwner_; }
  TextField* subjectField() const { return subjectField_.get(); }

  void save();

 protected:
  void viewDidLoad() override;
  void backAction() override;
  void rightTouched() override;

 private:
  ImGroup group_;
  bool isOwner_ = false;
  bool saving_ = false;
  std::shared_ptr<TextField> subjectField_;
};

}  // namespace qzv
