// The occupation editor of the profile editor: the position field "userPos"
// over the server's industries (a ResetModel of its own asks for them once,
// at creation). Each appearance writes the stored industry back as the
// pending edit and shows the stored position; a tapped industry becomes the
// pending edit and the only one marked. Back keeps the trimmed position as
// the pending edit (empty too) and pops. "添加失败！" for a refused list.
//
// Made with Board::make<UserEditWorkBoard_iPhone>(app). Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>

namespace qzv {

class ListView;
class ResetModel;

class UserEditWorkBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserEditWorkBoard_iPhone";
  explicit UserEditWorkBoard_iPhone(Application& app);
  ~UserEditWorkBoard_iPhone() override;

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void didAppear() override;
  void leftTouched() override;

 private:
  void industryChosen(ViewSignal& signal);

  ResetModel* model_ = nullptr;
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
