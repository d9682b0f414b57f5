/*
 * Builds the Java options form, fills it from the stored settings and the JDKs found on the
 * machine, and writes it back in store(). The list is filled in m_jdks order, so an item's index
 * is its JDK's index in m_jdks. A version probe started in load() reports each JDK's javac version
 * later through versionFound, which renames the items whose home matches. When no JDK is found,
 * one disabled item says so, and store() then leaves the stored JDK unchanged.
 */
#include "JavaOptionsPage.h"

#include "jdk/JavacVersionProbe.h"
#include "jdk/JdkSettings.h"
#include "tools/ToolTexts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString jdkItemText(const Jdk &jdk)
{
    // The display name, with a note for the JDK on the search path.
    if (jdk.onSearchPath)
        return QObject::tr("%1, on the search path").arg(jdk.displayName());
    return jdk.displayName();
}

} // namespace

JavaOptionsPage::JavaOptionsPage(QWidget *parent)
    : QWidget(parent)
    , m_probe(new JavacVersionProbe(this))
{
    m_jdkList = new QComboBox(this);
    m_jdkList->setObjectName(QStringLiteral("cboJdk"));
    // The homes are long: the list shows them whole when it opens.
    m_jdkList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The closed box keeps room for at least 12 characters.
    m_jdkList->setMinimumContentsLength(12);
    m_jdkList->setToolTip(tr("The JDK that compiles, runs, shows applets and opens a terminal; "
                             "its version chooses the API documentation of F1"));
    m_classPath = new QLineEdit(this);
    m_classPath->setObjectName(QStringLiteral("txtClassPath"));
    m_classPath->setToolTip(
        tr("Folders and jars separated by \":\", after the package root and the jars in lib/ "
           "next to it or its parent folder"));
    m_javacOptions = new QLineEdit(this);
    m_javacOptions->setObjectName(QStringLiteral("txtJavacOptions"));
    m_javacOptions->setToolTip(userArgumentsRules());
    m_javaOptions = new QLineEdit(this);
    m_javaOptions->setObjectName(QStringLiteral("txtJavaOptions"));
    m_javaOptions->setToolTip(userArgumentsRules());
    m_terminal = new QLineEdit(this);
    m_terminal->setObjectName(QStringLiteral("txtTerminal"));
    m_terminal->setPlaceholderText(tr("automatic"));
    m_terminal->setToolTip(tr("The terminal program of Start Command Window, a name or a path; "
                              "empty: the first of the usual terminals that starts"));

    auto *form = new QFormLayout(this);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(tr("JDK"), m_jdkList);
    form->addRow(tr("Class path"), m_classPath);
    form->addRow(tr("javac options"), m_javacOptions);
    form->addRow(tr("java options"), m_javaOptions);
    form->addRow(tr("Terminal"), m_terminal);

    connect(m_probe, &JavacVersionProbe::versionFound, this, &JavaOptionsPage::versionFound);
    load();
}

JavaOptionsPage::~JavaOptionsPage() = default;

void JavaOptionsPage::load()
{
    m_jdks = findJdks(JdkSearch::fromEnvironment());
    // The stored home is matched against the JDKs found; the match, if any, becomes the current
    // item below.
    const std::optional<Jdk> chosen = chosenJdk(m_jdks, Settings::JdkHome.load());
    for (const Jdk &jdk : m_jdks) {
        m_jdkList->addItem(jdkItemText(jdk));
        // count() - 1 is the index of the item just added.
        if (chosen && jdk == *chosen)
            m_jdkList->setCurrentIndex(m_jdkList->count() - 1);
    }
    showWholeItems();
    // This item is added after showWholeItems, so it gets no tooltip of its own.
    if (m_jdks.isEmpty()) {
        m_jdkList->addItem(tr("No JDK found: install one, for example the package default-jdk"));
        m_jdkList->setEnabled(false);
    }
    // Versions arrive later through versionFound; until then the items show the names without
    // them.
    m_probe->probe(m_jdks);
    m_classPath->setText(Settings::ClassPath.load());
    m_javacOptions->setText(Settings::JavacOptions.load());
    m_javaOptions->setText(Settings::JavaOptions.load());
    m_terminal->setText(Settings::CmdPath.load());
}

void JavaOptionsPage::versionFound(const QString &home, const QString &version)
{
    for (qsizetype i = 0; i < m_jdks.size(); ++i) {
        // Every JDK with that home is updated, not just the first.
        if (m_jdks[i].home != home)
            continue;
        // The version is kept in m_jdks, so that jdkItemText can show it in the item's new text.
        m_jdks[i].version = version;
        m_jdkList->setItemText(int(i), jdkItemText(m_jdks[i]));
    }
    // Renamed items may be wider: the tooltips and the open list's width are made again.
    showWholeItems();
}

void JavaOptionsPage::showWholeItems()
{
    // The page is narrow: the open list and each item's tooltip show the homes whole.
    for (int i = 0; i < m_jdkList->count(); ++i)
        m_jdkList->setItemData(i, m_jdkList->itemText(i), Qt::ToolTipRole);
    QAbstractItemView *list = m_jdkList->view();
    // The widest item plus the frame on both sides and 8 pixels more.
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->frameWidth() * 2 + 8);
}

void JavaOptionsPage::store() const
{
    const qsizetype index = m_jdkList->currentIndex();
    // With no JDK found the current item is the note, whose index 0 is not below m_jdks.size(), so
    // the stored JDK stays as it was.
    if (index >= 0 && index < m_jdks.size()) {
        // The one on the search path is stored as no choice, so that it keeps following it.
        const Jdk &jdk = m_jdks[index];
        Settings::JdkHome.store(jdk.onSearchPath ? QString() : jdk.home);
    }
    Settings::ClassPath.store(m_classPath->text());
    Settings::JavacOptions.store(m_javacOptions->text());
    Settings::JavaOptions.store(m_javaOptions->text());
    // Trimmed, so that a box of blanks is stored as empty, the automatic terminal.
    Settings::CmdPath.store(m_terminal->text().trimmed());
}
