// The mobile number typed into "#phoneName" of the sign-in, registration and
// recovery boards, and its check before it is sent.
//
// Made on the stack of a board's handler. Main-loop thread only.
#pragma once

#include <string>
#include <string_view>

namespace qzv {

class Board;

class TypedMobile {
 public:
  // The tip of a number that is no mainland mobile number.
  static constexpr std::string_view badFormatTip = "手机号码格式有误！";

  // Reads "#phoneName" of `board`, without surrounding blanks.
  explicit TypedMobile(Board& board);

  const std::string& number() const { return number_; }
  // True when the number is a mainland mobile number: a whole-text match of
  // one of the four number patterns, whatever calling code is chosen.
  static bool isMainlandMobile(std::string_view number);

  // Whether the number may be sent; if not, shows why over the board:
  // `emptyTip` for an empty number and, when `checkFormat`, badFormatTip
  // for one that is no mainland mobile number.
  bool acceptable(std::string_view emptyTip, bool checkFormat = true) const;

 private:
  Board& board_;
  std::string number_;
};

}  // namespace qzv
