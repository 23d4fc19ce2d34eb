#pragma once
// The UI tests' world is the shared one in tests/support; this name stays for the tests that use it.
#include "support/World.h"

namespace trelm::test {
using UiWorld = World;
}
