#pragma once

#include "SearchDialog.h"

// The Find dialog: Find Next, Cancel, and a switch to the Replace dialog.
class FindDialog : public SearchDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget *frame);

    QPushButton *replaceButton() const { return m_replaceButton; }

protected:
    void storeOnCancel() override;

private:
    QPushButton *m_replaceButton = nullptr;
};
