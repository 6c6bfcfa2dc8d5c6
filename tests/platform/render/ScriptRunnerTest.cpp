/*
 * Runs step scripts against a board drawn from test templates and checks what the screen shows,
 * which line failed and why, and how far the application's clock moved. The clock is the loop's
 * own: `run` moves it on while a step waits, so a change a step has to wait for is queued before
 * `run` is called. A tap proves itself through the board, whose handler writes 已提交 into #agreement
 * when the commit signal arrives. `run` gives back an empty optional when the whole script went
 * through, so ASSERT_FALSE on its result means success.
 */
#include "platform/render/ScriptRunner.h"
#include "generated/BuildPaths.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/view/ImageView.h"
#include "tests/support/render/FakeWebServer.h"
#include "tests/support/render/SamplePictures.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace qzv {
namespace {

using test::fileBytes;

// Leaves two marks when its button is tapped: a text that scripts can look for, and the time,
// which shows whether the tap came too early.
class ProbeBoard : public Board {
 public:
  ProbeBoard(Application& app, std::string className) : Board(app) {
    declareClass(std::move(className));
    handle("commit", [this, &app](ViewSignal&) {
      query("#agreement").text("已提交");
      committedAt = app.now();
    });
  }
  // Empty until the button is reached. A later tap overwrites it, and a newly opened board starts
  // empty again.
  std::optional<TimePoint> committedAt;
};

// Members are built in the order they are declared, and the runner's initialiser uses both
// `screen` and `shots`, so it has to stay below them.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() : screen({std::filesystem::path(QZV_SOURCE_DIR) / "tests/platform/render/templates"}) {}

  // May be called several times in one test: `board` then points to the new board, with no tap
  // recorded. The screen is advanced before returning, so a start time taken afterwards does not
  // include the opening.
  void open(const char* className) {
    board = screen.open<ProbeBoard>(className);
    screen.advance(1);
  }

  // Runs `change` after `delay` of the loop's clock.
  void later(double delay, std::function<void()> change) {
    // The change fires only while something moves the loop on, normally the `run` that follows.
    // Whatever `change` captures by reference must therefore live until that run is over.
    screen.app().loop().after(seconds(delay), std::move(change));
  }

  // Moves #commit down and back over `duration`, as a board sliding in would.
  void slideCommit(double duration) {
    // The button ends where it began: with y = 300 it is put at 500 and slides back to 300. The
    // frame to return to is read before the move, since afterwards it would be the lowered one.
    std::shared_ptr<View> commit = screen.find("#commit")->shared();
    Rect frame = commit->frame();
    commit->setFrame({frame.x, frame.y + 200, frame.width, frame.height});
    screen.app().shared<Animator>().run(Animation({.duration = seconds(duration)}).frame(commit, frame));
  }

  std::shared_ptr<ProbeBoard> board;
  test::ScreenHarness screen;
  test::TempDir shots;
  ScriptRunner runner{screen.app(), screen.window(), shots.path()};
};

// The script is split in two so that the clock can be read in between. The second part must take
// exactly the 1.5 s of its wait: the text is already there and the screen is at rest, so neither
// expect-text nor shot may add time.
TEST_F(ScriptRunnerTest, StepsTapTypeWaitShootAndReadTheScreen) {
  open("RenderFormProbe_iPhone");
  std::optional<ScriptFailure> failure = runner.run(
      "# a sign-in\n"
      "\n"
      "expect-text 请输入手机号\n"
      "type #mobile 13800138000\n"
      "expect-text 13800138000\n"
      "tap #commit\n");
  ASSERT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
  TimePoint before = screen.app().now();
  failure = runner.run("wait 1.5\nexpect-text 已提交\nshot form\n");
  ASSERT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
  EXPECT_EQ(screen.text("#mobile"), "13800138000");
  EXPECT_EQ(screen.app().now() - before, seconds(1.5));
  ImagePtr shot = ImageDecoder::decodeFile(shots.path() / "form.png");
  ASSERT_TRUE(shot);
  // Two pixels a point: 640 x 1136 pixels are a screen of 320 x 568 points.
  EXPECT_EQ(shot->pixelWidth(), 640);
  EXPECT_EQ(shot->pixelHeight(), 1136);
}

// The step names no element, so the point has to follow the template: if the field moves there,
// the numbers here must move with it.
TEST_F(ScriptRunnerTest, ATapAtAPointReachesWhatIsThere) {
  open("RenderFormProbe_iPhone");
  ASSERT_FALSE(runner.run("tap 197 106\n"));  // the middle of the phone number field
  EXPECT_EQ(screen.window().firstResponder(), screen.find("#mobile"));
}

// A finger going up pulls later content into view, so the offset grows from 0. How far it goes is
// left open; only the direction is checked.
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
  // Script points are measured in the window, hence the wheel's frame in the window and not the
  // one in its parent.
  const Rect frame = wheel->frameInWindow();
  const Point centre = frame.center();
  // The finger travels 60 points upwards, from 30 below the centre to 30 above it.
  // `std::to_string` writes six decimals, as in 160.000000, so the step has to read fractions too.
  ASSERT_FALSE(runner.run("drag " + std::to_string(centre.x) + " " + std::to_string(centre.y + 30) + " " +
                          std::to_string(centre.x) + " " + std::to_string(centre.y - 30) + "\nwait 1\n"));
  EXPECT_GT(wheel->contentOffset().y, 0);
}

// All cases run on the same board without reopening it, which works because none of them may
// change it. The reasons are compared word for word, so rewording a message in the runner means
// changing it here as well.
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

// Hiding is tried on both ways of finding something: by id for a tap, and by the text shown for
// expect-text. The text 记住密码 is looked for in between to show that hiding the button did not take
// the rest of the screen with it.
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
         // The lid goes into the window's root view and not beside the button, so it needs the
         // button's frame in the window.
         lid->setFrame(commit->frameInWindow());
         screen.window().rootView().addSubview(lid);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh board for each case, so that neither the cover nor a mark left by the case before
    // can decide this one.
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

TEST_F(ScriptRunnerTest, StepsWaitForWhatTheyNeedAndGoOnAsSoonAsItIsThere) {
  struct Case {
    const char* what;
    std::function<void()> holdBack;  // keeps the step from going on until 3 s have passed
    const char* script;
  };
  const Case cases[] = {
      {"a text that a reply shows later",
       [this] { later(3, [this] { screen.find("#agreement")->setText("已提交"); }); }, "expect-text 已提交\n"},
      {"a button that appears later",
       [this] {
         screen.find("#commit")->setHidden(true);
         later(3, [this] { screen.find("#commit")->setHidden(false); });
       },
       "tap #commit\n"},
      {"a button under an alert that goes away",
       [this] {
         auto alert = AlertDialog::make(screen.app(), "提示", "退出登录", "确定", {"取消"});
         alert->show();
         later(3, [alert] { alert->dismiss(); });
       },
       "tap #commit\n"},
      {"a button on a board that is still sliding in", [this] { slideCommit(3); }, "tap #commit\n"},
      {"a button found by its title once it shows",
       [this] {
         // The button gets a title of its own because the agreement's text holds its usual 登录.
         // While the button is hidden, a search for 登录 could settle on the agreement instead of
         // waiting.
         screen.find("#commit")->setText("提交");
         screen.find("#commit")->setHidden(true);
         later(3, [this] { screen.find("#commit")->setHidden(false); });
       },
       "tap-text 提交\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open("RenderFormProbe_iPhone");
    // Taken before `holdBack`, so that the 3 s of the delayed change and the time measured below
    // count from the same moment.
    const TimePoint start = screen.app().now();
    c.holdBack();
    std::optional<ScriptFailure> failure = runner.run(c.script);
    ASSERT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
    EXPECT_GE(screen.app().now() - start, seconds(3));
    // The second of slack leaves room for the step to notice the change and for an alert to go
    // away, but not for waiting on to the 20 s limit.
    EXPECT_LT(screen.app().now() - start, seconds(4)) << "the step waited on after it could go on";
    EXPECT_EQ(screen.text("#agreement"), "已提交");
    // Empty in the first case, where the text is set directly and nothing is tapped.
    if (board->committedAt) {
      EXPECT_GE(*board->committedAt - start, seconds(3)) << "tapped too early";
    }
  }
}

TEST_F(ScriptRunnerTest, AStepThatWaitsInVainFailsAfterTheLimitNamingItsLineAndWhatItWaitedFor) {
  struct Case {
    const char* script;
    const char* reason;
  };
  const Case cases[] = {
      {"expect-text 请输入手机号\nexpect-text 不在屏幕上\n", "the screen does not show \"不在屏幕上\""},
      {"expect-text 请输入手机号\ntap #nowhere\n", "no visible element #nowhere"},
      {"expect-text 请输入手机号\ntap-text 不在屏幕上\n", "no visible view shows \"不在屏幕上\""},
      {"expect-text 请输入手机号\ntype #nowhere 你好\n", "no visible element #nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    open("RenderFormProbe_iPhone");
    const TimePoint start = screen.app().now();
    std::optional<ScriptFailure> failure = runner.run(c.script);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_EQ(failure->reason, c.reason);
    EXPECT_GE(screen.app().now() - start, seconds(20));
    EXPECT_LT(screen.app().now() - start, seconds(21));
  }
}

TEST_F(ScriptRunnerTest, TheWaitLimitComesFromTheEnvironmentOrTheRunner) {
  open("RenderFormProbe_iPhone");
  // The first run gives up about 20 s in, some 5 s before this text appears.
  later(25, [this] { screen.find("#agreement")->setText("已提交"); });
  EXPECT_TRUE(runner.run("expect-text 已提交\n")) << "found after the default limit";
  ::setenv("QZV_SCRIPT_WAIT_LIMIT", "30", 1);
  // The variable is set only while this runner is being built, so it does not reach runners that
  // later tests in the same process build.
  ScriptRunner patient(screen.app(), screen.window(), shots.path());
  ::unsetenv("QZV_SCRIPT_WAIT_LIMIT");
  std::optional<ScriptFailure> failure = patient.run("expect-text 已提交\n");
  EXPECT_FALSE(failure) << failure->reason;

  // A text not used before, since 已提交 is already on the screen by now. With a limit of 1 s the
  // step gives up about 2 s before the change.
  later(3, [this] { screen.find("#agreement")->setText("又提交"); });
  runner.setWaitLimit(seconds(1));
  failure = runner.run("expect-text 又提交\n");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, "the screen does not show \"又提交\"");
}

TEST_F(ScriptRunnerTest, ATapOnATextReachesTheViewShowingItRatherThanOneThatHoldsIt) {
  open("RenderFormProbe_iPhone");
  // The agreement in front of the button holds "登录" too; the button shows it alone.
  ASSERT_FALSE(runner.run("tap-text 登录\nexpect-text 已提交\n"));
  open("RenderFormProbe_iPhone");
  // With no view showing the text alone, the front-most one that holds it.
  screen.find("#commit")->setText("立即登录");
  // 立即登 is a part of the title 立即登录, so no view shows it alone and the search falls back to views
  // that hold it.
  ASSERT_FALSE(runner.run("tap-text 立即登\nexpect-text 已提交\n"));
  open("RenderFormProbe_iPhone");
  // The alert's 退出登录 holds 登录 as well and lies in front, yet the button behind it shows exactly
  // that text. The step must report the button as covered rather than settle for the alert.
  AlertDialog::make(screen.app(), "提示", "退出登录", "确定", {"取消"})->show();
  // A covered element may still come free, so the step waits out its limit before failing; 2 s
  // replaces the default 20.
  runner.setWaitLimit(seconds(2));
  std::optional<ScriptFailure> failure = runner.run("tap-text 登录\n");
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->reason.find("\"登录\" is covered"), std::string::npos) << failure->reason;
  EXPECT_NE(screen.text("#agreement"), "已提交");
}

TEST_F(ScriptRunnerTest, ATapOnALabelUnderItsRowsButtonReachesTheButtonAndNothingFromOutsideTheRow) {
  // A list row whose name lies under the row's detail button, as an order row's does.
  struct Case {
    // `reached` is true just where the label lets touches through and the view in front belongs to
    // the same row. A label that takes touches was meant itself, so the button over it counts as a
    // cover.
    const char* what;
    bool labelTakesTouches;
    bool lidOverTheRow;
    bool reached;
  };
  const Case cases[] = {
      {"a name that takes no touches", false, false, true},
      {"a name that takes touches itself", true, false, false},
      {"a view from outside the row lying over it", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open("RenderFormProbe_iPhone");
    auto row = std::make_shared<TemplateCell>(screen.app());
    row->setFrame({0, 300, 320, 90});
    auto name = std::make_shared<Label>();
    name->setText("青瓷茶杯一对");
    name->setFrame({92, 10, 200, 20});
    name->setUserInteractionEnabled(c.labelTakesTouches);
    auto detail = std::make_shared<Button>();
    // Spans x 90 to 320 over the row's whole height, while the name spans 92 to 292, so no point
    // of the name is free of the button. It is also added after the name, which puts it in front.
    detail->setFrame({90, 0, 230, 90});
    int opened = 0;
    detail->addAction(ControlEvent::touchUpInside, [&opened] { ++opened; });
    row->addSubview(name);
    row->addSubview(detail);
    screen.window().rootView().addSubview(row);
    if (c.lidOverTheRow) {
      auto lid = std::make_shared<View>();
      lid->setFrame(row->frameInWindow());
      screen.window().rootView().addSubview(lid);
    }
    screen.advance(1);
    runner.setWaitLimit(seconds(2));
    std::optional<ScriptFailure> failure = runner.run("tap-text 青瓷茶杯一对\n");
    EXPECT_EQ(!failure, c.reached) << (failure ? failure->reason : "");
    if (failure) EXPECT_NE(failure->reason.find("\"青瓷茶杯一对\" is covered"), std::string::npos) << failure->reason;
    // One tap must give one action, so the count would also show a tap delivered twice.
    EXPECT_EQ(opened, c.reached ? 1 : 0);
  }
}

TEST_F(ScriptRunnerTest, AStepTakesTheValuesOfTheEnvironmentVariablesItNames) {
  ::setenv("QZV_TEST_MARK", "第2次", 1);
  open("RenderFormProbe_iPhone");
  // The unset variable in the comment line must not fail the script, so comments are passed over
  // before names are replaced. The second line names a variable twice, and both places get its
  // value.
  std::optional<ScriptFailure> failure =
      runner.run("# ${QZV_TEST_UNSET} in a comment\ntype #mobile 你好${QZV_TEST_MARK}，再见${QZV_TEST_MARK}\n"
                 "expect-text 你好第2次，再见第2次\n");
  EXPECT_FALSE(failure) << failure->reason;
  EXPECT_EQ(screen.text("#mobile"), "你好第2次，再见第2次");
  ::unsetenv("QZV_TEST_MARK");

  struct Case {
    const char* step;
    const char* reason;
  };
  const Case cases[] = {
      {"type #mobile 你好${QZV_TEST_MARK}\n", "the environment variable QZV_TEST_MARK is not set"},
      {"expect-text ${QZV_TEST_MARK\n", "a ${ without its }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    open("RenderFormProbe_iPhone");
    failure = runner.run(c.step);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 1);
    EXPECT_EQ(failure->reason, c.reason);
    // Replacement comes before the step acts: if the field held 你好, the step would have typed the
    // part in front of the missing value.
    EXPECT_EQ(screen.text("#mobile"), "") << "the step ran without its value";
  }
}

// The shot is compared with a second one written once the button is at rest. A picture taken
// during the slide would have the button lower down and so differ in its bytes.
TEST_F(ScriptRunnerTest, AShotWaitsForTheScreenToComeToRest) {
  open("RenderFormProbe_iPhone");
  const TimePoint start = screen.app().now();
  slideCommit(2);
  ASSERT_FALSE(runner.run("shot sliding\n"));
  EXPECT_GE(screen.app().now() - start, seconds(2));
  EXPECT_FALSE(screen.app().shared<Animator>().isAnimating(*screen.find("#commit")));
  ASSERT_TRUE(runner.writeShot(shots.path() / "at-rest.png"));
  EXPECT_EQ(fileBytes(shots.path() / "sliding.png"), fileBytes(shots.path() / "at-rest.png"));
}

// The tip is taken away after 3 s by a queued change, so a shot that did not wait would end too
// soon and have the tip in its picture. `kind()` is empty once no tip is shown.
TEST_F(ScriptRunnerTest, AShotWaitsForTheLoadingTipToGo) {
  open("RenderFormProbe_iPhone");
  auto& tips = screen.app().shared<ToastCenter>();
  tips.showLoading(*board);
  const TimePoint start = screen.app().now();
  later(3, [&] { tips.dismiss(*board); });
  ASSERT_FALSE(runner.run("shot loaded\n"));
  EXPECT_GE(screen.app().now() - start, seconds(3));
  EXPECT_FALSE(tips.kind());
  ASSERT_TRUE(runner.writeShot(shots.path() / "without-tip.png"));
  EXPECT_EQ(fileBytes(shots.path() / "loaded.png"), fileBytes(shots.path() / "without-tip.png"));
}

TEST_F(ScriptRunnerTest, AShotShowsAPictureThatArrivedAfterTheFirstDrawing) {
  open("RenderFormProbe_iPhone");
  // Installed before the picture view is added, so that the picture's first request already goes
  // to the fake server.
  auto& server = screen.app().install<HttpTransport>(std::make_shared<test::FakeWebServer>(screen.app()));
  const std::string address = "http://img.qzv.example/late.png";
  server.answer(address, 200, test::solidPng(4, 4, test::Rgba{0, 0, 255, 255}));
  // Keeps the answer back so that the first drawing has to do without the picture; it is let go 1
  // s into the run.
  server.hold(address);
  auto picture = View::make<ImageView>();
  picture->setFrame({0, 0, 40, 40});
  picture->setImage(ImageRef::remote(address));
  screen.window().rootView().addSubview(picture);
  later(1, [&] { server.release(address); });
  ASSERT_FALSE(runner.run("shot arrived\n"));
  // The picture is drawn more than once but fetched once: drawing again while the answer is on its
  // way must not ask anew.
  EXPECT_EQ(server.transfers(address), 1);
  ASSERT_TRUE(runner.writeShot(shots.path() / "redrawn.png"));
  EXPECT_EQ(fileBytes(shots.path() / "arrived.png"), fileBytes(shots.path() / "redrawn.png"));
}

}  // namespace
}  // namespace qzv
