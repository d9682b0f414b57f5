/*
 * Builds the Find dialog on the shared SearchDialog base, with a query box, the options, Find Next
 * and Cancel. It also adds a Replace button that keeps the typed text in the search state, closes
 * this dialog and opens the Replace dialog. storeOnCancel writes the query and its options back to
 * the search state.
 */
#include "FindDialog.h"

#include "SearchCommands.h"
#include "SearchState.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FindDialog::FindDialog(QWidget *frame)
    : SearchDialog(frame, QStringLiteral("frmFind"), tr("Find"))
{
    createQueryControls(tr("Fi&nd What:"));
    createOptionControls();
    createFindButtons(tr("&Find Next"));
    m_replaceButton = new QPushButton(tr("&Replace..."), this);
    m_replaceButton->setObjectName(QStringLiteral("cmdReplace"));
    connect(m_replaceButton, &QPushButton::clicked, this, [this] {
        // The typed text goes into the search state before this dialog closes and the Replace
        // dialog is shown.
        searchState().searchText = queryBox()->text();
        close();
        showSearchDialog(SearchDialogKind::Replace);
    });

    // Below the options, room for two lines saying why the query cannot be searched for.
    placeControls({{queryLabel(), 120, 180, 975, 255},
                   {queryBox(), 1080, 120, 2655, 375},
                   {matchCaseCheck(), 1080, 600, 1335, 255},
                   {wholeWordCheck(), 1080, 960, 2055, 255},
                   {regularExpressionCheck(), 1080, 1320, 2055, 255},
                   {allDocumentsCheck(), 1080, 1680, 2055, 255},
                   {errorLabel(), 120, 2040, 4815, 510},
                   {findNextButton(), 3840, 120, 1092, 372},
                   {cancelButton(), 3840, 600, 1092, 372},
                   {m_replaceButton, 3840, 1080, 1095, 375}},
                  5055, 2640);
}

void FindDialog::storeOnCancel()
{
    // Cancel still writes the query and all four options back to the shared search state.
    SearchState &state = searchState();
    state.searchText = queryBox()->text();
    state.matchCase = matchCaseCheck()->isChecked();
    state.wholeWord = wholeWordCheck()->isChecked();
    state.regularExpression = regularExpressionCheck()->isChecked();
    state.allDocuments = allDocumentsCheck()->isChecked();
}
