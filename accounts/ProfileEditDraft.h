// The pending profile edits: one setting per edited field, written by the
// profile editor, merged over the stored member record and sent in one
// profile-edit call. The edit call only reads them; the editor removes them.
//
// A view over the SettingsStore, made where it is used; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <string_view>

namespace qzv {

class BusinessParams;
class SettingsStore;

class ProfileEditDraft {
 public:
  // The settings of the pending edits.
  static constexpr std::string_view birthdayKey = "resetBirthDay";
  static constexpr std::string_view nickKey = "resetNick";
  static constexpr std::string_view emotionIdKey = "resetEid";
  static constexpr std::string_view industryIdKey = "resetWork";
  static constexpr std::string_view homeIdsKey = "resetHomeId";
  static constexpr std::string_view homeNameKey = "resetHomeName";
  static constexpr std::string_view positionKey = "userPos";
  static constexpr std::string_view hauntKey = "resetAddr";
  static constexpr std::string_view hobbyKey = "resetHobby";
  static constexpr std::string_view signatureKey = "resetSign";
  // Display texts kept beside the edits, never sent.
  static constexpr std::string_view ageKey = "resetAge";
  static constexpr std::string_view zodiacKey = "resetCon";
  static constexpr std::string_view emotionNameKey = "resetEname";
  static constexpr std::string_view industryNameKey = "resetWorkName";

  explicit ProfileEditDraft(const SettingsStore& settings) : settings_(settings) {}

  // Adds the business values of the edit call in their order ("uid", "gid",
  // "birthday", "nick", "eid", "iid", "areas", "home", "pos", "addr",
  // "hobby", "signature"): a pending edit whenever its setting exists, even
  // empty, else the value of `record`. Of the record, "iid" goes only when it
  // is 1 or more and the last six only when not blank; a value that neither
  // holds is left out.
  void addEditParams(const Json& record, BusinessParams& params) const;

 private:
  const SettingsStore& settings_;
};

}  // namespace qzv
