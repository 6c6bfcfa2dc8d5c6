// The pieces that the sources of LocalImClient share: the errors it
// reports, the file names of its store, small reply readers, and the
// store access of its operations (onStore) and the transport queue's helpers.
// Included only by those sources.
#pragma once

#include "platform/im/LocalImClient.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <type_traits>
#include <string_view>
#include <system_error>

namespace qzv {

namespace localim {

inline ImError notSignedIn() { return ImError::make(ImErrorCode::notSignedIn, "not signed in"); }
inline ImError storeError() { return ImError::make(ImErrorCode::storeFailed, "the local message store failed"); }
inline ImError invalid(std::string what) { return ImError::make(ImErrorCode::invalidInput, std::move(what)); }
inline ImError noConversation() { return ImError::make(ImErrorCode::noSuchConversation, "no such conversation"); }

inline std::int64_t millisecondsOf(TimePoint moment) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

inline bool isFile(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The file names of a message's files in the store's folder, after `stem`.
inline std::string fileName(const std::string& stem, ImBodyType type, bool thumbnail) {
  if (thumbnail) return stem + "-thumb.jpg";
  switch (type) {
    case ImBodyType::image: return stem + ".jpg";
    case ImBodyType::video: return stem + ".mp4";
    case ImBodyType::voice: return stem + ".wav";
    default: return stem;
  }
}

// The stem of a received message's files: its id is unique only within its
// conversation and sender, so both name the file too ("~" is in none of them).
inline std::string receivedFileStem(const ImMessage& message) {
  return (message.isGroup() ? "g~" : "u~") + message.conversation.partner() + "~" + message.from.text() + "~" +
         message.id.text();
}

inline Json conversationParams(const ImConversationId& id) {
  return Json{{"to", id.partner()}, {"isGroup", id.isGroup()}};
}

template <class T>
void call(const std::function<void(const T&)>& done, const T& value) {
  if (done) done(value);
}

// The member `key` of a successful reply, read by `parse`; a reply that does
// not parse is an error.
template <class T, class Parse>
ImResult<T> parseReply(const ImResult<Json>& reply, std::string_view key, Parse parse) {
  if (!reply) return reply.error();
  const Json* value = member(reply.value(), key);
  auto parsed = parse(value ? *value : Json());
  if (!parsed) return ImError::make(ImErrorCode::transferFailed, "a malformed reply of the service");
  return *parsed;
}

inline ImError sessionChanged() {
  return ImError::make(ImErrorCode::sessionEnded, "the session ended before the service answered");
}

}  // namespace localim

template <class Work, class Then>
void LocalImClient::onTransport(Work work, Then then) {
  std::weak_ptr<bool> alive = alive_;
  MainLoop& loop = app_.loop();
  queue_->async([alive, &loop, work = std::move(work), then = std::move(then)]() mutable {
    if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
      work();
      loop.post([alive, then] {
        if (alive.lock()) then();
      });
    } else {
      auto result = work();
      loop.post([alive, then, result = std::move(result)] {
        if (alive.lock()) then(result);
      });
    }
  });
}

template <class Work>
std::invoke_result_t<Work&> LocalImClient::onTransportNow(Work work) {
  using Result = std::invoke_result_t<Work&>;
  std::promise<Result> answer;
  auto future = answer.get_future();
  queue_->async([&] {
    if constexpr (std::is_void_v<Result>) {
      work();
      answer.set_value();
    } else {
      answer.set_value(work());
    }
  });
  return future.get();
}

// Runs `work` on the signed-in account's store: not signed in without one,
// a store error (logged) when the database fails.
template <class Result, class Work>
Result LocalImClient::onStore(Work work) {
  auto store = currentStore();
  if (!store) return Result(localim::notSignedIn());
  try {
    return work(*store);
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: store: ") + error.what());
    return Result(localim::storeError());
  }
}

}  // namespace qzv
