#include "platform/render/ScriptRunner.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/view/ScrollView.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv {
namespace {

class ProbeBoard : public Board {
 public:
  ProbeBoard(Application& app, std::string className) : Board(app) {
    declareClass(std::move(className));
    handle("commit", [this](ViewSignal&) { query("#agreement").text("已提交"); });
  }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() : screen({std::filesystem::path(QZV_SOURCE_DIR) / "tests/platform/render/templates"}) {}

  void open(const char* className) {
    screen.open<ProbeBoard>(className);
    screen.advance(1);
  }

  test::ScreenHarness screen;
  test::TempDir shots;
  ScriptRunner runner{screen.app(), screen.window(), shots.path()};
};

TEST_F(ScriptRunnerTest, StepsTapTypeWaitShootAndReadTheScreen) {
  open("RenderFormProbe_iPhone");
  TimePoint before = screen.app().now();
  std::optional<ScriptFailure> failure = runner.run(
      "# a sign-in\n"
      "\n"
      "expect-text 请输入手机号\n"
      "type #mobile 13800138000\n"
      "expect-text 13800138000\n"
      "tap #commit\n"
      "wait 1.5\n"
      "expect-text 已提交\n"
      "shot form\n");
  ASSERT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
  EXPECT_EQ(screen.text("#mobile"), "13800138000");
  EXPECT_EQ(screen.app().now() - before, seconds(1.5));
  ImagePtr shot = ImageDecoder::decodeFile(shots.path() / "form.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->pixelWidth(), 640);
  EXPECT_EQ(shot->pixelHeight(), 1136);
}

TEST_F(ScriptRunnerTest, ATapAtAPointReachesWhatIsThere) {
  open("RenderFormProbe_iPhone");
  ASSERT_FALSE(runner.run("tap 197 106\n"));  // the middle of the phone number field
  EXPECT_EQ(screen.window().firstResponder(), screen.find("#mobile"));
}

TEST_F(ScriptRunnerTest, ASwipeAcrossAnElementDragsIt) {
  open("RenderAlertProbe_iPhone");
  auto* wheel = dynamic_cast<ScrollView*>(screen.find("#wheel"));
  ASSERT_TRUE(wheel);
  ASSERT_FALSE(runner.run("swipe up #wheel\nwait 1\n"));
  EXPECT_GT(wheel->contentOffset().y, 0);
}

TEST_F(ScriptRunnerTest, ADragMovesAFingerBetweenTwoPoints) {
  open("RenderAlertProbe_iPhone");
  auto* wheel = dynamic_cast<ScrollView*>(screen.find("#wheel"));
  ASSERT_TRUE(wheel);
  const Rect frame = wheel->frameInWindow();
  const Point centre = frame.center();
  ASSERT_FALSE(runner.run("drag " + std::to_string(centre.x) + " " + std::to_string(centre.y + 30) + " " +
                          std::to_string(centre.x) + " " + std::to_string(centre.y - 30) + "\nwait 1\n"));
  EXPECT_GT(wheel->contentOffset().y, 0);
}

TEST_F(ScriptRunnerTest, TheFirstFailingLineStopsTheScriptWithItsReason) {
  open("RenderFormProbe_iPhone");
  struct Case {
    const char* script;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"expect-text 请输入手机号\nexpect-text 不在屏幕上\ntap #commit\n", 2, "the screen does not show \"不在屏幕上\""},
      {"tap #nowhere\n", 1, "no visible element #nowhere"},
      {"# fine\ntype #agreement 你好\n", 2, "#agreement does not take typing"},
      {"jump #commit\n", 1, "unknown step \"jump\""},
      {"wait soon\n", 1, "wait needs a number of seconds"},
      {"tap 10 abc\n", 1, "tap needs #id or two numbers X Y"},
      {"swipe sideways\n", 1, "swipe needs left, right, up or down"},
      {"drag 10 20 30\n", 1, "drag needs four numbers X1 Y1 X2 Y2"},
      {"shot ../outside\n", 1, "shot needs a plain name (no folders)"},
      {"expect-text\n", 1, "expect-text needs a text"},
  };
  for (const Case& c : cases) {
    std::optional<ScriptFailure> failure = runner.run(c.script);
    ASSERT_TRUE(failure) << c.script;
    EXPECT_EQ(failure->line, c.line) << c.script;
    EXPECT_EQ(failure->reason, c.reason) << c.script;
  }
  EXPECT_TRUE(std::filesystem::is_empty(shots.path()));
  EXPECT_NE(screen.text("#agreement"), "已提交");  // the step after a failure never ran
}

TEST_F(ScriptRunnerTest, AHiddenOrCoveredElementIsNotVisible) {
  open("RenderFormProbe_iPhone");
  screen.find("#commit")->setHidden(true);
  std::optional<ScriptFailure> failure = runner.run("tap #commit\n");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, "no visible element #commit");
  ASSERT_FALSE(runner.run("expect-text 记住密码\n"));
  screen.find("#tip")->setHidden(true);
  EXPECT_TRUE(runner.run("expect-text 网络错误！\n"));
}

TEST_F(ScriptRunnerTest, ATapAimedAtACoveredElementFailsWithItsLineAndReachesNothing) {
  open("RenderFormProbe_iPhone");
  struct Case {
    const char* what;
    std::function<void()> cover;
  };
  const Case cases[] = {
      {"an alert over the screen",
       [this] { AlertDialog::make(screen.app(), "提示", "退出登录", "确定", {"取消"})->show(); }},
      {"a view lying over the button",
       [this] {
         View* commit = screen.find("#commit");
         auto lid = std::make_shared<View>();
         lid->setFrame(commit->frameInWindow());
         screen.window().rootView().addSubview(lid);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open("RenderFormProbe_iPhone");
    c.cover();
    screen.advance(1);
    std::optional<ScriptFailure> failure = runner.run("expect-text 请输入手机号\ntap #commit\nexpect-text 已提交\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_NE(failure->reason.find("#commit is covered"), std::string::npos) << failure->reason;
    EXPECT_NE(screen.text("#agreement"), "已提交") << "the covered button was reached";
  }
}

}  // namespace
}  // namespace qzv
