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

    QTabWidget *m_tabs = nullptr;
    QWidget *m_pages[3] = {};
    QGroupBox *m_braceGroup = nullptr;
    QRadioButton *m_sameLineOption = nullptr;
    QRadioButton *m_nextLineOption = nullptr;
    QGroupBox *m_indentationGroup = nullptr;
    QRadioButton *m_indentOptions[2] = {};
    QLabel *m_spacesLabel = nullptr;
    QSlider *m_spacesSlider = nullptr;
    QCheckBox *m_autoIndentCheck = nullptr;
    QCheckBox *m_coloursCheck = nullptr;
    QCheckBox *m_whitespaceCheck = nullptr;
    QLabel *m_sampleLabel = nullptr;
    QLabel *m_fontLabel = nullptr;
    QPushButton *m_fontButton = nullptr;
    EditorView *m_sample = nullptr;
    QLineEdit *m_directoryBox = nullptr;
    QComboBox *m_driveBox = nullptr;
    QTreeView *m_directoryList = nullptr;
    QCheckBox *m_lineFeedsCheck = nullptr;
    QFileSystemModel *m_folders = nullptr;
    QCheckBox *m_servletsCheck = nullptr;
    QCheckBox *m_checkAsYouTypeCheck = nullptr;
    QGroupBox *m_servletNoteGroup = nullptr;
    QLabel *m_servletNoteLabel = nullptr;
    QPushButton *m_moreInfoButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

    QString m_directory;
    QFont m_font;                // the editor font chosen, kept on OK
    bool m_followCurrent = true; // keep the open folder in view while the list loads
};
