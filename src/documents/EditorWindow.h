#pragma once

#include "DocumentTable.h"

#include <QWidget>

#include <memory>

class Document;
class QLabel;
class QMdiSubWindow;
class QStatusBar;
class RecoverySchedule;
class TextBox;

// An editor window: one document inside the frame, shown in its text box. The document knows
// its file and slot; the window shows its caption as its title and whether it changed in the
// status bar. The frame's menus for editor windows act on it while it is active.
class EditorWindow : public QWidget
{
    Q_OBJECT

public:
    explicit EditorWindow(QWidget *parent = nullptr);
    ~EditorWindow() override;

    TextBox *textBox() const { return m_text; }
    QStatusBar *statusBar() const { return m_statusBar; }
    Document &document() const { return *m_document; }

    // The slot of the document table, or 0 when the window is no document.
    DocumentSlot slot() const;
    // The document's caption, which is the window's title.
    QString caption() const;

    // The unsaved-changes prompt: true when the window may close (nothing changed, saved,
    // or changes given up).
    bool queryClose();
    // Closes without asking again; used once shutdown has asked every window.
    void closeAgreed();

    // Puts the caret on line n (from 1); false when the text has fewer lines.
    bool goToLine(int line);
    // Asks for a line number and goes there; an answer out of range does nothing.
    void askGoToLine();
    void showCaretLine();

    QMdiSubWindow *subWindow() const;

    // The Edit menu's clipboard commands, also run by the toolbar's buttons.
    void cut();
    void copy();
    void paste();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createStatusBar();
    void showCaption(const QString &caption);
    void showModified(bool modified);

    std::unique_ptr<Document> m_document;
    TextBox *m_text = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_linePanel = nullptr;
    QLabel *m_modifiedPanel = nullptr;
    RecoverySchedule *m_recovery = nullptr; // when the unsaved text goes to disk
    QLabel *m_capsPanel = nullptr;
    QLabel *m_numPanel = nullptr;
    bool m_closeAgreed = false;
};
