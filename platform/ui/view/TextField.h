// A one-line text field (see TextInput); the return key raises "RETURN".
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/TextInput.h"

namespace qzv {

class TextField : public TextInput {
 public:
  TextField();
  ViewKind kind() const override { return ViewKind::textField; }

 protected:
  void returnPressed() override;
};

}  // namespace qzv
