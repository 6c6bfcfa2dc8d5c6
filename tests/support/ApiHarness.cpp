/*
 * Runs server messages against a fake transport on a manual clock. A test installs the signer and
 * the server, sends a message and steps the loop until it settles, while a recorder notes the
 * states it is shown.
 */
#include "tests/support/ApiHarness.h"

#include "common/UrlAndParam.h"
#include "platform/api/ApiMessageCenter.h"
#include "platform/api/RequestSigner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qzv::test {

void ApiTestApp::settleOrFail(const ApiMessagePtr& message) {
  ASSERT_TRUE(message);
  ASSERT_TRUE(settle(*message)) << message->name() << " did not settle";
}

FakeServer& installFakeServer(Application& app) {
  app.install<RequestSigner>(std::make_shared<UrlAndParam>(app));
  return app.install<HttpTransport>(std::make_shared<FakeServer>(app));
}

bool settle(Application& app, const ApiMessage& message, Duration limit) {
  if (!app.manualClock()) throw std::logic_error("settle() drives a manual clock");
  Duration passed{};
  // Work that is already due runs first, so a message may settle with no clock time spent.
  app.loop().runUntilIdle();
  // The limit is checked before a step, so the last one may pass it: with 10 ms steps a limit of
  // 25 ms ends at 30.
  while (!message.settled() && passed < limit) {
    app.loop().advance(ApiMessageCenter::tickInterval);
    passed += ApiMessageCenter::tickInterval;
  }
  return message.settled();
}

void MessageRecorder::handleMessage(ApiMessage& message) {
  // Noted before the base class handles the message, so the entry holds the state as it arrived.
  seen_.push_back(Seen{message.name(), message.state(), message.sentBy(this)});
  ApiResponder::handleMessage(message);
}

std::vector<ApiMessageState> MessageRecorder::statesOf(const std::string& name) const {
  std::vector<ApiMessageState> states;
  for (const auto& entry : seen_)
    if (entry.name == name) states.push_back(entry.state);
  return states;
}

Json envelope(const std::string& msg, Json more) {
  Json body = {{"msgInfo", {{"msg", msg}, {"msgdetail", msg == "Success" ? "成功" : "操作失败"}}}};
  if (more.is_object()) body.update(more);
  return body;
}

}  // namespace qzv::test
