#pragma once

#include <QObject>

class EditorWindow;

// What happens to the set of documents, for the layers above that react to it (the frame, the
// search dialogs) without the documents knowing them.
class DocumentEvents : public QObject
{
    Q_OBJECT

public:
    static DocumentEvents &instance();

Q_SIGNALS:
    // An editor window shows for the first time, its text loaded.
    void windowShown(EditorWindow *window);
    // The last editor window has closed.
    void lastDocumentClosed();
};
