#pragma once

#include "ui/Messages.h"

#include <QDialog>
#include <QTest>

#include <functional>

// Runs `command`, which shows a modal Dialog, with `act` playing the user on the shown dialog
// in place of its event loop; returns the dialog's result, or -1 when the command showed none.
// Needs the message facade in test mode (TestEnvironment).
template <class Dialog>
int runModal(const std::function<void()> &command, const std::function<void(Dialog &)> &act)
{
    int result = -1;
    Messages::setModalHandler([&](QDialog &dialog) {
        auto *shown = qobject_cast<Dialog *>(&dialog);
        if (!shown)
            qFatal("runModal: %s shown in place of %s", dialog.metaObject()->className(),
                   Dialog::staticMetaObject.className());
        dialog.show();
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("runModal: %s not active", Dialog::staticMetaObject.className());
        act(*shown);
        result = dialog.result();
        return result;
    });
    command();
    Messages::setModalHandler({});
    return result;
}
