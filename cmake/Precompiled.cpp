// The one file of the trelm_pch target, which compiles src/platform/core/Precompiled.h once for
// every target of the build to reuse.
