// The one-to-one message as it travels between clients: a <message> of type
// "chat" whose id is the message id, a <body> readable by any client, the
// body record as JSON in <payload xmlns='urn:qzv:im:payload'>, the extension
// dictionary as JSON in <ext xmlns='urn:qzv:im:ext'>, a request of a delivery
// receipt and the mark that read markers may follow. A group message is the
// same content in a <message> of type "groupchat" to the group's room.
// Stateless; any thread.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/xmpp/XmppXml.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qzv::xmppcodec {

inline constexpr const char* payloadNs = "urn:qzv:im:payload";
inline constexpr const char* extNs = "urn:qzv:im:ext";

// The extension dictionary written into, and read from, its element. A
// dictionary that does not parse or is no object reads as nullopt.
std::string extToElement(const Json& ext);
std::optional<Json> extFromElement(xmppxml::Stanza* ext);

// The stanza of a message "id" with the wire body "body" and "ext" to `to`;
// a "timestamp" (ms) goes along as its delay stamp, for other clients: this
// client dates what it receives by the server alone.
std::string chatStanza(const std::string& to, const Json& params);

// The groupchat stanza of the same message to the room `room`.
std::string groupStanza(const std::string& room, const Json& params);

// The "id", "timestamp", "body" and "ext" of a received message, or nullopt
// when it is no message of this client's kind. The timestamp is `stampMs`,
// the server's: its archive's stamp or the arrival; a <delay> inside the
// message is the sender's clock and is not read.
std::optional<Json> messageContent(xmppxml::Stanza* message, std::int64_t stampMs);

// The wire form of a received chat stanza (see imjson::messageToWire), or
// nullopt when it is no message of this client's kind. The sender is the
// stanza's "from" as the server stamped it, never a name inside it; it must
// be an account of `domain`. `stampMs` is the server's time of the message.
std::optional<Json> wireMessage(xmppxml::Stanza* message, const std::string& domain, std::int64_t stampMs);

// Milliseconds since 1970 of an XEP-0082 time ("2026-12-19T11:20:27.123Z").
std::optional<std::int64_t> parseStamp(const std::string& stamp);
// The XEP-0082 time of milliseconds since 1970, to the millisecond.
std::string formatStamp(std::int64_t ms);

}  // namespace qzv::xmppcodec
