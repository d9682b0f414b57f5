/*
 * Builds the Options dialog: three tabs of controls placed at fixed coordinates, filled from the
 * settings by load(), and written back by applyAndStore() when OK is clicked. The Formatting page
 * keeps a read-only sample in step with the brace and indentation choices by generating it again
 * with braceSample. The Default Directory page ties a read-only path box, a one-root combo and a
 * folder tree over a file-system model, keeping the chosen folder in m_directory. On OK, the font,
 * colour and whitespace choices also go at once to every open editor window.
 */
#include "OptionsDialog.h"

#include "codegen/BraceSample.h"
#include "codegen/Layout.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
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

OptionsDialog::OptionsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    DialogSetup::fixedDialog(this, QStringLiteral("Options"), 4695, 5295);
    // Controls first: load() sets them, and its changes pass through the signals createControls
    // connects.
    createControls();
    load();
}

OptionsDialog::~OptionsDialog() = default;

QString OptionsDialog::servletInformationAddress()
{
    return DocumentationSite::addressOf(QStringLiteral("/products/servlet/"),
                                        DocumentationSite::Host.load());
}

void OptionsDialog::createControls()
{
    m_tabs = placed<QTabWidget>(this, "TabStrip", 120, 120, 4455, 4575);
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
    // The pages are made in the order of the tabs array; m_pages[1] is the directory page that the
    // handler below looks for.
    m_pages[0] = createFormattingPage();
    m_pages[1] = createDirectoryPage();
    m_pages[2] = createServletsPage();
    for (int i = 0; i < 3; ++i) {
        m_pages[i]->setObjectName(QStringLiteral("picPanel%1").arg(i));
        m_tabs->addTab(m_pages[i], tabs[i].caption);
        m_tabs->setTabToolTip(i, tabs[i].toolTip);
    }
    m_tabs->setCurrentIndex(0);
    // A hidden page cannot scroll, so the open folder is brought into view each time its tab is
    // shown.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabs->widget(index) == m_pages[1])
            m_directoryList->scrollTo(m_directoryList->currentIndex(),
                                      QAbstractItemView::PositionAtCenter);
    });

    m_okButton = DialogSetup::okButton(this, 2280, 4800, 1095, 375);
    m_cancelButton = DialogSetup::cancelButton(this, 3480, 4800, 1095, 375);
    // Only OK stores anything; applyAndStore accepts the dialog at its end.
    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::applyAndStore);
}

QWidget *OptionsDialog::createFormattingPage()
{
    // Made on the dialog, so that its controls are placed by the dialog's font; the tab strip
    // takes the page over.
    auto *page = new QWidget(this);

    m_braceGroup = placed<QGroupBox>(page, "Frame3", 120, 120, 1815, 1215);
    m_braceGroup->setTitle(QStringLiteral("Brace Format"));
    m_sameLineOption = placed<QRadioButton>(m_braceGroup, "optSame", 240, 360, 1095, 255);
    m_sameLineOption->setText(QStringLiteral("Same Line"));
    // These checked options and values are the defaults; load() changes them only for stored
    // values that differ.
    m_sameLineOption->setChecked(true);
    m_nextLineOption = placed<QRadioButton>(m_braceGroup, "optNext", 240, 720, 1095, 255);
    m_nextLineOption->setText(QStringLiteral("Next Line"));

    m_indentationGroup = placed<QGroupBox>(page, "Frame2", 2040, 120, 2055, 1815);
    m_indentationGroup->setTitle(QStringLiteral("Indentation"));
    m_indentOptions[0] = placed<QRadioButton>(m_indentationGroup, "optIndent0", 240, 360, 735, 255);
    m_indentOptions[0]->setText(QStringLiteral("Tabs"));
    m_indentOptions[0]->setChecked(true);
    m_indentOptions[1] = placed<QRadioButton>(m_indentationGroup, "optIndent1", 240, 720, 975, 255);
    m_indentOptions[1]->setText(QStringLiteral("Spaces:"));
    m_spacesLabel = placed<QLabel>(m_indentationGroup, "lblSpaces", 1200, 735, 375, 255);
    m_spacesLabel->setText(QStringLiteral("2"));
    m_spacesLabel->setEnabled(false);
    m_spacesSlider = placed<QSlider>(m_indentationGroup, "sldSpaces", 120, 1080, 1815, 555);
    m_spacesSlider->setOrientation(Qt::Horizontal);
    // Spaces run from 1 to 8; the label shows the value 2 that the slider starts at.
    m_spacesSlider->setRange(1, 8);
    m_spacesSlider->setPageStep(1);
    m_spacesSlider->setValue(2);
    m_spacesSlider->setTickPosition(QSlider::TicksBelow);
    m_spacesSlider->setTickInterval(1);
    // Slider and label stay disabled until Spaces is chosen (indentChosen).
    m_spacesSlider->setEnabled(false);

    // Below the brace layout, beside the indentation it applies.
    m_autoIndentCheck = placed<QCheckBox>(page, "chkAutoIndent", 120, 1470, 1815, 255);
    m_autoIndentCheck->setText(QStringLiteral("Auto Indent"));
    m_autoIndentCheck->setToolTip(
        QStringLiteral("Indent new lines as the line above, and one level more after \"{\"."));
    m_autoIndentCheck->setChecked(true);
    m_coloursCheck = placed<QCheckBox>(page, "chkColours", 120, 1740, 1815, 255);
    m_coloursCheck->setText(QStringLiteral("Syntax Colours"));
    m_coloursCheck->setToolTip(
        QStringLiteral("Show keywords, literals, comments and annotations in colour."));
    m_coloursCheck->setChecked(true);

    // Below the sample, which shows it.
    m_whitespaceCheck = placed<QCheckBox>(page, "chkWhitespace", 120, 3840, 3975, 255);
    m_whitespaceCheck->setText(QStringLiteral("Show Whitespace"));
    m_whitespaceCheck->setToolTip(QStringLiteral("Draw spaces and tabs as faint marks."));

    m_sampleLabel = placed<QLabel>(page, "Label1", 120, 2040, 855, 255);
    m_sampleLabel->setText(QStringLiteral("Sample:"));
    // The editor font, shown in the sample below it.
    m_fontLabel = placed<QLabel>(page, "lblFont", 1080, 2040, 1860, 255);
    m_fontLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fontLabel->setTextFormat(Qt::PlainText); // a family name comes from the settings file
    m_fontButton = placed<QPushButton>(page, "cmdFont", 3000, 2010, 1095, 315);
    m_fontButton->setText(QStringLiteral("&Font..."));
    m_sample = placed<EditorView>(page, "txtSample", 120, 2400, 3975, 1335);
    m_sample->setReadOnly(true);
    m_sample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Also sets m_font, which applyAndStore writes to the settings and to the open windows.
    showFont(editorFont());
    auto *sampleColours = new JavaColouring(m_sample);
    // The sample's colouring, a child of the sample, is switched on and off by the check box.
    connect(m_coloursCheck, &QCheckBox::toggled, sampleColours, &JavaColouring::setColoursShown);
    connect(m_whitespaceCheck, &QCheckBox::toggled, m_sample, &EditorView::setWhitespaceShown);
    // The designed text: the same-line, tab sample with one more line break.
    m_sample->setPlainText(
        toEditorLineBreaks(braceSample(Layout{true, QStringLiteral("\t")}) + newLines(1)));

    connect(m_fontButton, &QPushButton::clicked, this, &OptionsDialog::chooseFont);
    // Only the option turned on reacts, so a switch between the two options makes the sample once,
    // not twice.
    connect(m_sameLineOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            refreshSample();
    });
    connect(m_nextLineOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            refreshSample();
    });
    // Tabs or Spaces turned on enables or disables the slider and its label and makes the sample
    // again.
    connect(m_indentOptions[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            indentChosen(false);
    });
    connect(m_indentOptions[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            indentChosen(true);
    });
    // Only the user's choice moves the focus; opening on stored spaces leaves it alone. The
    // move waits until the click is done: an arrow key in the group focuses the option after
    // clicking it.
    connect(m_indentOptions[1], &QRadioButton::clicked, this, [this] {
        QMetaObject::invokeMethod(
            m_spacesSlider, [this] { m_spacesSlider->setFocus(Qt::OtherFocusReason); },
            Qt::QueuedConnection);
    });
    // The label holds the slider's value; refreshSample and applyAndStore read the count back from
    // it.
    connect(m_spacesSlider, &QSlider::valueChanged, this, [this](int value) {
        m_spacesLabel->setText(QString::number(value));
        refreshSample();
    });
    return page;
}

QWidget *OptionsDialog::createDirectoryPage()
{
    auto *page = new QWidget(this);
    m_directoryBox = placed<QLineEdit>(page, "txtDir", 120, 120, 3975, 375);
    m_directoryBox->setReadOnly(true);
    m_driveBox = placed<QComboBox>(page, "DrvList", 120, 720, 3975, 315);
    // One file-system root, no drive letters.
    m_driveBox->addItem(QDir::rootPath());
    m_directoryList = placed<QTreeView>(page, "DirList", 120, 1200, 3975, 2565);
    m_folders = new QFileSystemModel(this);
    // Folders only, without "." and "..".
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QDir::rootPath());
    m_directoryList->setModel(m_folders);
    // Only the name column stays; the model's other columns are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_directoryList->hideColumn(column);
    m_directoryList->setHeaderHidden(true);
    // Where new files go and how they are written, side by side.
    m_lineFeedsCheck = placed<QCheckBox>(page, "chkLineFeeds", 120, 3840, 3975, 255);
    m_lineFeedsCheck->setText(QStringLiteral("New files use &LF line breaks"));

    // Choosing the root in the combo moves the tree to it through setDirectory.
    connect(m_driveBox, &QComboBox::currentTextChanged, this,
            [this](const QString &drive) { setDirectory(drive); });
    connect(m_directoryList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid()) {
                    // m_directory follows the tree's current folder; applyAndStore stores it.
                    m_directory = m_folders->filePath(current);
                    m_directoryBox->setText(QDir::toNativeSeparators(m_directory));
                }
            });
    // Folders arrive in the background, and a hidden page cannot scroll: bring the open
    // folder into view as its parents load and when the page is shown.
    const auto showCurrent = [this] {
        // Only while m_followCurrent holds; the event filter below clears it.
        if (m_followCurrent)
            m_directoryList->scrollTo(m_directoryList->currentIndex(),
                                      QAbstractItemView::PositionAtCenter);
    };
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, showCurrent);
    connect(m_folders, &QFileSystemModel::layoutChanged, this, showCurrent);
    // Once the user works in the list, the view stays where the user puts it.
    m_directoryList->installEventFilter(this);
    m_directoryList->viewport()->installEventFilter(this);
    return page;
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // A press, wheel turn or key on the list or its viewport stops the automatic scrolling for
        // the rest of the dialog's life.
        m_followCurrent = false;
        break;
    default:
        break;
    }
    // The event itself goes on unchanged: the filter only watches.
    return QDialog::eventFilter(watched, event);
}

QWidget *OptionsDialog::createServletsPage()
{
    auto *page = new QWidget(this);
    m_servletsCheck = placed<QCheckBox>(page, "chkServlet", 120, 240, 1695, 255);
    m_servletsCheck->setText(QStringLiteral("Servlets Enabled"));
    m_checkAsYouTypeCheck = placed<QCheckBox>(page, "chkCheckAsYouType", 120, 600, 3975, 255);
    m_checkAsYouTypeCheck->setText(QStringLiteral("Check As You Type"));
    m_checkAsYouTypeCheck->setToolTip(
        QStringLiteral("Mark the errors of a Java file in its window while you type."));
    m_servletNoteGroup = placed<QGroupBox>(page, "Frame1", 120, 960, 3975, 1815);
    m_servletNoteGroup->setTitle(QStringLiteral("NOTE:"));
    m_servletNoteLabel = placed<QLabel>(m_servletNoteGroup, "Label2", 120, 360, 3735, 735);
    m_servletNoteLabel->setText(
        QStringLiteral("Servlet technology requires the Java 2 Enterprise Edition "
                       "(J2EE) SDK or an extended version of the Java 2 Standard "
                       "Edition (J2SE) SDK."));
    m_servletNoteLabel->setWordWrap(true);
    m_servletNoteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_moreInfoButton = placed<QPushButton>(m_servletNoteGroup, "cmdMoreInfo", 120, 1200, 3735, 375);
    m_moreInfoButton->setText(QStringLiteral("Click here for more information"));
    m_moreInfoButton->setAutoDefault(false);
    connect(m_moreInfoButton, &QPushButton::clicked, this, &OptionsDialog::openMoreInfo);
    return page;
}

void OptionsDialog::load()
{
    // A stored folder that is gone opens the lists on the home folder instead.
    QString folder = Settings::DefaultDirectory.load();
    // An empty setting, or a path that is not a folder, falls back to the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    setDirectory(folder);

    m_servletsCheck->setChecked(Settings::Servlets.load());
    m_checkAsYouTypeCheck->setChecked(Settings::CheckAsYouType.load());
    m_autoIndentCheck->setChecked(Settings::AutoIndent.load());
    m_coloursCheck->setChecked(Settings::SyntaxColours.load());
    m_whitespaceCheck->setChecked(Settings::ShowWhitespace.load());
    m_lineFeedsCheck->setChecked(Settings::NewFileLineFeeds.load());
    // BraceFormat true means Same Line, already checked by default, so only false needs a change.
    if (!Settings::BraceFormat.load())
        m_nextLineOption->setChecked(true);
    // Indent 0 stands for tabs, any other value for that many spaces. Checking Spaces runs
    // indentChosen(true), enabling the slider; setValue then updates the label and the sample.
    // E.g. a stored 4 opens on Spaces with the slider, label and sample at 4, and is stored back
    // as 4.
    if (const int indent = Settings::Indent.load(); indent != 0) {
        m_indentOptions[1]->setChecked(true);
        m_spacesSlider->setValue(indent);
    }
}

void OptionsDialog::setDirectory(const QString &path)
{
    // Absolute and cleaned, so that the box and m_directory show one form; e.g.
    // "/home/u/../u/src/" becomes "/home/u/src".
    m_directory = QDir::cleanPath(QDir(path).absolutePath());
    m_directoryBox->setText(QDir::toNativeSeparators(m_directory));
    const QModelIndex index = m_folders->index(m_directory);
    // The index is invalid when the model cannot give the path; then only the box and m_directory
    // change.
    if (index.isValid()) {
        // Making it current also runs the currentChanged handler, which sets m_directory and the
        // box to the same folder.
        m_directoryList->setCurrentIndex(index);
        m_directoryList->scrollTo(index);
    }
}

void OptionsDialog::indentChosen(bool spaces)
{
    m_spacesSlider->setEnabled(spaces);
    m_spacesLabel->setEnabled(spaces);
    refreshSample();
}

void OptionsDialog::refreshSample()
{
    // One tab, or as many spaces as the label shows.
    const QString unit = m_indentOptions[0]->isChecked()
                             ? QStringLiteral("\t")
                             : QString(m_spacesLabel->text().toInt(), QLatin1Char(' '));
    // Generated again without the extra line break of the designed text.
    m_sample->setPlainText(
        toEditorLineBreaks(braceSample(Layout{!m_nextLineOption->isChecked(), unit})));
}

QString OptionsDialog::sampleText() const
{
    // The sample's text with the editor's line breaks turned back into braceSample's.
    return fromEditorText(m_sample->plainText());
}

void OptionsDialog::openMoreInfo()
{
    const QString address = servletInformationAddress();
    // When no program opens the address, the user is told and shown it.
    if (!QDesktopServices::openUrl(QUrl(address)))
        Messages::inform(QStringLiteral("Zephlyn was unable to open the following website:\r\n") +
                             address,
                         Messages::Icon::Exclamation);
}

void OptionsDialog::showFont(const QFont &font)
{
    m_font = font;
    // E.g. "Monospace, 10 pt"; the sample takes the font at once.
    m_fontLabel->setText(QStringLiteral("%1, %2 pt").arg(font.family()).arg(font.pointSizeF()));
    m_sample->setFont(font);
}

void OptionsDialog::chooseFont()
{
    // Only fixed-pitch fonts are offered: generated code lines up by its columns.
    QFontDialog dialog(m_font, this);
    dialog.setOption(QFontDialog::MonospacedFonts);
    // A cancelled font dialog leaves m_font and the sample as they were.
    if (Messages::execModal(dialog) == QDialog::Accepted)
        showFont(dialog.currentFont());
}

void OptionsDialog::applyAndStore()
{
    // The save dialog starts in the new folder at once, when there is a workspace.
    if (Workspace *workspace = Workspace::instance())
        workspace->openSaveDialog().setInitialFolder(m_directory);
    Settings::DefaultDirectory.store(m_directory);
    Settings::BraceFormat.store(m_sameLineOption->isChecked());
    // Tabs are stored as 0, spaces as their count from 1 to 8.
    Settings::Indent.store(m_indentOptions[0]->isChecked() ? 0 : m_spacesLabel->text().toInt());
    Settings::AutoIndent.store(m_autoIndentCheck->isChecked());
    Settings::SyntaxColours.store(m_coloursCheck->isChecked());
    Settings::ShowWhitespace.store(m_whitespaceCheck->isChecked());
    const bool servlets = m_servletsCheck->isChecked();
    Settings::Servlets.store(servlets);
    Settings::CheckAsYouType.store(m_checkAsYouTypeCheck->isChecked());
    Settings::NewFileLineFeeds.store(m_lineFeedsCheck->isChecked());
    // The default is stored as nothing, so that it keeps following the installed fonts.
    Settings::EditorFont.store(m_font == defaultEditorFont() ? QString() : m_font.toString());
    // The servlet menu follows the stored choice at once.
    if (Workspace *workspace = Workspace::instance())
        workspace->setServletMenuVisible(servlets);
    // Only the font, colours and whitespace reach the open windows here; the other settings are
    // only stored.
    for (EditorWindow *window : DocumentTable::openWindows()) {
        window->textBox()->setFont(m_font);
        window->textBox()->setSyntaxColours(m_coloursCheck->isChecked());
        window->textBox()->setWhitespaceShown(m_whitespaceCheck->isChecked());
    }
    // Closes the dialog once everything is stored and applied.
    accept();
}
