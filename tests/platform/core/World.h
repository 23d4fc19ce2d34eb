#pragma once
// The shared test world lives in tests/support; this path stays for the tests that include it here.
#include "support/World.h"
