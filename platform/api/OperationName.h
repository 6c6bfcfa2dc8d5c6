// The name of one server operation: its controller's class and the
// operation ("UserController", "getLogin"). A controller's constants are
// ServerOperations, which are names too; its table, its models and the
// tests share them, so a misspelt operation fails to compile.
//
// The message of an operation is named "message.<Controller>.<operation>".
// A literal value type; the texts it points to must outlive it (constants).
#pragma once

#include <string>
#include <string_view>

namespace qzv {

class OperationName {
 public:
  constexpr OperationName(std::string_view controller, std::string_view operation)
      : controller_(controller), operation_(operation) {}

  constexpr std::string_view controller() const { return controller_; }
  constexpr std::string_view operation() const { return operation_; }
  // "message.<controller>.<operation>"; also where a message name is wanted.
  std::string messageName() const;
  operator std::string() const { return messageName(); }

  constexpr bool operator==(const OperationName&) const = default;

 private:
  std::string_view controller_;
  std::string_view operation_;
};

}  // namespace qzv
