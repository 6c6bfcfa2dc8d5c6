// Every operation of the member area as a test case: what a message sends
// from the device state that prepareMemberDevice() lays down.
#pragma once

#include "tests/accounts/AccountsTestApp.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qzv::test {

enum class SentAs { query, form, multipart };

struct MemberOperationCase {
  std::string label;
  std::string message;
  Json inputs;
  std::string serverMethod;
  SentAs sentAs;
  // The business parameters after the system values, in order, as text.
  std::vector<std::pair<std::string, std::string>> params;
  Duration timeout;
  // Changes to the prepared device state before the message is sent.
  std::function<void(AccountsTestApp&)> prepare = {};
};

// Stores sampleMember(), the registration and recovery settings, their
// passwords in the credential store, and the introduction files of
// "musicStr" and "videoStr" (bytes sampleVoice() and sampleVideo()).
void prepareMemberDevice(AccountsTestApp& app);
std::string sampleVoice();
std::string sampleVideo();

const std::vector<MemberOperationCase>& memberOperationCases();

}  // namespace qzv::test
