/*
 * Fills the Application's shared CellClasses with the row classes of the message centre. The
 * summary, conversation and group cells go in next to the swipe cells that wrap such rows. Nothing
 * is built here; a class is only made available to whatever looks it up in CellClasses later.
 */
#include "chat/MessageCentreCells.h"

#include "chat/ActivityMessageCell_iPhone.h"
#include "chat/ChatMessageCell_iPhone.h"
#include "chat/GroupCell_Iphone.h"
#include "chat/GroupEditCell_iPhone.h"
#include "chat/GroupMessageCell_iPhone.h"
#include "chat/MessageActivityEditCell_iPhone.h"
#include "chat/MessageEditCell_iPhone.h"
#include "chat/MessageGroupEditCell_iPhone.h"
#include "chat/MessagePayEditCell_iPhone.h"
#include "chat/PayMessageCell_iPhone.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"

namespace qzv {

void addMessageCentreCells(Application& app) {
  CellClasses& cells = app.shared<CellClasses>();
  // Each class goes through addOnce, so a repeated call is meant to change nothing.
  cells.addOnce<GroupMessageCell_iPhone>();
  cells.addOnce<PayMessageCell_iPhone>();
  cells.addOnce<ActivityMessageCell_iPhone>();
  cells.addOnce<ChatMessageCell_iPhone>();
  cells.addOnce<GroupCell_Iphone>();
  cells.addOnce<MessageEditCell_iPhone>();
  cells.addOnce<MessageGroupEditCell_iPhone>();
  cells.addOnce<MessagePayEditCell_iPhone>();
  cells.addOnce<MessageActivityEditCell_iPhone>();
  cells.addOnce<GroupEditCell_iPhone>();
}

}  // namespace qzv
