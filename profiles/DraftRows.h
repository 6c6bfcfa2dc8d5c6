// The rows of the profile editor's cells: each shows its pending edit when
// the setting exists (even empty), else the stored member's value.
//
// Stateless; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <string>
#include <string_view>

namespace qzv {

class SettingsStore;
class TemplateCell;

class DraftRows {
 public:
  // One text row: element `selector`, pending key `draftKey`, and the
  // record's `recordKey` (inside its object `recordMember` when given).
  struct Row {
    std::string_view selector;
    std::string_view draftKey;
    std::string_view recordKey;
    std::string_view recordMember;
  };

  // The pending text of `draftKey`, else the record's value ("" when missing).
  static std::string shown(const SettingsStore& settings, const Json& record, const Row& row);
  // Fills each row's element of `cell`.
  template <std::size_t N>
  static void fill(TemplateCell& cell, const SettingsStore& settings, const Json& record, const Row (&rows)[N]) {
    for (const Row& row : rows) fillOne(cell, settings, record, row);
  }

 private:
  static void fillOne(TemplateCell& cell, const SettingsStore& settings, const Json& record, const Row& row);
};

}  // namespace qzv
