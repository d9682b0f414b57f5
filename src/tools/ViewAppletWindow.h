#pragma once

#include "ToolProcess.h"
#include "jdk/JdkChoice.h"

#include <QDialog>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// An applet viewer to start once the View Applet window has closed: the command, the folder
// it runs in (the page's), and whether its console shows what it prints.
struct AppletViewerRun {
    ToolCommand command;
    QString folder;
    bool showOutput = true;
};

// The View Applet window: collects the applet's class, archive, size and parameters, writes
// the page that shows it next to the compiled classes and opens the page in the default
// browser, or asks for the JDK appletviewer (whose console is the AppletConsole). A page
// written earlier fills the window when it opens. Nothing is written or stored unless OK
// goes through.
class ViewAppletWindow : public QDialog
{
    Q_OBJECT

public:
    // Opens a page in the default browser; true when the browser could be started.
    using PageOpener = std::function<bool(const QString &pagePath)>;

    explicit ViewAppletWindow(QWidget *parent = nullptr);
    ~ViewAppletWindow() override;

    // Takes the source, proposing the class that extends Applet or JApplet, and the JDK whose
    // applet viewer (or whose java, running our own viewer) shows the applet.
    void load(const QString &sourcePath, const QString &sourceText,
              const ToolJdk &jdk = currentToolJdk());

    QLineEdit *classBox() const { return m_class; }
    QLineEdit *archiveBox() const { return m_archive; }
    QLineEdit *widthBox() const { return m_width; }
    QLineEdit *heightBox() const { return m_height; }
    QRadioButton *browserOption() const { return m_browser; }
    QRadioButton *appletViewerOption() const { return m_viewer; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *valueBox() const { return m_value; }
    QListWidget *parameterList() const { return m_parameters; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // The page this window writes for the class now typed.
    QString pagePath() const;

    // After OK: the applet viewer to start, chosen or taken instead of a browser that would
    // not start; none when the browser shows the page.
    std::optional<AppletViewerRun> appletViewerRun() const { return m_viewerRun; }

    // Tests replace the browser; an empty opener restores the desktop's.
    static void setPageOpener(PageOpener opener);

private:
    void placeControls();
    void add();
    void remove();
    void ok();
    void editPage();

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
    // The captions of the boxes, in the order of the boxes they name: class, archive,
    // width, height, parameter name, parameter value.
    QList<QLabel *> m_captions;
    QString m_sourcePath;
    QString m_loadedPage; // the page read at load, opened by the edit button
    ToolJdk m_jdk;
    std::optional<AppletViewerRun> m_viewerRun;
};
