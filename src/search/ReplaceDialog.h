#pragma once

#include "SearchDialog.h"

// The Replace dialog: Find Next, Replace (one occurrence per press), Replace All, Cancel, and a
// switch to the Find dialog.
class ReplaceDialog : public SearchDialog
{
    Q_OBJECT

public:
    explicit ReplaceDialog(QWidget *frame);

    QLineEdit *replacementBox() const { return m_txtReplace; }
    QPushButton *replaceButton() const { return m_cmdReplace; }
    QPushButton *replaceAllButton() const { return m_cmdReplaceAll; }
    QPushButton *findButton() const { return m_cmdF; }

protected:
    void queryChanged(bool hasText) override;
    void storeOnCancel() override;

private:
    void replace();

    QLabel *m_label2 = nullptr;
    QLineEdit *m_txtReplace = nullptr;
    QPushButton *m_cmdReplace = nullptr;
    QPushButton *m_cmdReplaceAll = nullptr;
    QPushButton *m_cmdF = nullptr;
};
