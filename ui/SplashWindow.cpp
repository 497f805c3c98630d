/*
 * Builds a small frameless window out of stacked child widgets: a stretched picture, a frame over
 * it and four lines of text above both. The constructor does the whole job, and Qt's parent link
 * deletes the children together with the window. Creation order matters, since a later sibling is
 * drawn over an earlier one. The window sets no time limit of its own, so whoever shows it has to
 * take it away.
 */
#include "ui/SplashWindow.h"

#include "ui/QtBridge.h"

#include <optional>

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace scrivlet {

namespace {

// A line of text drawn straight on the picture, with the default shadow unless 'shadow' is given.
ShadowLabel* splashLine(QWidget* parent, const QString& text, QPoint at, const QFont& font, ControlColor color,
                        std::optional<ControlColor> shadow)
{
    auto* label = new ShadowLabel(parent);
    label->setTransparent(true);
    label->setFont(font);
    label->setFontColor(color);
    if (shadow)
        label->setShadowColor(*shadow);
    label->move(at);
    label->setText(text);
    return label;
}

QFont pixelFont(const char* face, int pixels)
{
    QFont font(QString::fromLatin1(face));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    // Set first, because the picture and the frame take their size from rect().
    setFixedSize(297, 209);
    // The version line reads this back through font(), so it has to be set before that line is
    // made.
    setFont(pixelFont("MS Sans Serif", 11));

    m_picture = new QLabel(this);
    m_picture->setGeometry(rect());
    m_picture->setPixmap(QPixmap(QStringLiteral(":/scrivlet/splash.jpg")));
    m_picture->setScaledContents(true);
    m_frame = new QFrame(this);
    m_frame->setGeometry(rect());
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Raised);

    // Colours as ColorValue: red in the lowest byte.
    m_nameLabel = splashLine(this, tableText(StringKey::ProductName), {72, 56}, pixelFont("Comic Sans MS", 27),
                             toControlColor(0x00FFFF), toControlColor(0x408080));
    m_nameLabel->setAutoSize(false);
    m_nameLabel->setFixedSize(185, 38);
    m_versionLabel
        = splashLine(this, QStringLiteral("Ver " SCRIVLET_VERSION), {240, 96}, font(), SystemColor::windowText, std::nullopt);
    m_creditLabel = splashLine(this, tr("Made with care by the Scrivlet team"), {8, 24}, pixelFont("Comic Sans MS", 13),
                               toControlColor(0xFFFFFF), toControlColor(0x008000));
    m_contactLabel = splashLine(this, tr("Help: click Help"), {120, 176}, pixelFont("Comic Sans MS", 13),
                                toControlColor(0xA00000), toControlColor(0xFFFFFF));

    // With no screen the window stays where Qt puts it. On a 1920 by 1080 screen at 0,0 the two
    // centres are 959,539 and 148,104, so the corner lands at 811,435.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace scrivlet
