// The names of the tap events chat rows and bubbles send up the responder
// chain (RouterEvents) to the conversation screen, and the keys of their
// info: "message" holds the row's MessageModelPtr, "url" a link's address
// (std::string), "kShouldResendCell" the row (EMChatViewCell*).
#pragma once

namespace qzv::chatevents {

inline constexpr const char* headImageTap = "kRouterEventChatHeadImageTapEventName";
inline constexpr const char* resendTap = "kResendButtonTapEventName";
inline constexpr const char* imageBubbleTap = "kRouterEventImageBubbleTapEventName";
inline constexpr const char* videoTap = "kRouterEventChatCellVideoTapEventName";
inline constexpr const char* bubbleTap = "kRouterEventChatCellBubbleTapEventName";
inline constexpr const char* textUrlTap = "kRouterEventTextURLTapEventName";
inline constexpr const char* audioBubbleTap = "kRouterEventAudioBubbleTapEventName";
inline constexpr const char* locationBubbleTap = "kRouterEventLocationBubbleTapEventName";

inline constexpr const char* messageKey = "message";
inline constexpr const char* urlKey = "url";
inline constexpr const char* resendCellKey = "kShouldResendCell";

}  // namespace qzv::chatevents
