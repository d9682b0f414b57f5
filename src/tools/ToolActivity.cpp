/*
 * Holds the one shared busy flag; busyChanged goes out only on change.
 */
#include "ToolActivity.h"

ToolActivity &ToolActivity::instance()
{
    static ToolActivity activity;
    return activity;
}

void ToolActivity::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}
