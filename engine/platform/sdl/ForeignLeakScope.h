#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

// While one lives, the leak checker of sanitised builds ignores what is allocated: for the system's
// display, message-bus and GL driver libraries, which keep memory past exit (some of it in driver modules
// unloaded by then, which no suppression file can name). Our own code is checked as ever elsewhere.
class ForeignLeakScope {
public:
#if defined(__SANITIZE_ADDRESS__)
    ForeignLeakScope() {
        __lsan_disable();
    }
    ~ForeignLeakScope() {
        __lsan_enable();
    }
#else
    // User-provided, so that a scope used only for its lifetime draws no unused-variable warning.
    ForeignLeakScope() {}
    ~ForeignLeakScope() {}
#endif
    ForeignLeakScope(const ForeignLeakScope&) = delete;
    ForeignLeakScope& operator=(const ForeignLeakScope&) = delete;
};

}  // namespace engine
