// The emotional-status editor of the profile editor: the server's statuses
// in three columns (a ResetModel of its own asks for them once, at
// creation), the stored status written back as the pending edit at each
// appearance and marked, and a tap choosing another. Back pops; the keys
// stay for the profile save. "添加失败！" for a refused list.
//
// Made with Board::make<UserEditFeelingBoard_iPhone>(app). Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>

namespace qzv {

class ListView;
class ResetModel;

class UserEditFeelingBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserEditFeelingBoard_iPhone";
  explicit UserEditFeelingBoard_iPhone(Application& app);
  ~UserEditFeelingBoard_iPhone() override;

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;

 private:
  ResetModel* model_ = nullptr;
  std::shared_ptr<ListView> feeling_;
};

}  // namespace qzv
