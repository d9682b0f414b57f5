#pragma once

#include <optional>

// The state of the Caps Lock and Num Lock keys, where the windowing system tells it.
struct KeyboardLocks {
    bool capsLock = false;
    bool numLock = false;
};

std::optional<KeyboardLocks> currentKeyboardLocks();
