#include "ReplaceDialog.h"

#include "DocumentSearch.h"
#include "SearchCommands.h"
#include "SearchState.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "ui/Workspace.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

ReplaceDialog::ReplaceDialog(QWidget *frame)
    : SearchDialog(frame, QStringLiteral("frmReplace"), tr("Replace"))
{
    createQueryControls(tr("&Find What:"));
    m_replacementLabel = new QLabel(tr("Replace &With:"), this);
    m_replacementLabel->setObjectName(QStringLiteral("Label2"));
    m_replacementBox = new QLineEdit(this);
    m_replacementBox->setObjectName(QStringLiteral("txtReplace"));
    m_replacementBox->setMaxLength(std::numeric_limits<int>::max());
    m_replacementLabel->setBuddy(m_replacementBox);
    createOptionControls();
    createFindButtons(tr("Find &Next"));
    m_replaceButton = new QPushButton(tr("&Replace"), this);
    m_replaceButton->setObjectName(QStringLiteral("cmdReplace"));
    m_replaceButton->setEnabled(false);
    connect(m_replaceButton, &QPushButton::clicked, this, &ReplaceDialog::replace);
    m_replaceAllButton = new QPushButton(tr("Replace &All"), this);
    m_replaceAllButton->setObjectName(QStringLiteral("cmdReplaceAll"));
    m_replaceAllButton->setEnabled(false);
    connect(m_replaceAllButton, &QPushButton::clicked, this, [this] {
        searchState().searchText = queryBox()->text();
        replaceAllInActiveDocument(m_replacementBox->text());
    });
    // Replace and Replace All sit between Find Next and Cancel, in the tab order as on the
    // screen.
    setTabOrder(findNextButton(), m_replaceButton);
    setTabOrder(m_replaceButton, m_replaceAllButton);
    setTabOrder(m_replaceAllButton, cancelButton());
    m_findButton = new QPushButton(tr("F&ind..."), this);
    m_findButton->setObjectName(QStringLiteral("cmdF"));
    connect(m_findButton, &QPushButton::clicked, this, [this] {
        searchState().searchText = queryBox()->text();
        close();
        showSearchDialog(SearchDialogKind::Find);
    });

    // Below the options, room for two lines saying why the query cannot be searched for.
    placeControls({{queryLabel(), 120, 180, 855, 255},
                   {queryBox(), 1320, 120, 2415, 375},
                   {m_replacementLabel, 120, 660, 1095, 255},
                   {m_replacementBox, 1320, 600, 2415, 375},
                   {matchCaseCheck(), 1320, 1080, 1215, 255},
                   {wholeWordCheck(), 1320, 1440, 2055, 255},
                   {regularExpressionCheck(), 1320, 1800, 2055, 255},
                   {allDocumentsCheck(), 1320, 2160, 2055, 255},
                   {errorLabel(), 120, 2520, 4815, 510},
                   {findNextButton(), 3840, 120, 1092, 372},
                   {m_replaceButton, 3840, 600, 1095, 375},
                   {m_replaceAllButton, 3840, 1080, 1095, 375},
                   {cancelButton(), 3840, 1560, 1092, 372},
                   {m_findButton, 3840, 2040, 1095, 375}},
                  5055, 3120);
}

void ReplaceDialog::queryChanged(bool searchable)
{
    SearchDialog::queryChanged(searchable);
    m_replaceButton->setEnabled(searchable);
    m_replaceAllButton->setEnabled(searchable);
}

void ReplaceDialog::storeOnCancel()
{
    // Find Whole Word Only is not taken over here; its box has written it when clicked.
    SearchState &state = searchState();
    state.searchText = queryBox()->text();
    state.matchCase = matchCaseCheck()->isChecked();
}

// The first press after a new cycle began only finds; from then on each press overwrites the
// selection (whatever it holds by then) and finds the next occurrence after it.
void ReplaceDialog::replace()
{
    SearchState &state = searchState();
    if (state.phase == 0) {
        state.searchText = queryBox()->text();
        findInActiveDocument(FocusAfterFind::Unchanged);
        return;
    }
    if (EditorWindow *document = activeEditorWindow())
        document->textBox()->replaceSelection(
            replacementForSelection(*document, m_replacementBox->text()));
    // The edit restarts the cycle; so does an overwrite that changes nothing (an empty
    // replacement with nothing selected), which the editor does not report as an edit.
    state.phase = 0;
    findInActiveDocument(FocusAfterFind::Unchanged);
}
