/*
 * Gives GoogleTest the bed's name for test names and for failure output.
 */
#include "tests/platform/im/ImBed.h"

namespace qzv::test {

std::string bedName(const ::testing::TestParamInfo<ImBedKind>& info) { return info.param.name; }

void PrintTo(const ImBedKind& kind, std::ostream* out) { *out << kind.name; }

}  // namespace qzv::test
