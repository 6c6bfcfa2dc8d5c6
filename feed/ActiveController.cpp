/*
 * Describes the four feed operations as rows, each pairing a server operation with the sources of
 * its parameters, and hands them to ApiController at construction. A source is a key with a
 * function that reads the message's inputs; an empty optional leaves the key out of the request.
 * The photo and text sources both ask imagesOf, so they agree on whether a post has photos.
 */
#include "feed/ActiveController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Utf16.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

constexpr auto longWait = seconds(300);

// A missing or non-array input gives the static empty array, so callers need no null check and the
// returned reference stays valid.
const Json& imagesOf(const ApiMessage& message) {
  static const Json none = Json::array();
  const Json* images = message.input("images");
  return images && images->is_array() ? *images : none;
}

// "imgs": the photos' Base64 texts as they are (the form escapes them
// once); absent without photos.
ParamSource postImages() {
  return {"imgs", [](const ApiMessage& message) -> std::optional<Json> {
            const Json& images = imagesOf(message);
            if (images.empty()) return std::nullopt;
            Json list = Json::array();
            for (const Json& image : images) list.push_back({{"img", textAt(image, "acticeImage")}});
            // The value is a JSON text, not a nested object: the server key "imgs" holds a string
            // that itself contains an "imgs" list.
            return Json(toJsonText(Json{{"imgs", list}}));
          }};
}

// "content": always without photos; with photos only when not blank.
ParamSource postContent() {
  return {"content", [](const ApiMessage& message) -> std::optional<Json> {
            const Json* text = message.input("contents");
            const std::string content = text ? asText(*text) : "";
            // The trim serves only the test: "  " with one photo drops the key, while without
            // photos it goes out untrimmed.
            if (!imagesOf(message).empty() && trimWhitespace(content).empty()) return std::nullopt;
            return Json(content);
          }};
}

// "pid" only when its integer value is not 0.
ParamSource posterId() {
  return {"pid", [](const ApiMessage& message) -> std::optional<Json> {
            const Json* pid = message.input("pid");
            // A value that asInt cannot read counts as 0 and is left out too; otherwise the
            // input's own JSON goes out, not the integer.
            if (!pid || asInt(*pid).value_or(0) == 0) return std::nullopt;
            return *pid;
          }};
}

std::vector<ApiOperation> activeRows(Application& app) {
  using A = ActiveController;
  return {
      ApiOperation::of(A::addActive, {fromOwnId(app, "uid"), postImages(), postContent()})
          .withTimeout(longWait),
      ApiOperation::of(A::searchActive, {fromInput("uid", "uid"), posterId(), fromInput("page_no", "pageNo"),
                         fromInput("page_size", "pageSize")})
          .withTimeout(longWait),
      ApiOperation::of(A::getActiveReplay, {fromInput("uid", "uid"), fromInput("did", "did"), fromInput("cid", "cid"),
                         fromInput("page_no", "pageNo"), fromInput("page_size", "pageSize")}),
      ApiOperation::of(A::getActiveDetail, {fromOwnId(app, "uid"), fromInput("did", "did")}),
  };
}

}  // namespace

ActiveController::ActiveController(Application& app) : ApiController(app, className, activeRows(app)) {}

}  // namespace qzv
