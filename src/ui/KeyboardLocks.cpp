#include "KeyboardLocks.h"

#include <QGuiApplication>

#ifdef ZEPHLYN_HAVE_X11
#include <X11/XKBlib.h>
#endif

std::optional<KeyboardLocks> currentKeyboardLocks()
{
#ifdef ZEPHLYN_HAVE_X11
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                            : nullptr) {
        unsigned int state = 0;
        // The offscreen platform offers the interface without a display.
        if (x11->display()
            && XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) == Success)
            return KeyboardLocks{(state & 0x1) != 0, (state & 0x2) != 0};
    }
#endif
    return std::nullopt;
}
