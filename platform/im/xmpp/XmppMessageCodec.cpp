/*
 * Builds outgoing message stanzas from a JSON record and turns received stanzas back into one,
 * giving nullopt when a required part fails its check. Both outgoing kinds take their content from
 * one builder, so a chat and a group message differ only in the envelope around it. On the way in,
 * wireMessage checks the sender's address, leaves the content to messageContent and then adds the
 * addresses. The XML is joined from strings, so text from a caller goes through escape first. The
 * last two functions convert between milliseconds and stamp text.
 */
#include "platform/im/xmpp/XmppMessageCodec.h"

#include "platform/im/ImIds.h"
#include "platform/im/ImJsonCodec.h"

#include <strophe.h>

#include <cstdio>
#include <ctime>

namespace qzv::xmppcodec {

using namespace xmppxml;

std::string extToElement(const Json& ext) {
  // Null counts as no object, so a message without extensions carries no element at all, and the
  // reading side then leaves "ext" null.
  if (!ext.is_object()) return {};
  return std::string("<ext xmlns='") + extNs + "'>" + escape(toJsonText(ext)) + "</ext>";
}

std::optional<Json> extFromElement(Stanza* ext) {
  auto parsed = parseJson(text(ext));
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return *parsed;
}

namespace {

// What a client without this payload shows.
std::string readableBody(const Json& body) {
  // A string "text" wins even when empty; an empty "address" falls through to the placeholder.
  if (const Json* value = member(body, "text"); value && value->is_string()) return value->get<std::string>();
  if (const Json* value = member(body, "address"); value && value->is_string() && !value->get<std::string>().empty())
    return value->get<std::string>();
  return "[attachment]";
}

// The body, payload and extension elements of a message.
std::string contentElements(const Json& params) {
  // A missing body becomes an empty object, which still yields a payload element and the
  // placeholder text.
  const Json body = params.value("body", Json::object());
  std::string xml = "<body>" + escape(readableBody(body)) + "</body>";
  xml += std::string("<payload xmlns='") + payloadNs + "'>" + escape(toJsonText(body)) + "</payload>";
  return xml + extToElement(params.value("ext", Json()));
}

}  // namespace

std::string chatStanza(const std::string& to, const Json& params) {
  std::string xml = "<message type='chat' to='" + escape(to) + "' id='" + escape(textAt(params, "id")) + "'>";
  xml += contentElements(params);
  if (auto sent = intAt(params, "timestamp"))
    xml += "<delay xmlns='urn:xmpp:delay' stamp='" + formatStamp(*sent) + "'/>";
  xml += "<request xmlns='urn:xmpp:receipts'/><markable xmlns='urn:xmpp:chat-markers:0'/>";
  xml += "<store xmlns='urn:xmpp:hints'/></message>";
  return xml;
}

std::string groupStanza(const std::string& room, const Json& params) {
  std::string xml = "<message type='groupchat' to='" + escape(room) + "' id='" + escape(textAt(params, "id")) + "'>";
  xml += contentElements(params);
  if (auto sent = intAt(params, "timestamp"))
    xml += "<delay xmlns='urn:xmpp:delay' stamp='" + formatStamp(*sent) + "'/>";
  return xml + "</message>";
}

std::optional<Json> messageContent(Stanza* message, std::int64_t stampMs) {
  std::string id = attribute(message, "id");
  if (!isSafeImToken(id)) return std::nullopt;
  Json body;
  // The payload takes precedence over the readable body. One that does not parse rejects the whole
  // message instead of falling back to the body, which may be no more than a placeholder.
  if (Stanza* payload = child(message, "payload", payloadNs)) {
    auto parsed = parseJson(text(payload));
    if (!parsed) return std::nullopt;
    body = *parsed;
  } else {
    // Without a payload the plain text is the content; a stanza with neither, as other clients
    // send for mere signals, is no message.
    std::string plain = text(child(message, "body"));
    if (plain.empty()) return std::nullopt;
    body = Json{{"type", 1}, {"text", plain}};
  }
  if (!imjson::bodyFromWire(body)) return std::nullopt;
  Json ext;
  // A missing element leaves ext null, but a damaged one rejects the message.
  if (Stanza* element = child(message, "ext", extNs)) {
    auto parsed = extFromElement(element);
    if (!parsed) return std::nullopt;
    ext = *parsed;
  }
  // The sender's own <delay> is its clock, not the server's: it never dates the message.
  return Json{{"id", id}, {"timestamp", stampMs}, {"body", body}, {"ext", ext}};
}

std::optional<Json> wireMessage(Stanza* message, const std::string& domain, std::int64_t stampMs) {
  std::string from = attribute(message, "from");
  // The qualified name is needed: the parameter `domain` hides the function. An empty node is the
  // address of a server, not of an account.
  if (xmppxml::domain(from) != domain || node(from).empty()) return std::nullopt;
  auto wire = messageContent(message, stampMs);
  if (!wire) return std::nullopt;
  (*wire)["from"] = node(from);
  (*wire)["to"] = node(attribute(message, "to"));
  (*wire)["isGroup"] = false;
  return wire;
}

std::optional<std::int64_t> parseStamp(const std::string& stamp) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  // %n stores how many characters were read and does not count towards the six;
  // "2026-12-19T11:20:27" sets used to 19, where the fraction or the Z must follow.
  if (std::sscanf(stamp.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) != 6)
    return std::nullopt;
  std::int64_t millis = 0;
  std::size_t at = static_cast<std::size_t>(used);
  if (at < stamp.size() && stamp[at] == '.') {
    // Digits after the third are read past but not counted in, and missing ones are filled with
    // zeros: ".5" gives 500, ".1239" gives 123.
    int digits = 0;
    for (++at; at < stamp.size() && std::isdigit(static_cast<unsigned char>(stamp[at])); ++at)
      if (digits++ < 3) millis = millis * 10 + (stamp[at] - '0');
    for (; digits < 3; ++digits) millis *= 10;
  }
  // Only UTC is accepted; a stamp with an offset such as "+02:00" yields nullopt.
  if (at >= stamp.size() || stamp[at] != 'Z') return std::nullopt;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  std::time_t seconds = timegm(&parts);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(seconds) * 1000 + millis;
}

std::string formatStamp(std::int64_t ms) {
  // Rounds down for times before 1970 too, so that the millisecond part stays between 0 and 999:
  // -1 gives second -1 and 999 ms, where plain division would give second 0 and -1 ms.
  std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                static_cast<int>(ms - static_cast<std::int64_t>(seconds) * 1000));
  return text;
}

}  // namespace qzv::xmppcodec
