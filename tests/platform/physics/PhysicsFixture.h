#pragma once
// The physics tests' world is the shared one in tests/support; this name stays for the tests that use it.
#include "support/World.h"

namespace trelm::test {
using PhysicsFixture = World;
}
