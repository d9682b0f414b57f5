#pragma once

#include <QObject>

// What happens to the set of documents, for the layers above that react to it (the frame, the
// search dialogs) without the documents knowing them.
class DocumentEvents : public QObject
{
    Q_OBJECT

public:
    static DocumentEvents &instance();

Q_SIGNALS:
    // The last editor window has closed.
    void lastDocumentClosed();
};
