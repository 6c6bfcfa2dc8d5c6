// A member's photo wall for one board: the own main photo, the own or
// another member's wall, and adding, replacing, deleting and swapping photos
// of the own wall through UserController. Keeps the parts of each succeeded
// reply; a failed or cancelled message changes nothing. Each operation sends
// for `requester` (the board that asks; the model when null) and returns the
// message.
//
// One per board (newModelWithObserver), owned by it. Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <string>

namespace qzv {

class UserImageModel : public ScreenModel {
 public:
  explicit UserImageModel(Application& app);

  // The own main photo, into userImage().
  ApiMessagePtr getUserImage(ApiResponder* requester = nullptr);
  // Adds a photo (Base64 text of a JPEG) to the own wall; waits up to 300 s.
  ApiMessagePtr addImage(const std::string& base64Jpeg, ApiResponder* requester = nullptr);
  // The own wall, into imageArray().
  ApiMessagePtr getImages(ApiResponder* requester = nullptr);
  // Deletes a photo by id; the reply's wall goes into imageArray().
  ApiMessagePtr deleteImage(const Json& imageId, ApiResponder* requester = nullptr);
  // Swaps the places of two photos; the reply's wall goes into imageArray().
  ApiMessagePtr changeImage(const Json& oimgId, const Json& nimgId, ApiResponder* requester = nullptr);
  // Another member's wall, into imageArray().
  ApiMessagePtr getOtherImages(const Json& memberId, ApiResponder* requester = nullptr);
  // Replaces one photo: {"imgid": photo id, "img": Base64 JPEG}; into result().
  ApiMessagePtr editUserImage(const Json& replacement, ApiResponder* requester = nullptr);

  // The last wall received ("userImgArray"), a list of photo records.
  const Json& imageArray() const { return imageArray_; }
  // The own main photo ("userImg"), a photo record.
  const Json& userImage() const { return userImage_; }
  // "result" of the last photo replacement, as text.
  const std::string& resultText() const { return resultText_; }

 private:
  Json imageArray_ = Json::array();
  Json userImage_;
  std::string resultText_;
};

}  // namespace qzv
