#pragma once

#include <QObject>

// Whether a use of the tool commands (Compile, Run Application, View Applet) is in progress:
// from the command until its last window has closed, the compile included, during which the
// editor stays free. The tool commands do nothing meanwhile; busyChanged lets what offers
// them follow the state.
class ToolActivity : public QObject
{
    Q_OBJECT

public:
    static ToolActivity &instance();

    bool isBusy() const { return m_busy; }
    // Set by the tool flow at its start and end.
    void setBusy(bool busy);

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    ToolActivity() = default;
    bool m_busy = false;
};
