// The table row of one chat message: the sender's head image (40 x 40, at
// the left for received messages, at the right for own ones), the sender's
// name under it (received group messages only) and the bubble of the
// message's type. A row is built for one side and one type, named by its
// reuse identifier ("MessageCell" + "Sender"/"Receiver" + the type word), and
// reused only among its kind; setMessageModel shows another model of it.
// A tap on the head raises "kRouterEventChatHeadImageTapEventName".
//
// Owned by its table. Main-loop thread only.
#pragma once

#include "chat/EMChatBaseBubbleView.h"
#include "chat/MessageModel.h"
#include "platform/ui/table/TableViewCell.h"

#include <memory>
#include <string>

namespace qzv {

class Application;
class Label;
class RemoteImageView;

class EMChatViewBaseCell : public TableViewCell {
 public:
  static constexpr Points headSize = 40;

  static std::string cellIdentifierForMessageModel(const MessageModel& model);
  // The height of the model's bubble (40 for a type without one).
  static Points bubbleViewHeightForMessageModel(Application& app, const MessageModel& model);
  // A new bubble of the model's type, or null.
  static std::shared_ptr<EMChatBaseBubbleView> bubbleViewForMessageModel(Application& app, const MessageModel& model);

  const MessageModelPtr& messageModel() const { return model_; }
  virtual void setMessageModel(MessageModelPtr model);

  RemoteImageView& headImageView() const { return *head_; }
  Label& nameLabel() const { return *name_; }
  // Null for a type without a bubble.
  EMChatBaseBubbleView* bubbleView() const { return bubble_.get(); }

  void layoutSubviews() override;

 protected:
  // Builds the head and the name; the subclass then calls setupSubviewsForMessageModel.
  EMChatViewBaseCell(Application& app, const MessageModel& model, std::string reuseIdentifier);
  // Creates the bubble of the model's type.
  virtual void setupSubviewsForMessageModel(const MessageModel& model);
  void headImagePressed();
  Application& app() const { return app_; }

 private:
  Application& app_;
  MessageModelPtr model_;
  std::shared_ptr<RemoteImageView> head_;
  std::shared_ptr<Label> name_;
  std::shared_ptr<EMChatBaseBubbleView> bubble_;
};

}  // namespace qzv
