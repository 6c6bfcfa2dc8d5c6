// A multi-line text view with a placeholder (see TextInput); the return key
// types a line break, which the change filter may refuse (a chat input
// sends instead).
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/TextInput.h"

namespace qzv {

class TextView : public TextInput {
 public:
  TextView();
  ViewKind kind() const override { return ViewKind::textView; }
  void insertReturn() override;
};

}  // namespace qzv
