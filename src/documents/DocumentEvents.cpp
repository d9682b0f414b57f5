/*
 * Holds the single DocumentEvents object, created on first use.
 */
#include "DocumentEvents.h"

DocumentEvents &DocumentEvents::instance()
{
    static DocumentEvents events;
    return events;
}
