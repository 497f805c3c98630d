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

QLabel* splashLine(QWidget* parent, const QString& text, QPoint at, const QFont& font, std::optional<ColorValue> color)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    if (color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, toQColor(*color));
        label->setPalette(palette);
    }
    label->move(at);
    label->adjustSize();
    return label;
}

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
    setFont(pixelFont("MS Sans Serif", 11));

    Image1 = new QLabel(this);
    Image1->setGeometry(rect());
    Image1->setPixmap(QPixmap(QStringLiteral(":/scrivlet/splash.jpg")));
    Image1->setScaledContents(true);
    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(rect());
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Raised);

    NameLabel = splashLine(this, tableText(ProductName), {72, 56}, pixelFont("Comic Sans MS", 27), 0x00FFFF);
    NameLabel->setFixedSize(185, 38);
    VersionLabel = splashLine(this, QStringLiteral("Ver " SCRIVLET_VERSION), {240, 96}, font(), std::nullopt);
    CreditLabel = splashLine(this, tr("Made with care by the Scrivlet team"), {8, 24}, pixelFont("Comic Sans MS", 13), 0xFFFFFF);
    ContactLabel = splashLine(this, tr("Help: click Help"), {120, 176}, pixelFont("Comic Sans MS", 13), 0xA00000);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace scrivlet
