/*
 * A modeless dialog that runs one file search at a time on a worker thread and lists the matching
 * lines as they arrive. startSearch builds a FileSearch from the boxes, raises the run number and
 * starts a QThread. That thread posts each batch of matches, and then the summary, back to the
 * window through queued calls; a post carrying an older run number is dropped. stopSearch only
 * raises the run's shared stop flag, and finish joins the thread and shows the summary. The
 * destructor raises the flag and waits for the thread before the window goes away.
 */
#include "FindInFilesWindow.h"

#include "FileMatchList.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The folder searched last, where the next search of an untitled document starts.
constexpr Settings::TextKey lastFolder{Settings::settings, "FindInFilesFolder",
                                       &Settings::homeDirectory};

// "1 line", "2 lines".
QString counted(int count, const QString &one, const QString &many)
{
    // Only exactly 1 takes the singular: 0 gives "0 lines" and 2 gives "2 lines".
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

QString summaryText(const FileSearchSummary &summary)
{
    // E.g. a stopped run with 3 lines in 2 of 10 files reads "Stopped: 3 lines found in 2 of 10
    // files.". The unread-folder and unread-file counts are appended only when they are not zero.
    QString text = summary.stopped ? FindInFilesWindow::tr("Stopped: ") : QString();
    text += FindInFilesWindow::tr("%1 found in %2 of %3.")
                .arg(counted(summary.lines, FindInFilesWindow::tr("line"),
                             FindInFilesWindow::tr("lines")))
                .arg(summary.filesMatched)
                .arg(counted(summary.filesSearched, FindInFilesWindow::tr("file"),
                             FindInFilesWindow::tr("files")));
    if (summary.unreadableFolders > 0)
        text += u' ' + FindInFilesWindow::tr("%1 could not be read.")
                           .arg(counted(summary.unreadableFolders, FindInFilesWindow::tr("folder"),
                                        FindInFilesWindow::tr("folders")));
    if (summary.unreadableFiles > 0)
        text += u' ' + FindInFilesWindow::tr("%1 could not be read.")
                           .arg(counted(summary.unreadableFiles, FindInFilesWindow::tr("file"),
                                        FindInFilesWindow::tr("files")));
    return text;
}

} // namespace

FindInFilesWindow::FindInFilesWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinMaxButtonsHint)
    , m_query(new QLineEdit(this))
    , m_folder(new QLineEdit(this))
    , m_patterns(new QLineEdit(QStringLiteral("*.java"), this))
    , m_matchCase(new QCheckBox(tr("Match &Case"), this))
    , m_wholeWord(new QCheckBox(tr("Find &Whole Word Only"), this))
    , m_regularExpression(new QCheckBox(tr("Regular e&xpression"), this))
    , m_error(new QLabel(this))
    , m_find(new QPushButton(tr("&Find"), this))
    , m_stop(new QPushButton(tr("&Stop"), this))
    , m_results(new QTreeView(this))
    , m_list(new FileMatchList(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("frmFindInFiles"));
    setWindowTitle(tr("Find in Files"));
    setModal(false);
    // Closing deletes the window, and its destructor stops any running search.
    setAttribute(Qt::WA_DeleteOnClose);
    m_query->setObjectName(QStringLiteral("txtquery"));
    m_folder->setObjectName(QStringLiteral("txtFolder"));
    m_patterns->setObjectName(QStringLiteral("txtPattern"));
    m_matchCase->setObjectName(QStringLiteral("chkCase"));
    m_wholeWord->setObjectName(QStringLiteral("chkWhole"));
    m_regularExpression->setObjectName(QStringLiteral("chkRegex"));
    m_error->setObjectName(QStringLiteral("lblError"));
    m_error->setWordWrap(true);
    m_find->setObjectName(QStringLiteral("cmdFind"));
    m_find->setDefault(true);
    // Find stays disabled until checkQuery sees a non-empty query that compiles; Stop is enabled
    // only while a run is under way.
    m_find->setEnabled(false);
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    m_stop->setEnabled(false);
    auto *browseButton = new QPushButton(tr("&Browse..."), this);
    browseButton->setObjectName(QStringLiteral("cmdBrowse"));
    auto *closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    m_results->setObjectName(QStringLiteral("lstResults"));
    m_results->setModel(m_list);
    m_results->setItemDelegateForColumn(FileMatchList::TextColumn, new MatchMarkDelegate(this));
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    m_results->setAllColumnsShowFocus(true);
    m_results->header()->setStretchLastSection(true);
    m_results->setColumnWidth(FileMatchList::FileColumn, 260);
    m_results->setColumnWidth(FileMatchList::LineColumn, 60);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    auto *queryLabel = new QLabel(tr("Fi&nd What:"), this);
    queryLabel->setBuddy(m_query);
    auto *folderLabel = new QLabel(tr("F&older:"), this);
    folderLabel->setBuddy(m_folder);
    auto *patternLabel = new QLabel(tr("File &Pattern:"), this);
    patternLabel->setBuddy(m_patterns);
    m_patterns->setToolTip(tr("Several patterns are separated by \";\" or blanks."));

    auto *fields = new QGridLayout;
    fields->addWidget(queryLabel, 0, 0);
    fields->addWidget(m_query, 0, 1, 1, 2);
    fields->addWidget(m_find, 0, 3);
    fields->addWidget(folderLabel, 1, 0);
    fields->addWidget(m_folder, 1, 1);
    fields->addWidget(browseButton, 1, 2);
    fields->addWidget(m_stop, 1, 3);
    fields->addWidget(patternLabel, 2, 0);
    fields->addWidget(m_patterns, 2, 1, 1, 2);
    fields->addWidget(closeButton, 2, 3);
    auto *options = new QHBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_wholeWord);
    options->addWidget(m_regularExpression);
    options->addStretch();
    fields->addLayout(options, 3, 1, 1, 3);
    fields->addWidget(m_error, 4, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_status);
    resize(760, 480);

    // Whether the query is valid depends on both the text and the regular-expression switch, so a
    // change to either one checks it again.
    connect(m_query, &QLineEdit::textChanged, this, &FindInFilesWindow::checkQuery);
    connect(m_regularExpression, &QCheckBox::toggled, this, &FindInFilesWindow::checkQuery);
    connect(m_find, &QPushButton::clicked, this, &FindInFilesWindow::startSearch);
    connect(m_stop, &QPushButton::clicked, this, &FindInFilesWindow::stopSearch);
    connect(browseButton, &QPushButton::clicked, this, &FindInFilesWindow::browse);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_results, &QTreeView::activated, this,
            [this](const QModelIndex &index) { openResult(index.row()); });
    // The folder box starts with the folder last searched, or with the setting's home-directory
    // default.
    m_folder->setText(lastFolder.load());
}

FindInFilesWindow::~FindInFilesWindow()
{
    // The worker thread calls back into this object, so it must be joined here; stopping first
    // keeps the wait short.
    stopSearch();
    if (m_thread)
        m_thread->wait();
}

void FindInFilesWindow::checkQuery()
{
    // Built without a folder or file patterns and used only for its error() report.
    const FileSearch search(FileSearchQuery{
        QString(), {}, m_query->text(), true, false, m_regularExpression->isChecked()});
    const QString error = search.error();
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_find->setEnabled(!m_query->text().isEmpty() && error.isEmpty());
}

void FindInFilesWindow::browse()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Find in Files"), m_folder->text());
    // A cancelled folder dialog returns an empty string, which leaves the box as it was.
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

void FindInFilesWindow::startSearch()
{
    // The error label already says why an expression cannot be searched for.
    if (m_query->text().isEmpty() || !m_error->text().isEmpty())
        return;
    // A previous run is stopped and joined before its QThread is released, because destroying a
    // QThread that still runs is fatal in Qt.
    if (m_thread) {
        stopSearch();
        m_thread->wait();
        m_thread.reset();
    }
    const QString folder = QDir::cleanPath(m_folder->text().trimmed());
    // The list is cleared even when the folder turns out to be missing, so old results never
    // appear under the error.
    m_list->clear(folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_status->setText(tr("There is no folder \"%1\".").arg(m_folder->text()));
        return;
    }
    // The folder is remembered only once it is known to exist.
    lastFolder.store(folder);
    const FileSearch search(FileSearchQuery{
        folder, splitNamePatterns(m_patterns->text()), m_query->text(), m_matchCase->isChecked(),
        m_wholeWord->isChecked(), m_regularExpression->isChecked()});
    // Queued posts of a replaced run can still wait in the event queue after its thread is joined.
    // For example, a batch tagged run 3 that arrives after run 4 has started fails the run ==
    // m_run test and is dropped.
    const quint64 run = ++m_run;
    // Each run gets its own flag, which the thread keeps alive through its copy of the shared
    // pointer.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stopRequested = stop;
    m_status->setText(tr("Searching..."));
    m_stop->setEnabled(true);
    m_thread.reset(QThread::create([this, search, stop, run] {
        const FileSearchSummary summary = search.run(*stop, [this, run](QList<LineMatch> matches) {
            // Batches are moved to the window's thread, so m_list is only ever changed there.
            QMetaObject::invokeMethod(
                this,
                [this, run, matches = std::move(matches)]() mutable {
                    if (run == m_run)
                        m_list->append(std::move(matches));
                },
                Qt::QueuedConnection);
        });
        // The last thing the thread does, whether the run ended or was stopped, so the thread has
        // finished its work by the time finish handles the post.
        QMetaObject::invokeMethod(
            this,
            [this, run, summary] {
                if (run == m_run)
                    finish(summary);
            },
            Qt::QueuedConnection);
    }));
    m_thread->start();
}

void FindInFilesWindow::stopSearch()
{
    // Sets the flag and nothing else. The run ends at the search's next check of the flag, and the
    // Stop button stays enabled until finish handles the summary.
    if (m_stopRequested)
        m_stopRequested->store(true);
}

void FindInFilesWindow::finish(const FileSearchSummary &summary)
{
    if (m_thread) {
        m_thread->wait();
        m_thread.reset();
    }
    m_stop->setEnabled(false);
    m_status->setText(summaryText(summary));
    Q_EMIT searchFinished();
}

void FindInFilesWindow::openResult(int row)
{
    // Out-of-range rows, e.g. -1, are ignored.
    if (row < 0 || row >= m_list->rowCount())
        return;
    const LineMatch match = m_list->match(row);
    EditorWindow *window = openDocumentFile(match.path);
    if (!window)
        return;
    TextBox *box = window->textBox();
    // A negative line start leaves the selection untouched; the file's window is still brought
    // forward.
    const int lineStart = box->lineStartOffset(match.line);
    if (lineStart >= 0)
        box->setSelection(lineStart + match.column, match.length);
    window->window()->activateWindow();
    box->setFocus();
}
