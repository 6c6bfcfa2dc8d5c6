#include "imadmin/PinyinSyllables.h"

#include <algorithm>
#include <iterator>

namespace qzv {

namespace {

struct PinyinRun {
  int first;
  int last;
  const char* syllable;
};

#include "imadmin/PinyinSyllablesData.inc"

constexpr int kLevelTwoFirstRow = 56, kLevelTwoLastRow = 87, kColumns = 94;
constexpr int kLevelTwoFirst = kLevelTwoFirstRow * 100 + 1, kLevelTwoLast = kLevelTwoLastRow * 100 + kColumns;

static_assert(std::size(kLevelTwoSyllables) == (kLevelTwoLastRow - kLevelTwoFirstRow + 1) * kColumns);

}  // namespace

std::string_view PinyinSyllables::forGb2312Code(int code) {
  // Level-1 runs cross row ends, so a column past the last one must not land in a run.
  int column = code % 100;
  if (column < 1 || column > kColumns) return {};
  if (code >= kLevelTwoFirst && code <= kLevelTwoLast)
    return kLevelTwoSyllables[(code / 100 - kLevelTwoFirstRow) * kColumns + column - 1];
  // The last run that starts at or before the code, if it reaches it.
  auto after = std::upper_bound(std::begin(kLevelOneRuns), std::end(kLevelOneRuns), code,
                                [](int value, const PinyinRun& run) { return value < run.first; });
  if (after == std::begin(kLevelOneRuns)) return {};
  const PinyinRun& run = *(after - 1);
  return code <= run.last ? run.syllable : std::string_view();
}

}  // namespace qzv
