// Opening contract: the service agreement page, owned by the shell; the
// caller pushes it on its stack.
#pragma once

namespace qzv {

struct OpenAgreementPage {};

}  // namespace qzv
