#include "TestSupport.h"

#include "documents/DocumentTable.h"
#include "settings/SettingsStore.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"


TestEnvironment::TestEnvironment()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    Messages::setTestMode(true);
    FileDialog::setTestHandler({});
    DocumentTable::resetForTesting();
}

TestEnvironment::~TestEnvironment()
{
    Messages::setTestMode(true);
    FileDialog::setTestHandler({});
}

QString TestEnvironment::settingsFile() const
{
    return SettingsStore::filePath();
}
