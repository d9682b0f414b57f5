#pragma once

#include "FileSearch.h"

#include <QDialog>

#include <atomic>
#include <memory>

class FileMatchList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;
class QTreeView;

// The Find in Files window: what to look for, where and in which files, and the list of the
// lines found, which fills while the search runs on a thread of its own. Double-click or Enter
// on a line opens its file there. Modeless, over the frame, deleted when closed; closing stops
// a search that still runs.
class FindInFilesWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FindInFilesWindow(QWidget *parent = nullptr);
    ~FindInFilesWindow() override;

    QLineEdit *queryBox() const { return m_query; }
    QLineEdit *folderBox() const { return m_folder; }
    QLineEdit *patternBox() const { return m_patterns; }
    QCheckBox *matchCaseCheck() const { return m_matchCase; }
    QCheckBox *wholeWordCheck() const { return m_wholeWord; }
    QCheckBox *regularExpressionCheck() const { return m_regularExpression; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *stopButton() const { return m_stop; }
    QTreeView *resultView() const { return m_results; }
    const FileMatchList &results() const { return *m_list; }
    QLabel *statusLabel() const { return m_status; }
    bool isSearching() const { return m_thread != nullptr; }

    // Starts a search with what the boxes hold; a search still running is stopped first.
    void startSearch();
    void stopSearch();
    // Opens the file of a result's row at its match.
    void openResult(int row);

Q_SIGNALS:
    // The search has ended, run to its end or stopped.
    void searchFinished();

private:
    void checkQuery();
    void browse();
    void finish(const FileSearchSummary &summary);

    QLineEdit *m_query;
    QLineEdit *m_folder;
    QLineEdit *m_patterns;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QCheckBox *m_regularExpression;
    QLabel *m_error;
    QPushButton *m_find;
    QPushButton *m_stop;
    QTreeView *m_results;
    FileMatchList *m_list;
    QLabel *m_status;

    std::unique_ptr<QThread> m_thread; // the running search, until its end is handled
    std::shared_ptr<std::atomic<bool>> m_stopRequested;
    quint64 m_run = 0; // batches of an earlier run that arrive late are dropped
};
