/*
 * Builds a frameless splash window of fixed size from a picture, a raised frame and four text
 * labels placed at pixel positions. The constructor does all the work, using one helper to make
 * each label and another to make fonts sized in pixels. The labels are children of the window, so
 * they are deleted with it.
 */
#include "TForm6.h"

#include "ColorConvert.h"
#include "LocalText.h"

#include <optional>

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace scrivlet {

namespace {

// A line of text drawn straight on the picture, with the default shadow unless 'shadow' is given.
TDRLabel* splashLine(QWidget* parent, const QString& text, QPoint at, const QFont& font, ControlColor color,
                     std::optional<ControlColor> shadow)
{
    auto* label = new TDRLabel(parent);
    label->setTransparent(true);
    label->setFont(font);
    label->setFontColor(color);
    if (shadow)
        label->setShadowColor(*shadow);
    label->move(at);
    label->setText(text);
    return label;
}

// Sizes the font in pixels rather than points, so the text keeps its proportion to the fixed pixel
// layout whatever the screen's DPI.
QFont pixelFont(const char* face, int pixels)
{
    QFont font(QString::fromLatin1(face));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TForm6::TForm6(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(297, 209);
    // Set before the labels are made, because VersionLabel takes its font from font().
    setFont(pixelFont("MS Sans Serif", 11));

    // Siblings created later lie on top, so the picture comes first, then the frame, then the
    // text.
    Image1 = new QLabel(this);
    Image1->setGeometry(rect());
    Image1->setPixmap(QPixmap(QStringLiteral(":/scrivlet/splash.jpg")));
    Image1->setScaledContents(true);
    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(rect());
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Raised);

    // Colours as ColorValue: red in the lowest byte.
    NameLabel = splashLine(this, tableText(StringKey::ProductName), {72, 56}, pixelFont("Comic Sans MS", 27),
                           toControlColor(0x00FFFF), toControlColor(0x408080));
    NameLabel->setAutoSize(false);
    NameLabel->setFixedSize(185, 38);
    VersionLabel = splashLine(this, QStringLiteral("Ver " SCRIVLET_VERSION), {240, 96}, font(), SystemColor::windowText,
                              std::nullopt);
    CreditLabel = splashLine(this, tr("Made with care by the Scrivlet team"), {8, 24}, pixelFont("Comic Sans MS", 13),
                             toControlColor(0xFFFFFF), toControlColor(0x008000));
    ContactLabel = splashLine(this, tr("Help: click Help"), {120, 176}, pixelFont("Comic Sans MS", 13),
                              toControlColor(0xA00000), toControlColor(0xFFFFFF));

    // Lines up the two centres. On a 1920 by 1080 screen at the origin that is (959, 539) minus
    // (148, 104), so the window's corner goes to (811, 435). With no screen the position is left
    // alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace scrivlet
