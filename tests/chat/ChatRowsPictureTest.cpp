// Draws a conversation of every kind of row into chat-rows.png, as the
// conversation screen shows them, and checks that the bubbles are drawn.
#include "chat/DXRecordView.h"
#include "chat/FacialView.h"
#include "chat/EMChatTimeCell.h"
#include "chat/EMChatViewCell.h"
#include "generated/BuildPaths.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/text/PangoTextMetrics.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "tests/chat/ChatFixture.h"

#include <variant>

namespace qzv::test {
namespace {

// The rows of a conversation: time texts and messages.
class ConversationRows : public TableDataSource, public TableDelegate {
 public:
  // Table source and delegate in one: a string is a time row, a model a message row. The vector's
  // order is the order on screen, with path.row as its index.
  ConversationRows(Application& app, std::vector<std::variant<std::string, MessageModelPtr>> rows)
      : app_(app), rows_(std::move(rows)) {}

  int numberOfRows(TableView&, int) override { return static_cast<int>(rows_.size()); }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
    const auto& row = rows_[path.row];
    if (const auto* time = std::get_if<std::string>(&row)) {
      auto cell = std::dynamic_pointer_cast<EMChatTimeCell>(table.dequeueReusableCell("time"));
      if (!cell) cell = std::make_shared<EMChatTimeCell>(TableCellStyle::standard, "time");
      cell->textLabel().setText(*time);
      return cell;
    }
    const MessageModelPtr& model = std::get<MessageModelPtr>(row);
    // The identifier comes from the model, so a reused cell was made for the same kind of row;
    // setMessageModel then fills new and reused cells alike.
    std::string id = EMChatViewCell::cellIdentifierForMessageModel(*model);
    auto cell = std::dynamic_pointer_cast<EMChatViewCell>(table.dequeueReusableCell(id));
    if (!cell) cell = EMChatViewCell::make(app_, *model, id);
    cell->setMessageModel(model);
    return cell;
  }
  // Heights come from the row's data alone, without a cell: 40 for a time text, else what
  // heightForMessageModel works out from the model.
  Points heightForRow(TableView&, IndexPath path) override {
    const auto& row = rows_[path.row];
    if (std::holds_alternative<std::string>(row)) return 40;
    return EMChatViewCell::heightForMessageModel(app_, *std::get<MessageModelPtr>(row));
  }

 private:
  Application& app_;
  std::vector<std::variant<std::string, MessageModelPtr>> rows_;
};

class ChatRowsPictureTest : public ChatFixture {
 protected:
  MessageModelPtr from(const char* sender, const char* nick, ImMessageBody body) {
    // Sent in group "g1", even the messages of "me"; the nickname is set afterwards, straight on
    // the model.
    MessageModelPtr m = model(std::move(body), sender, true);
    m->nickName = nick;
    return m;
  }
};

TEST_F(ChatRowsPictureTest, AConversationOfEveryRow) {
  // Replaces the fixture's fixed metrics before a row is measured, so that heights agree with the
  // glyphs that get drawn.
  app().install<TextMetrics>(std::make_shared<PangoTextMetrics>(app()));
  ImMessageBody landscape = ImMessageBody::makeImage("p.png", "p", 1);
  landscape.size = {240, 160};
  landscape.thumbnailLocalPath = pictureFile(120, 80);
  // A copy of landscape whose path is then cleared: the row of a picture that has no thumbnail
  // file.
  ImMessageBody portrait = landscape;
  portrait.size = {120, 200};
  portrait.thumbnailLocalPath.clear();
  ImMessageBody movie = ImMessageBody::makeVideo("v.mp4", "v");
  movie.size = {320, 180};
  movie.thumbnailLocalPath = pictureFile(160, 90);

  auto hello = from("alice", "爱丽丝", ImMessageBody::makeText("周末去跑步吗？路线在这里 http://qzv.example/run [:D]"));
  auto reply = from("me", "我", ImMessageBody::makeText("好啊，我带水👍"));
  // Own rows cover different delivery states: delivered and read, delivering, failed, and
  // delivered without the read mark.
  reply->message->deliveryState = ImDeliveryState::delivered;
  reply->message->isReadAcked = true;
  auto voice = from("alice", "爱丽丝", ImMessageBody::makeVoice(ImVoice{"a.wav", "a", 8}));
  auto ownVoice = from("me", "我", ImMessageBody::makeVoice(ImVoice{"b.wav", "b", 3}));
  ownVoice->message->deliveryState = ImDeliveryState::delivering;
  ownVoice->isPlayed = true;
  auto place = from("bob", "鲍勃", ImMessageBody::makeLocation(30.66, 104.07, "成都市青羊区天府广场"));
  auto photo = from("me", "我", landscape);
  photo->message->deliveryState = ImDeliveryState::failed;
  auto lost = from("bob", "鲍勃", portrait);
  auto video = from("alice", "爱丽丝", movie);
  auto last = from("me", "我", ImMessageBody::makeText("到了叫我"));
  last->message->deliveryState = ImDeliveryState::delivered;

  ConversationRows rows(app(), {std::string("昨天 10:00"), hello, reply, voice, ownVoice, std::string("08:15"),
                                place, photo, lost, video, last});
  auto table = View::make<TableView>(app());
  table->setFrame(Rect{0, 0, 320, 1100});
  table->setBackgroundColor(Color::rgb(240, 240, 242));
  table->setDataSource(&rows);
  table->setDelegate(&rows);
  journal->view()->setFrame(Rect{0, 0, 320, 1100});
  journal->view()->addSubview(table);
  // Rows are loaded here, after source, delegate and frame are set; layout then places them before
  // drawing.
  table->reloadData();
  journal->view()->layoutIfNeeded();
  table->layoutIfNeeded();

  ViewRenderer renderer(app());
  ScreenCanvas canvas(Size{320, 1100});
  canvas.draw(renderer, *table, Color::rgb(240, 240, 242));
  std::filesystem::path picture = std::filesystem::path(QZV_CHAT_PICTURE_DIR) / "chat-rows.png";
  ASSERT_TRUE(canvas.writePng(picture));

  // The bubbles are drawn: an own bubble in its colour, a received one white.
  auto channels = [&](const View& view, Point local) {
    // The canvas has two pixels to a point, so a point at (10, 20) is read at pixel (20, 40);
    // shifts then take red, green and blue out of the number.
    Point at = view.convertToWindow(local);
    std::uint32_t pixel = canvas.pixel(static_cast<int>(at.x * 2), static_cast<int>(at.y * 2));
    return std::array<int, 3>{int(pixel >> 16 & 0xff), int(pixel >> 8 & 0xff), int(pixel & 0xff)};
  };
  for (const auto& view : table->subviews()) {
    auto* cell = dynamic_cast<EMChatViewCell*>(view.get());
    if (!cell || !cell->messageModel() || cell->messageModel()->type != 1) continue;
    const View& bubble = *cell->bubbleView();
    // Both points lie 4 above the bottom and 3 in from one side, left for an own bubble and right
    // for a received one; an own label starts 8 in, so no letter is hit.
    auto colour = cell->messageModel()->isSender ? channels(bubble, {3, bubble.frame().height - 4})
                                                 : channels(bubble, {bubble.frame().width - 3, bubble.frame().height - 4});
    if (cell->messageModel()->isSender) {
      // Tinted means that blue exceeds green by more than 20, which a grey or white pixel cannot.
      EXPECT_GT(colour[2], colour[1] + 20) << "an own bubble is tinted";
    } else {
      EXPECT_GT(colour[0], 250) << "a received bubble is white";
      EXPECT_GT(colour[1], 250);
    }
  }
}

TEST_F(ChatRowsPictureTest, TheFaceGridAndTheRecordingOverlay) {
  auto panel = View::make<View>();
  panel->setFrame(Rect{0, 0, 320, 380});
  panel->setBackgroundColor(Color::rgb(240, 240, 242));
  auto grid = View::make<FacialView>(app(), Rect{5, 205, 310, 170});
  grid->loadFacialView(1, Size{30, 30});
  panel->addSubview(grid);
  auto overlay = View::make<DXRecordView>(app(), Rect{90, 30, 140, 140});
  im->startRecording();
  // The level is set before the touch, so the overlay has it to read; a twentieth of a second
  // passes before the finger lifts, and the picture reached by then is the one checked.
  im->setRecordingLevel(0.42);
  overlay->recordButtonTouchDown();
  screen.advance(0.05);
  overlay->recordButtonTouchUpInside();
  panel->addSubview(overlay);
  journal->view()->addSubview(panel);
  panel->layoutIfNeeded();

  ViewRenderer renderer(app());
  ScreenCanvas canvas(Size{320, 380});
  canvas.draw(renderer, *panel, Color::rgb(240, 240, 242));
  ASSERT_TRUE(canvas.writePng(std::filesystem::path(QZV_CHAT_PICTURE_DIR) / "chat-faces.png"));
  EXPECT_EQ(overlay->recordAnimationView().image(), ImageRef::bundle("VoiceSearchFeedback010"));
  // The grid starts at y 205 and its 170 points make five rows of 34, so this is 8 into the fifth
  // row: point (232, 349), doubled to pixel (464, 698).
  std::uint32_t send = canvas.pixel(2 * 232, 2 * (205 + 4 * 34 + 8));
  // The mask drops the top byte, leaving red 0a, green 52 and blue 68.
  EXPECT_EQ(send & 0xffffff, 0x0a5268u) << "the send key in its colour";
}

}  // namespace
}  // namespace qzv::test
