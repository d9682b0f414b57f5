/*
 * Builds a fixed-size About dialog whose children are all placed on a 232 by 232 pixel design and
 * grown by one scale factor taken from the screen's logical dpi. The constructor computes m_scale
 * first, since designed() reads it for every geometry. It then creates the background picture, the
 * labels, the emblem and the OK button in that order, so later children paint over earlier ones.
 * SVG pictures are rendered at each label's final size and device pixel ratio; the caller centres
 * the box and shows it.
 */
#include "AboutBox.h"

#include "ui/Workspace.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Renders the named resource icon at exactly `size` logical pixels times `pixelRatio`, so the SVG
// stays sharp on a high-density screen instead of a small bitmap being stretched by
// setScaledContents.
QPixmap picture(const QString &name, const QSize &size, qreal pixelRatio)
{
    QPixmap pixmap = QIcon(QStringLiteral(":/images/") + name).pixmap(size, pixelRatio);
    return pixmap;
}

} // namespace

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Zephlyn"));
    // Designed for 96 dots per inch; a larger font setting grows the whole box with its fonts.
    m_scale = qMax(1.0, logicalDpiY() / 96.0);

    // A white window with black text, so the design's colours stay the same under any palette the
    // desktop supplies.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    // Load step 1: the main window's icon.
    const QWidget *frame = dialogParentWindow();
    setWindowIcon(frame ? frame->windowIcon() : QIcon(QStringLiteral(":/images/zephlyn.svg")));

    // Created first so that everything else is drawn over it.
    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("Image2"));
    m_background->setGeometry(designed(0, 0, 232, 232));
    m_background->setScaledContents(true);
    m_background->setPixmap(
        picture(QStringLiteral("about-background.svg"), m_background->size(), devicePixelRatioF()));

    m_productName =
        addLabel("lblProductName", QStringLiteral("Zephlyn"), 32.25, designed(8, 8, 211, 51));
    // Load step 2.
    m_version = addLabel("lblVersion", versionText(ZEPHLYN_VERSION_MAJOR, ZEPHLYN_VERSION_MINOR),
                         12, designed(8, 56, 211, 23));

    m_emblem = new QLabel(this);
    m_emblem->setObjectName(QStringLiteral("Image1"));
    m_emblem->setGeometry(designed(64, 80, 96, 96));
    m_emblem->setScaledContents(true);
    m_emblem->setPixmap(
        picture(QStringLiteral("about-emblem.svg"), m_emblem->size(), devicePixelRatioF()));

    m_credit = addLabel("Label1", QStringLiteral("Written by the Zephlyn team"), 9.75,
                        designed(8, 176, 209, 17));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(designed(72, 200, 81, 25));
    // Enter presses OK; Esc closes the box through the dialog's own reject.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // At 120 logical dpi the scale is 1.25 and the box is 290 by 290 pixels; below 96 dpi the qMax
    // keeps it at 232.
    setFixedSize(designed(0, 0, 232, 232).size());
}

// Plain decimals without padding: 2 and 5 give "Version 2.5", not "Version 2.05".
QString AboutBox::versionText(int major, int minor)
{
    return QStringLiteral("Version ") + QString::number(major) + QLatin1Char('.') +
           QString::number(minor);
}

void AboutBox::centreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame geometry includes the title bar, so the whole window is centred, and the available
    // geometry leaves out areas such as task bars.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

QRect AboutBox::designed(int left, int top, int width, int height) const
{
    // Each value is rounded on its own: with scale 1.25, (8, 56, 211, 23) becomes (10, 70, 264,
    // 29).
    return QRect(qRound(left * m_scale), qRound(top * m_scale), qRound(width * m_scale),
                 qRound(height * m_scale));
}

QLabel *AboutBox::addLabel(const char *name, const QString &text, double points, const QRect &place)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    // Font sizes are in points, which already grow with logical dpi, so they are not multiplied by
    // m_scale as the geometry is.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}
