#pragma once

#include <QDialog>

#include <functional>

class DOSOutputs;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The View Applet dialog: collects the applet's class, archive, size and parameters, writes
// the page that shows it next to the compiled classes and opens the page in the default
// browser or in the JDK appletviewer (whose console goes to frmAV). A page written earlier
// fills the dialog when it opens. Nothing is written or stored unless OK goes through.
class frmViewApplet : public QDialog
{
    Q_OBJECT

public:
    // Opens a page in the default browser; true when the browser could be started.
    using PageOpener = std::function<bool(const QString &pagePath)>;

    explicit frmViewApplet(QWidget *parent = nullptr);
    ~frmViewApplet() override;

    void load(const QString &sourcePath, const QString &sourceText);

    QLineEdit *txtClass() const { return m_class; }
    QLineEdit *txtArchive() const { return m_archive; }
    QLineEdit *txtWidth() const { return m_width; }
    QLineEdit *txtHeight() const { return m_height; }
    QRadioButton *optDB() const { return m_browser; }
    QRadioButton *optAV() const { return m_viewer; }
    QLineEdit *txtName() const { return m_name; }
    QLineEdit *txtValue() const { return m_value; }
    QListWidget *lstParameters() const { return m_parameters; }
    QPushButton *cmdAdd() const { return m_add; }
    QPushButton *cmdRemove() const { return m_remove; }
    QPushButton *cmdEdit() const { return m_edit; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

    // The page this dialog writes for the class now typed.
    QString pagePath() const;

    // Tests replace the browser; an empty opener restores the desktop's.
    static void setPageOpener(PageOpener opener);

private:
    void placeControls();
    void add();
    void remove();
    void ok();
    void editPage();
    void runAppletViewer(const QString &pagePath);

    QGroupBox *m_appletFrame = nullptr;
    QLineEdit *m_class = nullptr;
    QLineEdit *m_archive = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QGroupBox *m_viewerFrame = nullptr;
    QRadioButton *m_browser = nullptr;
    QRadioButton *m_viewer = nullptr;
    QGroupBox *m_parameterFrame = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_value = nullptr;
    QListWidget *m_parameters = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QList<QLabel *> m_labels;
    DOSOutputs *m_dos = nullptr; // exists from an appletviewer run until the dialog closes
    QString m_sourcePath;
    QString m_loadedPage; // the page read at load, opened by cmdEdit
};
