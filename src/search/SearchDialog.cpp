/*
 * Builds and runs the controls that the Find and Replace dialogs share. A subclass constructor
 * calls createQueryControls, createOptionControls and createFindButtons, creating its own controls
 * in between so the tab order follows the layout, and then calls placeControls. Every change to
 * the query box or to the Regular expression box runs checkQuery. checkQuery shows any expression
 * error and tells the virtual queryChanged whether the query can be searched for, while the option
 * boxes write straight into the shared search record. Cancel and Esc store through storeOnCancel
 * before closing, and any close emits closed.
 */
#include "SearchDialog.h"

#include "RegexSearch.h"
#include "SearchCommands.h"
#include "SearchState.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

SearchDialog::SearchDialog(QWidget *frame, const QString &objectName, const QString &caption)
    : QDialog(frame, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(false);
    setSizeGripEnabled(false);
    // Closing deletes the dialog, so each opening builds a fresh one whose controls start in their
    // default state.
    setAttribute(Qt::WA_DeleteOnClose);
}

void SearchDialog::createQueryControls(const QString &labelCaption)
{
    m_queryLabel = new QLabel(labelCaption, this);
    m_queryLabel->setObjectName(QStringLiteral("Label1"));
    m_queryBox = new QLineEdit(this);
    m_queryBox->setObjectName(QStringLiteral("txtquery"));
    // A query taken from a large selection is kept whole.
    m_queryBox->setMaxLength(std::numeric_limits<int>::max());
    m_queryLabel->setBuddy(m_queryBox);
    connect(m_queryBox, &QLineEdit::textChanged, this, [this] {
        // A changed query sets the phase to 0, so the next search begins a new cycle instead of
        // going on with one started under the old text.
        searchState().phase = 0;
        checkQuery();
    });
}

void SearchDialog::createOptionControls()
{
    m_matchCaseCheck = new QCheckBox(tr("Match &Case"), this);
    m_matchCaseCheck->setObjectName(QStringLiteral("chkCase"));
    m_wholeWordCheck = new QCheckBox(tr("Find &Whole Word Only"), this);
    m_wholeWordCheck->setObjectName(QStringLiteral("chkWhole"));
    // Checked from code or by the user, a box writes its option at once.
    connect(m_matchCaseCheck, &QCheckBox::toggled, this,
            [](bool checked) { searchState().matchCase = checked; });
    connect(m_wholeWordCheck, &QCheckBox::toggled, this,
            [](bool checked) { searchState().wholeWord = checked; });
    m_regularExpressionCheck = new QCheckBox(tr("Regular e&xpression"), this);
    m_regularExpressionCheck->setObjectName(QStringLiteral("chkRegex"));
    connect(m_regularExpressionCheck, &QCheckBox::toggled, this, [this](bool checked) {
        searchState().regularExpression = checked;
        checkQuery();
    });
    m_allDocumentsCheck = new QCheckBox(tr("In all open &documents"), this);
    m_allDocumentsCheck->setObjectName(QStringLiteral("chkAllDocuments"));
    connect(m_allDocumentsCheck, &QCheckBox::toggled, this,
            [](bool checked) { searchState().allDocuments = checked; });
    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("lblError"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SearchDialog::checkQuery()
{
    // The expression is checked only while Regular expression is ticked; a plain query never shows
    // an error.
    const QString error = m_regularExpressionCheck->isChecked()
                              ? expressionError(searchExpression(m_queryBox->text(), true))
                              : QString();
    m_errorLabel->setText(error);
    // An empty query disables Find Next without any message, since the error is empty then.
    queryChanged(!m_queryBox->text().isEmpty() && error.isEmpty());
}

void SearchDialog::createFindButtons(const QString &findCaption)
{
    m_findNextButton = new QPushButton(findCaption, this);
    m_findNextButton->setObjectName(QStringLiteral("cmdFind"));
    // As the default button, Find Next is what Enter in the query box presses; it stays disabled
    // until checkQuery reports a searchable query.
    m_findNextButton->setDefault(true);
    m_findNextButton->setEnabled(false);
    connect(m_findNextButton, &QPushButton::clicked, this, [this] {
        // The record takes the query box's text only when a search runs, not on every keystroke.
        searchState().searchText = m_queryBox->text();
        findInActiveDocument(FocusAfterFind::Unchanged);
    });
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdcancel"));
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        // storeOnCancel runs first because closeEvent stores nothing.
        storeOnCancel();
        close();
    });
}

void SearchDialog::placeControls(std::initializer_list<DesignedPlace> places, double width,
                                 double height)
{
    double stretchX = 1.0;
    double stretchY = 1.0;
    // The largest ratio of needed to designed size, never below 1, scales every place and the
    // dialog itself. For example, a button whose designed width converts to 73 pixels but whose
    // caption needs 90 gives stretchX of about 1.23, and all lefts, widths and the dialog width
    // grow by that factor.
    for (const DesignedPlace &place : places) {
        // The error label wraps its text within its place.
        const bool captioned =
            (qobject_cast<QLabel *>(place.control) && place.control != m_errorLabel) ||
            qobject_cast<QAbstractButton *>(place.control);
        // Edit boxes take any width, so only controls that show a caption can stretch the layout.
        if (!captioned)
            continue;
        const QSize needed = place.control->sizeHint();
        stretchX = qMax(stretchX, needed.width() / double(Twips::dialogX(place.width, this)));
        stretchY = qMax(stretchY, needed.height() / double(Twips::dialogY(place.height, this)));
    }
    for (const DesignedPlace &place : places)
        Twips::place(place.control, place.left * stretchX, place.top * stretchY,
                     place.width * stretchX, place.height * stretchY);
    setFixedSize(Twips::dialogX(width * stretchX, this), Twips::dialogY(height * stretchY, this));
}

void SearchDialog::queryChanged(bool searchable)
{
    m_findNextButton->setEnabled(searchable);
}

void SearchDialog::setQuery(const QString &query)
{
    // An equal text leaves textChanged unfired, so the phase reset and checkQuery do not run
    // again.
    if (m_queryBox->text() != query)
        m_queryBox->setText(query);
}

void SearchDialog::placeOver(const QWidget &frame)
{
    const QRect outer = frame.frameGeometry();
    move(outer.left() + outer.width() / 2, outer.top() + qRound(outer.height() * 0.3));
}

void SearchDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc is the Cancel button, with its rule; only the close box closes without storing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SearchDialog::closeEvent(QCloseEvent *event)
{
    // Not QDialog's handler: it would reject(), and closing stores nothing here.
    event->accept();
    // Listeners learn of the close here, before the deferred deletion.
    Q_EMIT closed();
}

void SearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing puts the keyboard in the query box with its text selected, so typing replaces
    // the primed query.
    m_queryBox->setFocus();
    m_queryBox->selectAll();
}
