/*
 * Leaves the format of message names to ApiMessage::nameFor().
 */
#include "platform/api/OperationName.h"

#include "platform/api/ApiMessage.h"

namespace qzv {

std::string OperationName::messageName() const { return ApiMessage::nameFor(controller_, operation_); }

}  // namespace qzv
