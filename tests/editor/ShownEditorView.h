#pragma once

#include "editor/EditorView.h"

#include <QTest>

// A shown view of a fixed size and fixed-pitch font, so that a column is a known x.
class ShownEditorView : public EditorView
{
public:
    explicit ShownEditorView(const QString &text = {})
    {
        setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        resize(400, 200);
        setPlainText(text);
        show();
        if (!QTest::qWaitForWindowExposed(this))
            qWarning("the view was not exposed");
    }
};
