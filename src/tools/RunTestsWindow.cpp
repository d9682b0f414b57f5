/*
 * Runs a source file's test cases through a CaseRunner and shows each case's result in its own
 * table row. The constructor finds the cases, gives each one an empty outcome slot, connects the
 * runner's signals and starts it at once. The runner reports back by case index. caseFinished
 * stores each outcome and updates its row, and selecting a row fills the expected, actual and
 * error boxes from the stored outcome. When all cases end, Stop is disabled and the results are
 * grouped into a one-line summary.
 */
#include "RunTestsWindow.h"

#include "OutputBox.h"
#include "settings/Settings.h"
#include "testcases/OutputComparison.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Used in megabytes by caseResultText and turned into the runner's byte limit in the constructor,
// so the shown limit and the enforced one agree.
constexpr int outputLimitMegabytes = 16;

enum Column { CaseColumn, ResultColumn, TimeColumn };

// Puts a new OutputBox under a caption label in a holder with no margins; the caller adds the
// holder, which is the box's parent, to the splitter.
OutputBox *labelledBox(const QString &title, const char *name, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title, holder));
    auto *box = new OutputBox(holder);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}

// Selects line `line` (from 1) of the box, so that the first difference stands out.
void markLine(OutputBox &box, int line)
{
    // If no line comes back, value(0) gives an empty string and the selection is empty.
    const QStringList lines = box.lines(line - 1, 1);
    int start = 0;
    for (const QString &before : box.lines(0, line - 1))
        start += int(before.size()) + 1;
    box.setSelection(start, start + int(lines.value(0).size()));
    box.ensureCaretVisible();
}

} // namespace

// m_outcomes is sized from m_cases, which the header declares first, so m_cases is built first;
// each slot stays empty until its case finishes.
RunTestsWindow::RunTestsWindow(const QString &sourceFile, const ToolCommand &command,
                               const QString &folder, QWidget *parent)
    : QDialog(parent)
    , m_cases(discoverTestCases(testFolderFor(sourceFile)))
    , m_outcomes(m_cases.size())
    , m_timeLimit(Settings::TestTimeLimit.load())
    , m_runner(new CaseRunner(this))
{
    setObjectName(QStringLiteral("frmRunTests"));
    setWindowTitle(tr("Run Tests - %1").arg(QFileInfo(sourceFile).fileName()));
    auto *layout = new QVBoxLayout(this);

    m_table = new QTableWidget(int(m_cases.size()), 3, this);
    m_table->setObjectName(QStringLiteral("tblCases"));
    m_table->setHorizontalHeaderLabels({tr("Case"), tr("Result"), tr("Time")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(ResultColumn, QHeaderView::Stretch);
    for (int row = 0; row < m_cases.size(); ++row) {
        m_table->setItem(row, CaseColumn, new QTableWidgetItem(m_cases[row].name));
        m_table->setItem(row, ResultColumn, new QTableWidgetItem(tr("waiting")));
        m_table->setItem(row, TimeColumn, new QTableWidgetItem());
    }
    layout->addWidget(m_table, 2);

    auto *rule = new QLabel(tr("Output is compared line by line, ignoring blanks at the ends of "
                               "lines and blank lines at the end of the output."),
                            this);
    rule->setWordWrap(true);
    layout->addWidget(rule);

    auto *outputs = new QSplitter(Qt::Horizontal, this);
    m_expected = labelledBox(tr("Expected output"), "txtExpected", outputs);
    m_actual = labelledBox(tr("Actual output"), "txtActual", outputs);
    outputs->addWidget(m_expected->parentWidget());
    outputs->addWidget(m_actual->parentWidget());
    layout->addWidget(outputs, 3);
    auto *errors = new QWidget(this);
    auto *errorsLayout = new QVBoxLayout(errors);
    errorsLayout->setContentsMargins(0, 0, 0, 0);
    errorsLayout->addWidget(new QLabel(tr("Standard error"), errors));
    m_errors = new OutputBox(errors);
    m_errors->setObjectName(QStringLiteral("txtErrors"));
    errorsLayout->addWidget(m_errors);
    layout->addWidget(errors, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    layout->addWidget(m_summary);
    m_stop = buttons->addButton(tr("&Stop"), QDialogButtonBox::ActionRole);
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(buttons);
    resize(760, 620);

    connect(m_stop, &QPushButton::clicked, m_runner, &CaseRunner::stop);
    connect(close, &QPushButton::clicked, this, &RunTestsWindow::reject);
    // Only the new row is taken; a cleared selection gives -1, which showCase treats as nothing to
    // show.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { showCase(row); });
    connect(m_runner, &CaseRunner::caseStarted, this,
            [this](int index) { m_table->item(index, ResultColumn)->setText(tr("running")); });
    connect(m_runner, &CaseRunner::caseFinished, this, &RunTestsWindow::caseFinished);
    connect(m_runner, &CaseRunner::failedToStart, this,
            [this](const QString &message) { m_summary->setText(message); });
    connect(m_runner, &CaseRunner::allFinished, this, [this] {
        m_stop->setEnabled(false);
        showSummary();
    });

    CaseRunner::Limits limits;
    limits.timeSeconds = m_timeLimit;
    // Widened to qsizetype before the multiplication; 16 MiB is 16777216 bytes.
    limits.outputBytes = qsizetype(outputLimitMegabytes) * 1024 * 1024;
    m_summary->setText(tr("Running %n case(s)...", nullptr, int(m_cases.size())));
    m_runner->start(command, folder, m_cases, limits);
}

void RunTestsWindow::caseFinished(int index, const CaseRunner::Outcome &outcome)
{
    m_outcomes[index] = outcome;
    m_table->item(index, ResultColumn)
        ->setText(caseResultText(outcome.result, m_timeLimit, outputLimitMegabytes));
    // A Stopped case with no elapsed time gets an empty Time cell; others show seconds to two
    // places, so 1234 ms becomes "1.23 s".
    const bool stopped =
        outcome.result.outcome == CaseResult::Outcome::Stopped && outcome.milliseconds == 0;
    m_table->item(index, TimeColumn)
        ->setText(stopped ? QString() : tr("%1 s").arg(outcome.milliseconds / 1000.0, 0, 'f', 2));
    // Only the first case to finish without passing is selected automatically, so later failures
    // do not move the selection.
    if (!m_failureShown && outcome.result.outcome != CaseResult::Outcome::Passed) {
        m_failureShown = true;
        m_table->setCurrentCell(index, ResultColumn); // the first case that failed
    }
    // Setting the outcome of the row that is already selected raises no currentCellChanged, so the
    // boxes are refreshed here.
    if (m_table->currentRow() == index)
        showCase(index);
}

void RunTestsWindow::showCase(int index)
{
    m_expected->clear();
    m_actual->clear();
    m_errors->clear();
    // The boxes stay empty for a row out of range and for a case whose outcome has not arrived
    // yet.
    if (index < 0 || index >= m_outcomes.size() || !m_outcomes[index])
        return;
    const CaseRunner::Outcome &outcome = *m_outcomes[index];
    m_expected->setText(QString::fromUtf8(outcome.expected));
    m_actual->setText(QString::fromUtf8(outcome.output));
    m_errors->setText(outcome.errors);
    // Nothing is marked when this is zero or less.
    const int line = outcome.result.firstDifferentLine;
    if (line > 0) {
        markLine(*m_expected, line);
        markLine(*m_actual, line);
    }
}

void RunTestsWindow::showSummary()
{
    QMap<QString, int> counts;
    QStringList order;
    for (const auto &outcome : m_outcomes) {
        if (!outcome)
            continue;
        QString text = caseResultText(outcome->result, m_timeLimit, outputLimitMegabytes);
        // Only the text before " (" is kept, so outcomes that differ only in their bracketed
        // detail count together. For example, "A (1)", "A (2)" and "B" give "2 A, 1 B", with
        // groups in the order they first appear.
        text = text.left(text.indexOf(QLatin1String(" (")) < 0 ? text.size()
                                                               : text.indexOf(QLatin1String(" (")));
        if (!counts.contains(text))
            order.append(text);
        ++counts[text];
    }
    QStringList parts;
    for (const QString &text : order)
        parts.append(QStringLiteral("%1 %2").arg(counts[text]).arg(text));
    m_summary->setText(parts.join(QLatin1String(", ")));
}

void RunTestsWindow::reject()
{
    // Close and Esc both come here, and the runner is stopped before the dialog closes.
    m_runner->stop();
    QDialog::reject();
}

// Names the folder that testFolderFor gives for the source, the same folder the constructor
// searches for cases.
QString noTestCasesText(const QString &sourceFile)
{
    return QStringLiteral("No test cases for %1. Put them in the folder %2: NAME.in for a "
                          "case's input and NAME.out for its expected output.")
        .arg(QFileInfo(sourceFile).fileName(), testFolderFor(sourceFile));
}
