// One-field editors of the profile editor (nickname, signature, hobbies,
// usual haunt): one class, four configurations. At its creation the board
// drops its field's pending edit; each appearance puts the stored member's
// value into the input; back keeps the text as the pending edit and pops
// (the nickname trimmed and refused when blank, "昵称不能为空！"; the other
// three unchanged, the empty text included). Nothing goes to the server.
//
// Made with Board::make<UserEditTextBoard>(app, UserEditTextBoard::nick).
// Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string_view>

namespace qzv {

class UserEditTextBoard : public Board {
 public:
  struct Field {
    std::string_view className;  // its template and its class
    std::string_view title;
    std::string_view input;  // the input element
    std::string_view recordKey;
    std::string_view draftKey;
    bool trimmedAndRequired;  // the nickname's rule
  };
  static const Field nick;
  static const Field sign;
  static const Field hobby;
  static const Field addr;
  static constexpr std::string_view blankNickText = "昵称不能为空！";

  UserEditTextBoard(Application& app, const Field& field);

  const Field& field() const { return field_; }

 protected:
  void createViews() override;
  void willAppear() override;
  void leftTouched() override;

 private:
  const Field& field_;
};

}  // namespace qzv
