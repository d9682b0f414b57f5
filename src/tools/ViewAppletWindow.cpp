/*
 * A dialog that describes an applet's HTML page (class name, archive, width, height and
 * parameters) and shows it in the default browser or an applet viewer. load() fills the boxes from
 * the active source and, when the page already exists, from that page. ok() writes the page again
 * and either opens it in the browser or records in m_viewerRun the command and folder for a viewer
 * run, then accepts. The page's path follows from the class name box and the source path, so it is
 * worked out afresh each time it is needed. Captions are kept in m_captions in creation order,
 * which placeControls relies on.
 */
#include "ViewAppletWindow.h"

#include "AppletPage.h"
#include "JdkCommands.h"
#include "ToolTexts.h"
#include "ToolWindow.h"
#include "Utf8StreamDecoder.h"
#include "appletviewer/AppletViewerCommand.h"
#include "java/MainClasses.h"
#include "java/SourceIntrospection.h"
#include "settings/Settings.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QUrl>

namespace {

ViewAppletWindow::PageOpener &pageOpener()
{
    // One opener, shared by every window and set through setPageOpener. While it is empty, pages
    // go to the desktop's handler as file URLs.
    static ViewAppletWindow::PageOpener opener;
    return opener;
}

bool openInBrowser(const QString &pagePath)
{
    if (pageOpener())
        return pageOpener()(pagePath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pagePath));
}

// The busy pointer over the dialog while a page is read.
class BusyOver
{
public:
    // The cursor is restored when the object goes out of scope, including on load's early returns.
    // Copying is deleted so that only one object ever restores it.
    explicit BusyOver(QWidget *widget)
        : m_widget(widget)
    {
        m_widget->setCursor(Qt::WaitCursor);
    }
    ~BusyOver() { m_widget->unsetCursor(); }
    BusyOver(const BusyOver &) = delete;
    BusyOver &operator=(const BusyOver &) = delete;

private:
    QWidget *m_widget;
};

} // namespace

ViewAppletWindow::ViewAppletWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmViewApplet"));
    setWindowTitle(tr("View Applet"));
    ToolWindow::setFixedDialogFrame(this);

    // Each caption is appended to m_captions as it is made. placeControls reads them by index as
    // Class Name, Archive, Width, Height, Name and Value, so adding or reordering captions shifts
    // those pairs.
    const auto label = [this](const QString &text, const char *name, QWidget *frame) {
        auto *l = new QLabel(text, frame);
        l->setObjectName(QLatin1String(name));
        m_captions.append(l);
        return l;
    };
    const auto lineEdit = [](const char *name, QWidget *frame) {
        auto *e = new QLineEdit(frame);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };

    m_appletFrame = new QGroupBox(tr("Applet Information"), this);
    m_appletFrame->setObjectName(QStringLiteral("Frame2"));
    label(tr("Class Name"), "Label1", m_appletFrame);
    m_class = lineEdit("txtClass", m_appletFrame);
    label(tr("Archive"), "Label6", m_appletFrame);
    m_archive = lineEdit("txtArchive", m_appletFrame);
    label(tr("Width"), "Label2", m_appletFrame);
    m_width = lineEdit("txtWidth", m_appletFrame);
    // The default of 300 stays only when the loaded page gives no width; the height works the same
    // way.
    m_width->setText(QStringLiteral("300"));
    label(tr("Height"), "Label3", m_appletFrame);
    m_height = lineEdit("txtHeight", m_appletFrame);
    m_height->setText(QStringLiteral("300"));

    m_viewerFrame = new QGroupBox(tr("Applet Viewer"), this);
    m_viewerFrame->setObjectName(QStringLiteral("Frame1"));
    m_browser = new QRadioButton(tr("Default Browser"), m_viewerFrame);
    m_browser->setObjectName(QStringLiteral("optDB"));
    m_viewer = new QRadioButton(tr("JDK appletviewer"), m_viewerFrame);
    m_viewer->setObjectName(QStringLiteral("optAV"));

    m_parameterFrame = new QGroupBox(tr("Parameters"), this);
    m_parameterFrame->setObjectName(QStringLiteral("Frame3"));
    label(tr("Name"), "Label7", m_parameterFrame);
    m_name = lineEdit("txtName", m_parameterFrame);
    label(tr("Value"), "Label8", m_parameterFrame);
    m_value = lineEdit("txtValue", m_parameterFrame);
    m_add = new QPushButton(tr("Add"), m_parameterFrame);
    m_add->setObjectName(QStringLiteral("cmdAdd"));
    // Add stays disabled until the name box has text, and Remove until list items are selected.
    m_add->setEnabled(false);
    m_remove = new QPushButton(tr("Remove"), m_parameterFrame);
    m_remove->setObjectName(QStringLiteral("cmdRemove"));
    m_remove->setEnabled(false);
    m_parameters = new QListWidget(m_parameterFrame);
    m_parameters->setObjectName(QStringLiteral("lstParameters"));
    m_parameters->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_edit = button(tr("Open Existing with Fernwick"), "cmdEdit");
    // Hidden unless a setting shows it in load, and disabled until load has read an existing page.
    m_edit->setVisible(false);
    m_edit->setEnabled(false);
    m_ok = button(tr("OK"), "cmdOK");
    m_ok->setDefault(true);
    m_cancel = button(tr("Cancel"), "cmdCancel");

    // Enter in the name and value boxes adds, Delete in the list removes; Enter elsewhere
    // goes to OK, the default button, and Esc to Cancel.
    for (QLineEdit *box : {m_name, m_value})
        box->installEventFilter(new KeyAction(box, KeyAction::Key::Enter, [this] { add(); }));
    m_parameters->installEventFilter(
        new KeyAction(m_parameters, KeyAction::Key::Delete, [this] { remove(); }));
    // Typed keys are filtered: the class box accepts only name characters, and the width and
    // height boxes accept only ASCII digits.
    CharacterFilter::install(m_class, &isClassNameCharacter);
    for (QLineEdit *box : {m_width, m_height})
        CharacterFilter::install(box, &isAsciiDigit);

    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_add->setEnabled(!text.isEmpty()); });
    connect(m_add, &QPushButton::clicked, this, &ViewAppletWindow::add);
    connect(m_remove, &QPushButton::clicked, this, &ViewAppletWindow::remove);
    connect(m_parameters, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_parameters->selectedItems().isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &ViewAppletWindow::ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_edit, &QPushButton::clicked, this, &ViewAppletWindow::editPage);

    placeControls();
}

ViewAppletWindow::~ViewAppletWindow() = default;

void ViewAppletWindow::placeControls()
{
    using ToolWindow::place;
    place(m_appletFrame, 8, 8, 185, 145);
    const QList<QLabel *> &l = m_captions;
    place(l[0], 8, 20, 62, 17);
    place(m_class, 72, 16, 105, 25);
    place(l[1], 8, 52, 62, 17);
    place(m_archive, 72, 48, 105, 25);
    place(l[2], 8, 84, 62, 17);
    place(m_width, 72, 80, 105, 25);
    place(l[3], 8, 116, 62, 17);
    place(m_height, 72, 112, 105, 25);

    place(m_viewerFrame, 8, 160, 185, 65);
    place(m_browser, 8, 16, 137, 17);
    place(m_viewer, 8, 40, 137, 17);

    place(m_parameterFrame, 200, 8, 281, 217);
    place(l[4], 8, 20, 38, 17);
    place(m_name, 48, 16, 153, 25);
    place(m_add, 208, 16, 65, 25);
    place(l[5], 8, 52, 38, 17);
    place(m_value, 48, 48, 153, 25);
    place(m_remove, 208, 48, 65, 25);
    place(m_parameters, 8, 80, 265, 121);

    // A caption wider than designed pushes its box to the right, within the frame.
    const QList<QLineEdit *> boxes{m_class, m_archive, m_width, m_height, m_name, m_value};
    // Box i belongs to caption i, because the boxes list follows the caption order.
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QLabel *caption = l[i];
        QLineEdit *box = boxes[i];
        // needed is where the box must start to leave a two-pixel designed gap after the caption's
        // preferred width. The box moves right but keeps its right edge: for example, a box from
        // 108 to 265 with needed at 125 becomes 141 wide at 125.
        const int needed =
            caption->x() + caption->sizeHint().width() + ToolWindow::scaledX(2, this);
        if (box->x() < needed) {
            // The caption is widened to its preferred width so that its text is not cut off.
            caption->resize(caption->sizeHint().width(), caption->height());
            box->setGeometry(needed, box->y(), box->geometry().right() + 1 - needed, box->height());
        }
    }

    place(m_edit, 224, 232, 169, 25);
    place(m_ok, 312, 232, 81, 25);
    place(m_cancel, 400, 232, 81, 25);
    // The client area is the designed 489 by 265 pixels, scaled to the font and then centred on
    // the screen.
    ToolWindow::fixSizeAndCentre(this, ToolWindow::scaledX(489, this),
                                 ToolWindow::scaledY(265, this));
}

void ViewAppletWindow::setPageOpener(PageOpener opener)
{
    pageOpener() = std::move(opener);
}

QString ViewAppletWindow::pagePath() const
{
    return appletPagePath(m_class->text(), m_sourcePath);
}

void ViewAppletWindow::load(const QString &sourcePath, const QString &sourceText,
                            const ToolJdk &jdk)
{
    m_sourcePath = sourcePath;
    m_jdk = jdk;
    // With this setting the edit button shows, and OK moves left to 136, clear of the button's
    // designed span from 224 to 393.
    if (Settings::BrulosComputer.load()) {
        m_edit->setVisible(true);
        ToolWindow::place(m_ok, 136, 232, 81, 25);
    }
    (Settings::LastViewer.load() ? m_browser : m_viewer)->setChecked(true);

    const BusyOver busy(this);
    const QStringList applets = proposeAppletClasses(sourceText, sourcePath);
    const std::optional<QString> package = packageFromSource(sourceText, true);
    // Without a proposed applet class or a package, the name comes from the source's qualified
    // class name, or else its plain class name. Otherwise the package text is joined to the first
    // proposal as it is.
    if (applets.isEmpty() || !package)
        m_class->setText(qualifiedClassName(sourceText).value_or(classNameFromSource(sourceText)));
    else
        m_class->setText(*package + applets.constFirst());
    m_class->setCursorPosition(0); // the box is narrow: show the name from its start
    const QString page = pagePath();
    QFile file(page);
    // A page that is missing, unreadable or empty returns here. The defaults stay, m_loadedPage
    // stays empty and the edit button stays disabled.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return;
    Utf8StreamDecoder decoder;
    // flush turns an incomplete trailing character into lone surrogates. Because ok writes with
    // encodeLosslessUtf8, bytes that are not valid UTF-8 come back unchanged when the page is
    // rewritten.
    const QString text = decoder.decode(bytes) + decoder.flush();

    const AppletPageFields fields = readAppletPage(text);
    m_parameters->addItems(fields.parameters);
    if (fields.archive)
        m_archive->setText(*fields.archive);
    if (fields.width)
        m_width->setText(*fields.width);
    if (fields.height)
        m_height->setText(*fields.height);
    // Only a page that was actually read is remembered for editing.
    m_loadedPage = page;
    m_edit->setEnabled(true);
}

void ViewAppletWindow::add()
{
    // The Enter filter calls add directly, even while the button is disabled, so an empty name has
    // to be checked here too.
    if (m_name->text().isEmpty())
        Messages::inform(tr("Enter Parameter Name!"), Messages::Icon::Exclamation);
    else
        m_parameters->addItem(appletParameterRow(m_name->text(), m_value->text()));
    // The boxes are cleared even after a refused entry, ready for the next parameter.
    m_name->clear();
    m_name->setFocus();
    m_value->clear();
}

void ViewAppletWindow::remove()
{
    // Deleting an item removes it from both the list and the selection, so the selection is read
    // again on each round until none is left.
    while (!m_parameters->selectedItems().isEmpty())
        delete m_parameters->selectedItems().constFirst();
    m_parameters->setFocus();
    m_remove->setEnabled(false);
}

void ViewAppletWindow::ok()
{
    // An empty class name keeps the dialog open with a message, and nothing is written.
    if (m_class->text().isEmpty()) {
        Messages::inform(tr("Error - Invalid Class Name"), Messages::Icon::Exclamation);
        return;
    }
    AppletPage page;
    page.className = m_class->text();
    page.archive = m_archive->text();
    page.width = pageDimension(m_width->text());
    page.height = pageDimension(m_height->text());
    // Parameter rows go into the page in list order.
    for (int row = 0; row < m_parameters->count(); ++row)
        page.parameters.append(m_parameters->item(row)->text());

    // A page that cannot be replaced is not reported: the viewer shows what is there.
    const QString path = pagePath();
    QFile::remove(path);
    QFile file(path);
    // Written as UTF-8, except that lone surrogates kept from load become their original bytes
    // again.
    if (file.open(QIODevice::WriteOnly))
        file.write(encodeLosslessUtf8(writeAppletPage(page)));
    file.close();

    bool viewer = m_viewer->isChecked();
    // The browser is tried only when it was chosen. If it cannot start, Yes switches to the viewer
    // and No returns with the dialog still open.
    if (!viewer && !openInBrowser(path)) {
        const auto answer =
            Messages::ask(tr("Zephlyn was unable to run your default web browser.\r\n"
                             "Would you like to view the applet in the JDK appletviewer instead?"),
                          QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question);
        if (answer != QMessageBox::Yes)
            return;
        viewer = true;
    }
    if (viewer) {
        // The viewer runs in the page's folder; the fallback from a browser that did not
        // start keeps the console empty.
        const QString page = simpleClassName(m_class->text()) + QStringLiteral(".html");
        const QString ownViewer =
            OwnAppletViewer::viewerJar(QCoreApplication::applicationDirPath());
        // The own viewer jar and any appletviewer on the search path are handed, together with
        // m_jdk, to jdkAppletViewerCommand to build the command.
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("appletviewer"));
        m_viewerRun = AppletViewerRun{jdkAppletViewerCommand(m_jdk, page, ownViewer, onPath),
                                      QFileInfo(path).absolutePath(), m_viewer->isChecked()};
    }
    // Stored after a fallback too; the browser button is still checked then, so the browser
    // remains the remembered choice.
    Settings::LastViewer.store(m_browser->isChecked());
    accept();
}

void ViewAppletWindow::editPage()
{
    // The HTML editor, given the page read when the dialog opened.
    if (!ToolProcess::startDetached({QStringLiteral("fernwick"), {m_loadedPage}}, QString()))
        Messages::inform(QStringLiteral("File or command not found"), Messages::Icon::Critical);
}
