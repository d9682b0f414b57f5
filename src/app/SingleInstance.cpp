#include "SingleInstance.h"

#include "app/frmMDI.h"
#include "settings/Settings.h"

#include <QCoreApplication>

// Placeholder until the hand-off lands: every start runs on its own.
namespace SingleInstance {

bool handOffToRunningInstance(const QString &)
{
    return false;
}

void becomeRunningInstance(frmMDI &)
{
    Settings::LastHandle.store(QString::number(QCoreApplication::applicationPid()));
}

} // namespace SingleInstance
