#pragma once

#include "CaseRunner.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class OutputBox;

// Run Tests: the program run once per test case, and a table of the results (case, result,
// time). Selecting a case shows its expected and actual output side by side, the first line
// that differs selected in both, and what the program wrote to standard error below. Stop ends
// the case that runs and the rest.
class RunTestsWindow : public QDialog
{
    Q_OBJECT

public:
    // The cases of `sourceFile`'s test folder, run with `command` in `folder`.
    RunTestsWindow(const QString &sourceFile, const ToolCommand &command, const QString &folder,
                   QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    QLabel *summary() const { return m_summary; }
    OutputBox *expectedBox() const { return m_expected; }
    OutputBox *actualBox() const { return m_actual; }
    OutputBox *errorBox() const { return m_errors; }
    QPushButton *stopButton() const { return m_stop; }
    bool isRunning() const { return m_runner->isRunning(); }

protected:
    void reject() override;

private:
    void caseFinished(int index, const CaseRunner::Outcome &outcome);
    void showCase(int index);
    void showSummary();

    QList<TestCase> m_cases;
    QList<std::optional<CaseRunner::Outcome>> m_outcomes;
    int m_timeLimit = 10;
    bool m_failureShown = false; // the first case that failed has been selected
    CaseRunner *m_runner;
    QTableWidget *m_table;
    QLabel *m_summary;
    OutputBox *m_expected;
    OutputBox *m_actual;
    OutputBox *m_errors;
    QPushButton *m_stop;
};

// What Run Tests says for a program without test cases: where they go.
QString noTestCasesText(const QString &sourceFile);
