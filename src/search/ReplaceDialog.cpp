#include "ReplaceDialog.h"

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
    m_label2 = new QLabel(tr("Replace &With:"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_txtReplace = new QLineEdit(this);
    m_txtReplace->setObjectName(QStringLiteral("txtReplace"));
    m_txtReplace->setMaxLength(std::numeric_limits<int>::max());
    m_label2->setBuddy(m_txtReplace);
    createOptionControls();
    createFindButtons(tr("Find &Next"));
    m_cmdReplace = new QPushButton(tr("&Replace"), this);
    m_cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    m_cmdReplace->setEnabled(false);
    connect(m_cmdReplace, &QPushButton::clicked, this, &ReplaceDialog::replace);
    m_cmdReplaceAll = new QPushButton(tr("Replace &All"), this);
    m_cmdReplaceAll->setObjectName(QStringLiteral("cmdReplaceAll"));
    m_cmdReplaceAll->setEnabled(false);
    connect(m_cmdReplaceAll, &QPushButton::clicked, this, [this] {
        searchState().SearchText = queryBox()->text();
        replaceAllInActiveDocument(m_txtReplace->text());
    });
    // Replace and Replace All sit between Find Next and Cancel, in the tab order as on the
    // screen.
    setTabOrder(findNextButton(), m_cmdReplace);
    setTabOrder(m_cmdReplace, m_cmdReplaceAll);
    setTabOrder(m_cmdReplaceAll, cancelButton());
    m_cmdF = new QPushButton(tr("F&ind..."), this);
    m_cmdF->setObjectName(QStringLiteral("cmdF"));
    connect(m_cmdF, &QPushButton::clicked, this, [this] {
        searchState().SearchText = queryBox()->text();
        close();
        showSearchDialog(SearchDialogKind::Find);
    });

    // The height leaves room for the switch button below Cancel.
    placeControls({{queryLabel(), 120, 180, 855, 255},
                   {queryBox(), 1320, 120, 2415, 375},
                   {m_label2, 120, 660, 1095, 255},
                   {m_txtReplace, 1320, 600, 2415, 375},
                   {matchCaseCheck(), 1320, 1080, 1215, 255},
                   {wholeWordCheck(), 1320, 1440, 2055, 255},
                   {findNextButton(), 3840, 120, 1092, 372},
                   {m_cmdReplace, 3840, 600, 1095, 375},
                   {m_cmdReplaceAll, 3840, 1080, 1095, 375},
                   {cancelButton(), 3840, 1560, 1092, 372},
                   {m_cmdF, 3840, 2040, 1095, 375}},
                  5055, 2535);
}

void ReplaceDialog::queryChanged(bool hasText)
{
    SearchDialog::queryChanged(hasText);
    m_cmdReplace->setEnabled(hasText);
    m_cmdReplaceAll->setEnabled(hasText);
}

void ReplaceDialog::storeOnCancel()
{
    // Find Whole Word Only is not taken over here; its box has written it when clicked.
    SearchState &state = searchState();
    state.SearchText = queryBox()->text();
    state.MatchCase = matchCaseCheck()->isChecked();
}

// The first press after a new cycle began only finds; from then on each press overwrites the
// selection (whatever it holds by then) and finds the next occurrence after it.
void ReplaceDialog::replace()
{
    SearchState &state = searchState();
    if (state.Phase == 0) {
        state.SearchText = queryBox()->text();
        findInActiveDocument(FocusAfterFind::Unchanged);
        return;
    }
    if (EditorWindow *document = activeEditorWindow())
        document->textBox()->replaceSelection(m_txtReplace->text());
    // The edit restarts the cycle; so does an overwrite that changes nothing (an empty
    // replacement with nothing selected), which the editor does not report as an edit.
    state.Phase = 0;
    findInActiveDocument(FocusAfterFind::Unchanged);
}
