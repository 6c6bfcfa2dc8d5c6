/*
 * Builds the signed-in world the message centre tests start from, and the JSON and messages they
 * feed it. The constructor installs the scripted client, signs it in and stores the same member
 * before it registers the subsystems, so these start with a known user.
 */
#include "tests/chat/MessageCentreFixture.h"

#include "accounts/CurrentUserStore.h"
#include "app/Subsystems.h"

namespace qzv::test {

Json ownMember() {
  return {{"user_id", "10001"}, {"user_hxid", "qzv10001"}, {"user_nick", "小青"},
          {"user_imgs", Json::array({{{"img_url", "http://127.0.0.1/own.png"}}})},
          {"user_email", "own@example.com"}, {"user_birthday", "1990-03-08"}, {"user_age", "36"}};
}

Json replyWith(Json keys, const std::string& msg) {
  Json reply = {{"msgInfo", {{"msg", msg}, {"msgdetail", msg == "Success" ? "" : "服务器说不行"}}}};
  // A `{}` argument arrives as null, not as an object, and then adds nothing to the envelope.
  if (keys.is_object()) reply.update(keys);
  return reply;
}

// The own summary comes first and the partner second; tests that change the partner's picture rely
// on index 1.
Json oneToOneExt(const std::string& partnerHxid, const std::string& partnerNick, const std::string& partnerId) {
  return {{"userData", Json::array({{{"user_nick", "小青"}, {"user_hxid", "qzv10001"}, {"user_id", "10001"},
                                      {"user_imgs", Json::array()}},
                                     {{"user_nick", partnerNick}, {"user_hxid", partnerHxid}, {"user_id", partnerId},
                                      {"user_imgs", Json::array({{{"img_url", "http://127.0.0.1/" + partnerId + ".png"}}})}}})}};
}

MessageCentreFixture::MessageCentreFixture() : ServerScreenTest(1) {
  auto client = std::make_shared<ScriptedImClient>(app());
  // Not owned here: the pointer is good as long as the app keeps the client.
  im = client.get();
  app().install<ImClient>(client);
  im->setSignedIn(ImUserName("qzv10001"));
  app().shared<CurrentUserStore>().replace(ownMember());
  registerSubsystems(app());
}

ImMessagePtr MessageCentreFixture::text(const std::string& partner, const std::string& words, std::int64_t timestamp,
                                        Json ext, bool group, bool own) {
  ImMessage message;
  message.from = ImUserName(own ? "qzv10001" : partner);
  message.conversation = group ? ImConversationId::withGroup(ImGroupId(partner))
                               : ImConversationId::withUser(ImUserName(partner));
  message.timestamp = timestamp;
  // Own messages count as read at once, received ones start unread.
  message.isRead = own;
  message.setExt(std::move(ext));
  message.bodies.push_back(ImMessageBody::makeText(words));
  return im->receive(std::move(message));
}

}  // namespace qzv::test
