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

namespace {

template <class C>
void addOnce(CellClasses& cells, const char* name) {
  if (!cells.has(name)) cells.add<C>(name);
}

}  // namespace

void addMessageCentreCells(Application& app) {
  CellClasses& cells = app.shared<CellClasses>();
  addOnce<GroupMessageCell_iPhone>(cells, "GroupMessageCell_iPhone");
  addOnce<PayMessageCell_iPhone>(cells, "PayMessageCell_iPhone");
  addOnce<ActivityMessageCell_iPhone>(cells, "ActivityMessageCell_iPhone");
  addOnce<ChatMessageCell_iPhone>(cells, "ChatMessageCell_iPhone");
  addOnce<GroupCell_Iphone>(cells, "GroupCell_Iphone");
  addOnce<MessageEditCell_iPhone>(cells, "MessageEditCell_iPhone");
  addOnce<MessageGroupEditCell_iPhone>(cells, "MessageGroupEditCell_iPhone");
  addOnce<MessagePayEditCell_iPhone>(cells, "MessagePayEditCell_iPhone");
  addOnce<MessageActivityEditCell_iPhone>(cells, "MessageActivityEditCell_iPhone");
  addOnce<GroupEditCell_iPhone>(cells, "GroupEditCell_iPhone");
}

}  // namespace qzv
