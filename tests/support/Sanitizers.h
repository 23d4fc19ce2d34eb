#pragma once
// TRELM_ASAN is defined when the tests are built with AddressSanitizer, whose shadow memory makes
// a process's resident size mean little.
#if defined(__SANITIZE_ADDRESS__)
#define TRELM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRELM_ASAN 1
#endif
#endif
