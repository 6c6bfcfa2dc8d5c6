// The start of a program on the client's Application: the settings (the
// defaults, QZV_CONFIG and --config, then the program's own overlay), the
// data folder, the screen's height, the client's services and the
// subsystems' registrations. Used by qzv and by the hosts of screens no
// client screen opens.
// Main thread, once at start-up.
#pragma once

#include "app/ClientOptions.h"
#include "platform/core/Json.h"

#include <functional>
#include <memory>
#include <string_view>
#include <variant>

namespace qzv {

class Application;

// The started Application, or, after one line "<program>: <why>" on
// standard error, the exit status: 2 for unusable settings or data folder,
// 1 when a service cannot start. `beforeServices`, when given, runs as soon
// as the Application exists, before the services are installed (to start
// what the first frame needs beside the rest of the start-up).
std::variant<std::unique_ptr<Application>, int> startClient(
    const ClientOptions& options, std::string_view program, const Json& overlay = Json::object(),
    const std::function<void(Application&)>& beforeServices = {});

}  // namespace qzv
