// The game listens on one fixed port, so a test that listens moves its process into a network of its
// own first: a fresh network namespace with only the loopback interface, up. Where the system refuses
// one, the test stays on the machine's network and its CTest lock keeps it alone.
//
// Must run while the process has only one thread: before the first test starts.
#pragma once

namespace Tests {

// True when the process now has a network of its own.
bool EnterPrivateNetwork();

// Registers a test environment that enters the private network before the first test of the program.
// Call from a static initialiser of the program's own sources.
bool UsePrivateNetwork();

} // namespace Tests
