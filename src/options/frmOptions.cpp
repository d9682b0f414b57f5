/*
 * Builds the three-page Options dialog, fills it from the stored settings and, on OK, stores the
 * choices and pushes some of them into the open editor windows. The constructor creates every
 * control before load() reads the settings, because load() works through the controls and their
 * signals: checking a radio option or moving the slider rebuilds the sample, and setting the
 * folder selects it in the directory list. The sample follows the brace and indentation controls,
 * not the store. Only applyAndStore writes the settings, and it accepts the dialog once they are
 * written.
 */
#include "frmOptions.h"

#include "codegen/BraceSample.h"
#include "codegen/Layout.h"
#include "documents/DocumentTable.h"
#include "documents/TextBox.h"
#include "documents/frmNotePad.h"
#include "editor/JavaColouring.h"
#include "help/DocumentationSite.h"
#include "settings/Settings.h"
#include "ui/DialogSetup.h"
#include "ui/FileDialog.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>

using DialogSetup::placed;

frmOptions::frmOptions(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    DialogSetup::fixedDialog(this, QStringLiteral("Options"), 4695, 5295);
    createControls();
    load();
}

frmOptions::~frmOptions() = default;

QString frmOptions::servletInformationAddress()
{
    return DocumentationSite::addressOf(QStringLiteral("/products/servlet/"),
                                        DocumentationSite::Host.load());
}

void frmOptions::createControls()
{
    TabStrip = placed<QTabWidget>(this, "TabStrip", 120, 120, 4455, 4575);
    // Captions and tool tips are matched to the pages by index, so the tab order is the order in
    // which the pages are created below.
    const struct {
        QString caption;
        QString toolTip;
    } tabs[3] = {
        {QStringLiteral("Formatting"),
         QStringLiteral("Edit indentation and other formatting options.")},
        {QStringLiteral("Default Directory"),
         QStringLiteral("Select Zephlyn's default save location.")},
        {QStringLiteral("Servlets"), QStringLiteral("Enable or disable servlets.")},
    };
    picPanel[0] = createFormattingPage();
    picPanel[1] = createDirectoryPage();
    picPanel[2] = createServletsPage();
    for (int i = 0; i < 3; ++i) {
        picPanel[i]->setObjectName(QStringLiteral("picPanel%1").arg(i));
        TabStrip->addTab(picPanel[i], tabs[i].caption);
        TabStrip->setTabToolTip(i, tabs[i].toolTip);
    }
    TabStrip->setCurrentIndex(0);
    // Scrolls the open folder into view each time the directory page is shown; unlike the follow
    // on the page itself, this scroll does not check m_followCurrent.
    connect(TabStrip, &QTabWidget::currentChanged, this, [this](int index) {
        if (TabStrip->widget(index) == picPanel[1])
            DirList->scrollTo(DirList->currentIndex(), QAbstractItemView::PositionAtCenter);
    });

    cmdOK = DialogSetup::okButton(this, 2280, 4800, 1095, 375);
    cmdCancel = DialogSetup::cancelButton(this, 3480, 4800, 1095, 375);
    // Only OK is connected to storing; nothing else in this file writes the settings.
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::applyAndStore);
}

QWidget *frmOptions::createFormattingPage()
{
    // Made on the dialog, so that its controls are placed by the dialog's font; the tab strip
    // takes the page over.
    auto *page = new QWidget(this);

    // The controls start on the defaults: same line, tabs, and two spaces with the slider off
    // until Spaces is chosen. load() changes a radio option only when the store says otherwise.
    Frame3 = placed<QGroupBox>(page, "Frame3", 120, 120, 1815, 1215);
    Frame3->setTitle(QStringLiteral("Brace Format"));
    optSame = placed<QRadioButton>(Frame3, "optSame", 240, 360, 1095, 255);
    optSame->setText(QStringLiteral("Same Line"));
    optSame->setChecked(true);
    optNext = placed<QRadioButton>(Frame3, "optNext", 240, 720, 1095, 255);
    optNext->setText(QStringLiteral("Next Line"));

    Frame2 = placed<QGroupBox>(page, "Frame2", 2040, 120, 2055, 1815);
    Frame2->setTitle(QStringLiteral("Indentation"));
    optIndent[0] = placed<QRadioButton>(Frame2, "optIndent0", 240, 360, 735, 255);
    optIndent[0]->setText(QStringLiteral("Tabs"));
    optIndent[0]->setChecked(true);
    optIndent[1] = placed<QRadioButton>(Frame2, "optIndent1", 240, 720, 975, 255);
    optIndent[1]->setText(QStringLiteral("Spaces:"));
    lblSpaces = placed<QLabel>(Frame2, "lblSpaces", 1200, 735, 375, 255);
    lblSpaces->setText(QStringLiteral("2"));
    lblSpaces->setEnabled(false);
    sldSpaces = placed<QSlider>(Frame2, "sldSpaces", 120, 1080, 1815, 555);
    sldSpaces->setOrientation(Qt::Horizontal);
    // Spaces run from 1 to 8, one per page step, so a stored indent outside that range is clamped
    // by the slider when load() sets it.
    sldSpaces->setRange(1, 8);
    sldSpaces->setPageStep(1);
    sldSpaces->setValue(2);
    sldSpaces->setTickPosition(QSlider::TicksBelow);
    sldSpaces->setTickInterval(1);
    sldSpaces->setEnabled(false);

    // Below the brace layout, beside the indentation it applies.
    chkAutoIndent = placed<QCheckBox>(page, "chkAutoIndent", 120, 1470, 1815, 255);
    chkAutoIndent->setText(QStringLiteral("Auto Indent"));
    chkAutoIndent->setToolTip(
        QStringLiteral("Indent new lines as the line above, and one level more after \"{\"."));
    chkAutoIndent->setChecked(true);
    chkColours = placed<QCheckBox>(page, "chkColours", 120, 1740, 1815, 255);
    chkColours->setText(QStringLiteral("Syntax Colours"));
    chkColours->setToolTip(
        QStringLiteral("Show keywords, literals, comments and annotations in colour."));
    chkColours->setChecked(true);

    Label1 = placed<QLabel>(page, "Label1", 120, 2040, 855, 255);
    Label1->setText(QStringLiteral("Sample:"));
    // The editor font, shown in the sample below it.
    lblFont = placed<QLabel>(page, "lblFont", 1080, 2040, 1860, 255);
    lblFont->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdFont = placed<QPushButton>(page, "cmdFont", 3000, 2010, 1095, 315);
    cmdFont->setText(QStringLiteral("&Font..."));
    txtSample = placed<EditorView>(page, "txtSample", 120, 2400, 3975, 1335);
    txtSample->setReadOnly(true);
    txtSample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Also sets m_font, so OK stores the current editor font even when the font dialog is never
    // opened.
    showFont(EditorFont());
    auto *sampleColours = new JavaColouring(txtSample);
    // The colouring belongs to the sample, and the check box turns its colours on and off without
    // rebuilding the text.
    connect(chkColours, &QCheckBox::toggled, sampleColours, &JavaColouring::setColoursShown);
    // The designed text: the same-line, tab sample with one more line break.
    txtSample->setPlainText(
        toEditorLineBreaks(BraceSample(Layout{true, QStringLiteral("\t")}) + NewLines(1)));

    connect(cmdFont, &QPushButton::clicked, this, &frmOptions::chooseFont);
    // A radio option also fires toggled when it turns off; acting only on the option that turns on
    // gives one rebuild per change.
    connect(optSame, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RefreshSample();
    });
    connect(optNext, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RefreshSample();
    });
    connect(optIndent[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            indentChosen(false);
    });
    connect(optIndent[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            indentChosen(true);
    });
    // Only the user's choice moves the focus; opening on stored spaces leaves it alone. The
    // move waits until the click is done: an arrow key in the group focuses the option after
    // clicking it.
    connect(optIndent[1], &QRadioButton::clicked, this, [this] {
        QMetaObject::invokeMethod(
            sldSpaces, [this] { sldSpaces->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    });
    // The label is set before the rebuild because RefreshSample reads the space count from the
    // label, not from the slider.
    connect(sldSpaces, &QSlider::valueChanged, this, [this](int value) {
        lblSpaces->setText(QString::number(value));
        RefreshSample();
    });
    return page;
}

QWidget *frmOptions::createDirectoryPage()
{
    auto *page = new QWidget(this);
    txtDir = placed<QLineEdit>(page, "txtDir", 120, 120, 3975, 375);
    txtDir->setReadOnly(true);
    DrvList = placed<QComboBox>(page, "DrvList", 120, 720, 3975, 315);
    // One file-system root, no drive letters.
    DrvList->addItem(QDir::rootPath());
    DirList = placed<QTreeView>(page, "DirList", 120, 1200, 3975, 2565);
    m_folders = new QFileSystemModel(this);
    // Lists folders only, without the . and .. entries.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QDir::rootPath());
    DirList->setModel(m_folders);
    // Only the name column stays, so the tree reads as a plain folder list.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        DirList->hideColumn(column);
    DirList->setHeaderHidden(true);
    // Where new files go and how they are written, side by side.
    chkLineFeeds = placed<QCheckBox>(page, "chkLineFeeds", 120, 3840, 3975, 255);
    chkLineFeeds->setText(QStringLiteral("New files use &LF line breaks"));

    connect(DrvList, &QComboBox::currentTextChanged, this,
            [this](const QString &drive) { setDirectory(drive); });
    // Moving the current item changes m_directory, so OK stores whichever folder the user last
    // moved to; the text box is read-only and only mirrors it.
    connect(DirList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid()) {
                    m_directory = m_folders->filePath(current);
                    txtDir->setText(QDir::toNativeSeparators(m_directory));
                }
            });
    // Folders arrive in the background, and a hidden page cannot scroll: bring the open
    // folder into view as its parents load and when the page is shown.
    const auto showCurrent = [this] {
        if (m_followCurrent)
            DirList->scrollTo(DirList->currentIndex(), QAbstractItemView::PositionAtCenter);
    };
    // Both signals run the same follow, so each batch of folders that arrives can bring the open
    // folder back to the centre.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, showCurrent);
    connect(m_folders, &QFileSystemModel::layoutChanged, this, showCurrent);
    // Once the user works in the list, the view stays where the user puts it.
    DirList->installEventFilter(this);
    DirList->viewport()->installEventFilter(this);
    return page;
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Any press, wheel turn or key in the list or its viewport ends the follow. The event is
    // passed on unchanged, so the list still handles it. Nothing in this file sets m_followCurrent
    // back to true.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_followCurrent = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

QWidget *frmOptions::createServletsPage()
{
    auto *page = new QWidget(this);
    chkServlet = placed<QCheckBox>(page, "chkServlet", 120, 240, 1695, 255);
    chkServlet->setText(QStringLiteral("Servlets Enabled"));
    Frame1 = placed<QGroupBox>(page, "Frame1", 120, 960, 3975, 1815);
    Frame1->setTitle(QStringLiteral("NOTE:"));
    Label2 = placed<QLabel>(Frame1, "Label2", 120, 360, 3735, 735);
    Label2->setText(QStringLiteral("Servlet technology requires the Java 2 Enterprise Edition "
                                   "(J2EE) SDK or an extended version of the Java 2 Standard "
                                   "Edition (J2SE) SDK."));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdMoreInfo = placed<QPushButton>(Frame1, "cmdMoreInfo", 120, 1200, 3735, 375);
    cmdMoreInfo->setText(QStringLiteral("Click here for more information"));
    // With auto-default off, the button never becomes the dialog's default when it takes focus, so
    // Enter keeps going to the default button.
    cmdMoreInfo->setAutoDefault(false);
    connect(cmdMoreInfo, &QPushButton::clicked, this, &frmOptions::openMoreInfo);
    return page;
}

void frmOptions::load()
{
    // A stored folder that is gone opens the lists on the home folder instead.
    QString folder = Settings::DefaultDirectory.load();
    // An empty stored value is treated the same as a folder that no longer exists.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    setDirectory(folder);

    chkServlet->setChecked(Settings::Servlets.load());
    chkAutoIndent->setChecked(Settings::AutoIndent.load());
    chkColours->setChecked(Settings::SyntaxColours.load());
    chkLineFeeds->setChecked(Settings::NewFileLineFeeds.load());
    // BraceFormat true means same line, which is how applyAndStore stores it. Same line is already
    // checked, so only the other case changes a control.
    if (!Settings::BraceFormat.load())
        optNext->setChecked(true);
    // An indent of 0 means tabs. Example: a stored 4 checks Spaces, which enables the slider and
    // rebuilds the sample with the label's 2; setValue(4) then sets the label to 4 and rebuilds
    // with four spaces. A stored 2 fires no valueChanged, but the toggle has already rebuilt the
    // sample.
    if (const int indent = Settings::Indent.load(); indent != 0) {
        optIndent[1]->setChecked(true);
        sldSpaces->setValue(indent);
    }
}

void frmOptions::setDirectory(const QString &path)
{
    // A relative path is resolved against the working directory and then cleaned, so m_directory
    // is absolute with no . or .. parts.
    m_directory = QDir::cleanPath(QDir(path).absolutePath());
    txtDir->setText(QDir::toNativeSeparators(m_directory));
    const QModelIndex index = m_folders->index(m_directory);
    // When the model has no index for the path, the text box still shows the path but the list
    // keeps its current item.
    if (index.isValid()) {
        DirList->setCurrentIndex(index);
        DirList->scrollTo(index);
    }
}

void frmOptions::indentChosen(bool spaces)
{
    // Tabs disable the slider and the count but leave the slider's value alone, so switching back
    // to Spaces restores the same count.
    sldSpaces->setEnabled(spaces);
    lblSpaces->setEnabled(spaces);
    RefreshSample();
}

void frmOptions::RefreshSample()
{
    // Example: Spaces with the label at 4 gives an indentation unit of four spaces; Tabs gives one
    // tab, whatever the slider shows. Unlike the designed text, the rebuilt sample has no extra
    // line break at its end.
    const QString unit = optIndent[0]->isChecked()
                             ? QStringLiteral("\t")
                             : QString(lblSpaces->text().toInt(), QLatin1Char(' '));
    txtSample->setPlainText(toEditorLineBreaks(BraceSample(Layout{!optNext->isChecked(), unit})));
}

QString frmOptions::sampleText() const
{
    // Reads the shown text back through fromEditorText, the reverse of the conversion used when
    // the sample was set.
    return fromEditorText(txtSample->plainText());
}

void frmOptions::openMoreInfo()
{
    const QString address = servletInformationAddress();
    // When the page cannot be opened, the message shows the address so the user can visit it by
    // hand.
    if (!QDesktopServices::openUrl(QUrl(address)))
        Messages::inform(QStringLiteral("Zephlyn was unable to open the following website:\r\n") +
                             address,
                         Messages::Icon::Exclamation);
}

void frmOptions::showFont(const QFont &font)
{
    m_font = font;
    // Example: a family at 10.5 points reads as "family, 10.5 pt", and the sample switches to the
    // same font.
    lblFont->setText(QStringLiteral("%1, %2 pt").arg(font.family()).arg(font.pointSizeF()));
    txtSample->setFont(font);
}

void frmOptions::chooseFont()
{
    // Only fixed-pitch fonts are offered: generated code lines up by its columns.
    QFontDialog dialog(m_font, this);
    dialog.setOption(QFontDialog::MonospacedFonts);
    // Cancelling the font dialog leaves m_font, the label and the sample as they were.
    if (Messages::execModal(dialog) == QDialog::Accepted)
        showFont(dialog.currentFont());
}

void frmOptions::applyAndStore()
{
    // When a workspace exists, its save dialog is pointed at the chosen folder before the setting
    // is stored.
    if (Workspace *workspace = Workspace::instance())
        workspace->openSaveDialog().setInitialFolder(m_directory);
    Settings::DefaultDirectory.store(m_directory);
    Settings::BraceFormat.store(optSame->isChecked());
    // Tabs are stored as 0 and spaces as the label's count, the same encoding that load() reads.
    Settings::Indent.store(optIndent[0]->isChecked() ? 0 : lblSpaces->text().toInt());
    Settings::AutoIndent.store(chkAutoIndent->isChecked());
    Settings::SyntaxColours.store(chkColours->isChecked());
    const bool servlets = chkServlet->isChecked();
    Settings::Servlets.store(servlets);
    Settings::NewFileLineFeeds.store(chkLineFeeds->isChecked());
    // The default is stored as nothing, so that it keeps following the installed fonts.
    Settings::EditorFont.store(m_font == DefaultEditorFont() ? QString() : m_font.toString());
    // Only the servlet menu, the font and the colours are pushed into the open windows here; the
    // other settings are only stored.
    for (frmNotePad *window : DocumentTable::openWindows()) {
        window->setServletMenuVisible(servlets);
        window->Text1()->setFont(m_font);
        window->Text1()->setSyntaxColours(chkColours->isChecked());
    }
    // accept() comes last, after every setting has been stored and applied.
    accept();
}
