#include "SearchDialog.h"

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
    setAttribute(Qt::WA_DeleteOnClose);
}

void SearchDialog::createQueryControls(const QString &labelCaption)
{
    m_label1 = new QLabel(labelCaption, this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_txtquery = new QLineEdit(this);
    m_txtquery->setObjectName(QStringLiteral("txtquery"));
    // A query taken from a large selection is kept whole.
    m_txtquery->setMaxLength(std::numeric_limits<int>::max());
    m_label1->setBuddy(m_txtquery);
    connect(m_txtquery, &QLineEdit::textChanged, this, [this](const QString &text) {
        searchState().Phase = 0;
        queryChanged(!text.isEmpty());
    });
}

void SearchDialog::createOptionControls()
{
    m_chkCase = new QCheckBox(tr("Match &Case"), this);
    m_chkCase->setObjectName(QStringLiteral("chkCase"));
    m_chkWhole = new QCheckBox(tr("Find &Whole Word Only"), this);
    m_chkWhole->setObjectName(QStringLiteral("chkWhole"));
    // Checked from code or by the user, a box writes its option at once.
    connect(m_chkCase, &QCheckBox::toggled, this,
            [](bool checked) { searchState().MatchCase = checked; });
    connect(m_chkWhole, &QCheckBox::toggled, this,
            [](bool checked) { searchState().WholeWord = checked; });
}

void SearchDialog::createFindButtons(const QString &findCaption)
{
    m_cmdFind = new QPushButton(findCaption, this);
    m_cmdFind->setObjectName(QStringLiteral("cmdFind"));
    m_cmdFind->setDefault(true);
    m_cmdFind->setEnabled(false);
    connect(m_cmdFind, &QPushButton::clicked, this, [this] {
        searchState().SearchText = m_txtquery->text();
        findInActiveDocument(FocusAfterFind::Unchanged);
    });
    m_cmdcancel = new QPushButton(tr("Cancel"), this);
    m_cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    connect(m_cmdcancel, &QPushButton::clicked, this, [this] {
        storeOnCancel();
        close();
    });
}

void SearchDialog::placeControls(std::initializer_list<DesignedPlace> places, double width,
                                 double height)
{
    double stretchX = 1.0;
    double stretchY = 1.0;
    for (const DesignedPlace &place : places) {
        const bool captioned =
            qobject_cast<QLabel *>(place.control) || qobject_cast<QAbstractButton *>(place.control);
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

void SearchDialog::queryChanged(bool hasText)
{
    m_cmdFind->setEnabled(hasText);
}

void SearchDialog::setQuery(const QString &query)
{
    if (m_txtquery->text() != query)
        m_txtquery->setText(query);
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
        m_cmdcancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SearchDialog::closeEvent(QCloseEvent *event)
{
    // Not QDialog's handler: it would reject(), and closing stores nothing here.
    event->accept();
    Q_EMIT closed();
}

void SearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_txtquery->setFocus();
    m_txtquery->selectAll();
}
