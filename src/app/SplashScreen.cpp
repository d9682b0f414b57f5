/*
 * Builds a frameless, always-on-top white window with a boxed logo beside the name and version
 * labels, sized once in the constructor. It deletes itself when closed, which is why holders keep
 * it in a QPointer.
 */
#include "SplashScreen.h"

#include "ui/Twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Zephlyn"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Without auto-fill the palette's white Window colour would not paint the background.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    picture->setLineWidth(3);
    picture->setPixmap(QIcon(QStringLiteral(":/images/zephlyn.svg")).pixmap(64, 64));
    picture->setAlignment(Qt::AlignCenter);
    // Fits the 64-pixel image inside the 3-pixel box line on each side, with some margin to spare.
    picture->setFixedSize(78, 78);

    m_productName = new QLabel(QStringLiteral("Zephlyn"), this);
    m_productName->setObjectName(QStringLiteral("lblProductName"));
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSizeF(32.25);
    nameFont.setBold(true);
    m_productName->setFont(nameFont);

    m_version = new QLabel(versionText(), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    QFont versionFont(QStringLiteral("Arial"));
    versionFont.setPointSizeF(14.25);
    versionFont.setBold(true);
    m_version->setFont(versionFont);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_productName);
    texts->addWidget(m_version);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(14);
    layout->addWidget(picture);
    // Stretch 1 gives any extra width to the texts, while the picture keeps its fixed size.
    layout->addLayout(texts, 1);

    // 4935 x 1695 twips as designed, or larger when the fonts in use need more room.
    const QSize designed(Twips::toPixels(4935, logicalDpiX()),
                         Twips::toPixels(1695, logicalDpiY()));
    // expandedTo takes the larger value of each dimension separately, so a wider font can widen
    // the window without changing its height.
    setFixedSize(designed.expandedTo(layout->sizeHint()));
}

QString SplashScreen::versionText()
{
    // With 2 and 10 from the build this gives "2.10", not "2.1".
    return QString::number(ZEPHLYN_VERSION_MAJOR) + QLatin1Char('.') +
           QString::number(ZEPHLYN_VERSION_MINOR);
}
