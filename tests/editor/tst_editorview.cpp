#include "editor/EditorView.h"

#include <QTest>

class tst_EditorView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void smoke() { EditorView view; view.setPlainText("abc"); QCOMPARE(view.plainText(), QString("abc")); }
};

QTEST_MAIN(tst_EditorView)
#include "tst_editorview.moc"
