/*
 * Reads the Caps Lock and Num Lock state from the X keyboard indicators when built with X11 and
 * running on the xcb platform; gives nullopt anywhere else or when the query fails.
 */
#include "KeyboardLocks.h"

#include <QGuiApplication>

#ifdef ZEPHLYN_HAVE_X11
#include <X11/XKBlib.h>
#endif

std::optional<KeyboardLocks> currentKeyboardLocks()
{
#ifdef ZEPHLYN_HAVE_X11
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    unsigned int state = 0;
    if (display && XkbGetIndicatorState(display, XkbUseCoreKbd, &state) == Success)
        return KeyboardLocks{(state & 0x1) != 0, (state & 0x2) != 0};
#endif
    return std::nullopt;
}
