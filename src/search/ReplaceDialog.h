#pragma once

#include "SearchDialog.h"

// The Replace dialog: Find Next, Replace (one occurrence per press), Replace All, Cancel, and a
// switch to the Find dialog.
class ReplaceDialog : public SearchDialog
{
    Q_OBJECT

public:
    explicit ReplaceDialog(QWidget *frame);

    QLineEdit *replacementBox() const { return m_replacementBox; }
    QPushButton *replaceButton() const { return m_replaceButton; }
    QPushButton *replaceAllButton() const { return m_replaceAllButton; }
    QPushButton *findButton() const { return m_findButton; }

protected:
    void queryChanged(bool searchable) override;
    void storeOnCancel() override;

private:
    void replace();

    QLabel *m_replacementLabel = nullptr;
    QLineEdit *m_replacementBox = nullptr;
    QPushButton *m_replaceButton = nullptr;
    QPushButton *m_replaceAllButton = nullptr;
    QPushButton *m_findButton = nullptr;
};
