#pragma once

// Rendering a ShadowLabel into an image, and the pictures its painting is compared with.

#include "controls/ShadowLabel.h"

#include <QImage>
#include <QPalette>
#include <QString>

#include <functional>
#include <memory>

namespace scrivlet::test {

// Colours no two of which are alike, so that every pixel tells which step painted it.
inline const QColor backgroundColor(200, 200, 200);
inline const QColor highlightColor(250, 250, 250);
inline const QColor shadowRoleColor(100, 100, 100);
inline const QColor frameRoleColor(20, 20, 20);
inline const QColor grayTextColor(130, 130, 130);
inline const QColor fontColor(0, 0, 255);
inline const QColor shadowColor(255, 0, 0);
inline const QColor underneathColor(255, 0, 255);

/** A palette of the colours above: Window, Light, Dark, Shadow, and grey text for the disabled group. */
inline QPalette labelPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, backgroundColor);
    palette.setColor(QPalette::Light, highlightColor);
    palette.setColor(QPalette::Dark, shadowRoleColor);
    palette.setColor(QPalette::Shadow, frameRoleColor);
    palette.setColor(QPalette::WindowText, QColor(1, 1, 1));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grayTextColor);
    return palette;
}

/** A label 'size' big holding 'text': blue text, red shadow, on the palette's Window colour; no antialiasing, no auto-size. */
inline std::unique_ptr<ShadowLabel> paintedLabel(const QString& text, QSize size)
{
    auto label = std::make_unique<ShadowLabel>();
    label->setPalette(labelPalette());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    label->setFont(font);
    label->setAutoSize(false);
    label->setText(text);
    label->resize(size);
    label->setFontColor(ControlColor::fixed(fontColor.rgb()));
    label->setShadowColor(ControlColor::fixed(shadowColor.rgb()));
    return label;
}

/** What 'label' paints, over a surface of 'underneathColor'. */
inline QImage painting(ShadowLabel& label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(underneathColor);
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags()); // the label's own painting only
    return image;
}

/** An image as big as 'size' whose pixels 'colorAt' gives. */
inline QImage pictureOf(QSize size, const std::function<QColor(int x, int y)>& colorAt)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, colorAt(x, y));
    return image;
}

/** Empty when the images agree; otherwise where and how they first differ. */
inline QString firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixelColor(x, y).name(), expected.pixelColor(x, y).name());
    return {};
}

/** Gives true where 'image' has the colour 'color'. */
inline std::function<bool(int, int)> pixelsOf(const QImage& image, const QColor& color)
{
    return [image, rgb = color.rgb()](int x, int y) { return image.valid(x, y) && image.pixel(x, y) == rgb; };
}

} // namespace scrivlet::test

#define COMPARE_IMAGES(actual, expected)                                                                                         \
    do {                                                                                                                         \
        const QString difference = scrivlet::test::firstDifference(actual, expected);                                            \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                                                  \
    } while (false)
