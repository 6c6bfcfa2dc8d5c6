// The services the client runs on, installed into its Application before the
// delegate launches: the HTTP transfers, the text engine, the request signer,
// the phone services and outside libraries of this machine, the server-area
// controllers, and the instant-messaging client with the in-process
// instant-messaging service it talks to (its state kept in the data folder,
// its accounts seeded from the file of the build setting "im_accounts").
// Main-loop thread, once at start-up.
#pragma once

namespace qzv {

class Application;

// Throws std::runtime_error when the instant-messaging service's state
// cannot be read.
void installClientServices(Application& app);

}  // namespace qzv
