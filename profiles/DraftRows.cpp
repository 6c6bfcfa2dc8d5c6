/*
 * Resolves what an editor row displays by trying the pending setting first and the stored record
 * second, then writes it into the row's element.
 */
#include "profiles/DraftRows.h"

#include "platform/store/SettingsStore.h"
#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

std::string DraftRows::shown(const SettingsStore& settings, const Json& record, const Row& row) {
  if (!row.draftKey.empty() && settings.has(row.draftKey)) return settings.text(row.draftKey);
  const Json* value = member(record, row.recordKey);
  // The lookup goes outside in: `recordKey` first, then `recordMember` within the value found
  // there.
  if (value && !row.recordMember.empty()) value = member(*value, row.recordMember);
  return value ? asText(*value) : std::string();
}

void DraftRows::fillOne(TemplateCell& cell, const SettingsStore& settings, const Json& record, const Row& row) {
  cell.query(row.selector).text(shown(settings, record, row));
}

}  // namespace qzv
