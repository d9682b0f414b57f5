#pragma once

#include <QDialog>

#include <initializer_list>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the Find and Replace dialogs share: the query box with its label, the option boxes,
// Find Next and Cancel, and their rules. The dialogs are modeless, float over the main frame
// (their parent), are deleted when closed and keep nothing of their own beyond their controls:
// everything lasting is in the search record.
class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    QLineEdit *queryBox() const { return m_queryBox; }
    QCheckBox *matchCaseCheck() const { return m_matchCaseCheck; }
    QCheckBox *wholeWordCheck() const { return m_wholeWordCheck; }
    QCheckBox *regularExpressionCheck() const { return m_regularExpressionCheck; }
    QCheckBox *allDocumentsCheck() const { return m_allDocumentsCheck; }
    // Why the query cannot be searched for; empty while it can.
    QLabel *errorLabel() const { return m_errorLabel; }
    QPushButton *findNextButton() const { return m_findNextButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Puts `query` into the query box; a different text runs the query-change rule.
    void setQuery(const QString &query);
    // The opening place: left edge at the middle of the frame, top edge 0.3 of its height down.
    void placeOver(const QWidget &frame);

Q_SIGNALS:
    // The dialog has closed, by any means; it is deleted soon after.
    void closed();

protected:
    SearchDialog(QWidget *frame, const QString &objectName, const QString &caption);

    // Builds the shared controls; the caller creates its own controls in between so that the
    // tab order follows the layout, and places everything afterwards.
    void createQueryControls(const QString &labelCaption);
    void createOptionControls();
    void createFindButtons(const QString &findCaption);
    QLabel *queryLabel() const { return m_queryLabel; }

    // A control's designed place in twips: left, top, width, height.
    struct DesignedPlace {
        QWidget *control;
        double left, top, width, height;
    };
    // Places the controls and sizes the dialog (client width and height in twips), all scaled
    // to the font in use and stretched evenly where a caption needs more room than designed.
    void placeControls(std::initializer_list<DesignedPlace> places, double width, double height);

    // The query box or the options changed: Find Next (and what the dialog adds) follows
    // whether the query can be searched for (it is not empty, and a valid expression when it
    // is one).
    virtual void queryChanged(bool searchable);
    // Cancel: what the dialog stores before it closes.
    virtual void storeOnCancel() = 0;

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void checkQuery();

    QLabel *m_queryLabel = nullptr;
    QLineEdit *m_queryBox = nullptr;
    QCheckBox *m_matchCaseCheck = nullptr;
    QCheckBox *m_wholeWordCheck = nullptr;
    QCheckBox *m_regularExpressionCheck = nullptr;
    QCheckBox *m_allDocumentsCheck = nullptr;
    QLabel *m_errorLabel = nullptr;
    QPushButton *m_findNextButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
