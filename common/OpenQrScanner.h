// Opening contract: the QR scanner, owned by the shell; the caller presents
// it. Once it has closed it posts ShellNotifications::erweima with what it
// read.
#pragma once

namespace qzv {

struct OpenQrScanner {};

}  // namespace qzv
