#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class EditorView;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTreeView;

// The Options dialog: brace layout, indentation (with typing's automatic indentation), default
// folder with the line breaks of new files, and servlet support. It opens on the stored
// settings; only OK stores and applies them.
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget *parent = nullptr);
    ~OptionsDialog() override;

    // Rebuilds the sample from the brace and indentation controls (not from the store).
    void refreshSample();
    // The font dialog for the editor font; the choice shows in the sample.
    void chooseFont();
    // The sample as shown, with CR-LF line breaks.
    QString sampleText() const;
    // The folder the directory list has open.
    QString directory() const { return m_directory; }

    // The online servlet information page.
    static QString servletInformationAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFont(const QFont &font);
    void createControls();
    QWidget *createFormattingPage();
    QWidget *createDirectoryPage();
    QWidget *createServletsPage();
    void load();
    void setDirectory(const QString &path);
    void indentChosen(bool spaces);
    void openMoreInfo();
    void applyAndStore();

    QTabWidget *TabStrip = nullptr;
    QWidget *picPanel[3] = {};
    QGroupBox *Frame3 = nullptr;
    QRadioButton *optSame = nullptr;
    QRadioButton *optNext = nullptr;
    QGroupBox *Frame2 = nullptr;
    QRadioButton *optIndent[2] = {};
    QLabel *lblSpaces = nullptr;
    QSlider *sldSpaces = nullptr;
    QCheckBox *chkAutoIndent = nullptr;
    QCheckBox *chkColours = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblFont = nullptr;
    QPushButton *cmdFont = nullptr;
    EditorView *txtSample = nullptr;
    QLineEdit *txtDir = nullptr;
    QComboBox *DrvList = nullptr;
    QTreeView *DirList = nullptr;
    QCheckBox *chkLineFeeds = nullptr;
    QFileSystemModel *m_folders = nullptr;
    QCheckBox *chkServlet = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdMoreInfo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    QString m_directory;
    QFont m_font;                // the editor font chosen, kept on OK
    bool m_followCurrent = true; // keep the open folder in view while the list loads
};
