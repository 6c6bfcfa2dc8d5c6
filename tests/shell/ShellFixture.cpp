/*
 * Sets up the shell on test doubles, drives its delegate and records what it posts. The
 * constructor installs the scripted ImClient and registers the subsystems before it builds the
 * delegate, and leaves the launch to the test, so settings and doubles can still be changed in
 * between. Observers started by watch() append to one shared list, which posts() filters by name;
 * posts made before watch() are not in it.
 */
#include "tests/shell/ShellFixture.h"

#include "accounts/PeopleController.h"
#include "app/Subsystems.h"
#include "accounts/UserController.h"
#include "chat/MessageController.h"
#include "platform/ui/window/Window.h"
#include "tests/support/ApiHarness.h"

namespace qzv::test {

// settle() moves the clock far enough for every slide and tip to end.
ShellFixture::ShellFixture()
    : ServerScreenTest(2), im(screen.app().install<ImClient>(std::make_shared<ScriptedImClient>(screen.app()))) {
  app().shared<UserController>();
  app().shared<PeopleController>();
  app().shared<MessageController>();
  registerSubsystems(app());
  delegate = std::make_unique<AppDelegate>(app());
}

void ShellFixture::overrideSetting(const std::string& key, Json value) {
  const_cast<BuildSettings&>(app().settings()).overlay(Json{{key, std::move(value)}});
}

void ShellFixture::launch() {
  delegate->launch();
  screen.runUntilIdle();
  settle();
}

// "loginStatus" is written after the launch because the load drops it. Opening "main" again then
// lets the market find the flag.
void ShellFixture::launchSignedIn() {
  settings().set("isFirst", Json("second"));
  launch();
  settings().set("loginStatus", Json("logined"));
  root().router().open("main");
  settle();
}

ViewController* ShellFixture::presentedTop() {
  // The cast also gives null when nothing is presented, so both cases end in a null result.
  auto* stack = dynamic_cast<BoardStack*>(root().presented());
  return stack ? stack->top() : nullptr;
}

AlertDialog* ShellFixture::alert() {
  // Dialogs that are no longer showing are passed over, even if still in the window.
  for (const auto& layer : screen.window().rootView().subviews())
    if (auto* dialog = dynamic_cast<AlertDialog*>(layer.get()); dialog && dialog->isShowing()) return dialog;
  return nullptr;
}

void ShellFixture::watch(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    watching_.push_back(app().notifications().observe(name, [this](const Notification& notification) {
      posts_.push_back({notification.name, notification.hasObject(), notification.objectIsTrue(),
                        notification.userInfo});
    }));
}

std::vector<SeenPost> ShellFixture::posts(const std::string& name) const {
  std::vector<SeenPost> found;
  for (const SeenPost& post : posts_)
    if (post.name == name) found.push_back(post);
  return found;
}

ImMessage ShellFixture::message(const std::string& sender, const ImConversationId& conversation, ImMessageBody body,
                                Json ext) {
  ImMessage message;
  message.from = ImUserName(sender);
  message.conversation = conversation;
  message.setExt(std::move(ext));
  message.bodies.push_back(std::move(body));
  return message;
}

}  // namespace qzv::test
