/*
 * Paints a caption label itself, with background, frame, shadow and text, and blinks it by
 * changing its font colour. The colour and style setters store a value through assign() and ask
 * for a repaint only when it changed; paintEvent() then reads the stored fields. Blinking takes
 * the same path: the timer calls blinkTimerTick(), which goes through setFontColor(). Text whose
 * colour equals the background colour counts as hidden. The size comes from sizeHint(), applied by
 * adjustToText() while auto-size is on.
 */
#include "DrLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace scrivlet {

namespace {

constexpr int captionLimit = 255;

// Stores 'value' in 'field'; gives true when that changed it.
template <class T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The caption as drawn: its first 255 characters, a character of two UTF-16 units counting as one.
QString shownCaption(const QString& caption)
{
    // Steps over whole characters so that the cut never splits a surrogate pair: 254 letters and
    // then a pair give end = 256, not 255.
    qsizetype end = 0;
    for (int count = 0; count < captionLimit && end < caption.size(); ++count) {
        const bool pair = caption.at(end).isHighSurrogate() && end + 1 < caption.size() && caption.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return caption.left(end);
}

// The two frame colours of 'border': top and left, then right and bottom.
std::pair<ControlColor, ControlColor> borderColors(TDRBorder border)
{
    switch (border) {
    case boRaised:
        return {SystemColor::buttonHighlight, SystemColor::buttonShadow};
    case boLowered:
        return {SystemColor::buttonShadow, SystemColor::buttonHighlight};
    case boSingle:
    case boNone:
        break;
    }
    return {SystemColor::windowFrame, SystemColor::windowFrame};
}

// A one-pixel frame on columns 0 and width - 2 and rows 0 and height - 2; the last column and row stay
// free. The second colour is drawn last, so it also takes the top-right and bottom-left corners.
void paintBorder(QPainter& painter, QSize size, TDRBorder border, const QPalette& palette)
{
    if (border == boNone || size.width() < 2 || size.height() < 2)
        return;
    const auto [first, second] = borderColors(border);
    // For a size of 10 by 6, right is 8 and bottom 4: the first colour takes x 0 to 7 of row 0 and
    // y 0 to 3 of column 0, the second takes column 8 and row 4 with their corners.
    const int right = size.width() - 2;
    const int bottom = size.height() - 2;
    painter.fillRect(QRect(0, 0, right, 1), first.resolve(palette));
    painter.fillRect(QRect(0, 0, 1, bottom), first.resolve(palette));
    painter.fillRect(QRect(right, 0, 1, bottom + 1), second.resolve(palette));
    painter.fillRect(QRect(0, bottom, right + 1, 1), second.resolve(palette));
}

} // namespace

TDRLabel::TDRLabel(QWidget* parent) : QLabel(parent), m_blinkTimer(new QTimer(this))
{
    setTextFormat(Qt::PlainText);
    // Entering blHiLo puts this colour back even if blBlink was never used, so it must start as
    // the real font colour, not as the default black.
    m_rememberedFontColor = m_fontColor;
    m_blinkTimer->setInterval(m_blinkInterval);
    connect(m_blinkTimer, &QTimer::timeout, this, &TDRLabel::blinkTimerTick);
    resize(width() + m_deep, height() + m_deep);
}

TDRLabel::TDRLabel(const QString& text, QWidget* parent) : TDRLabel(parent)
{
    setText(text);
}

void TDRLabel::setHiColor(ControlColor color)
{
    if (assign(m_hiColor, color))
        update();
}

void TDRLabel::setLoColor(ControlColor color)
{
    if (assign(m_loColor, color))
        update();
}

void TDRLabel::setBorder(TDRBorder border)
{
    if (assign(m_border, border))
        update();
}

void TDRLabel::setCtl3D(bool on)
{
    if (assign(m_ctl3D, on))
        update();
}

void TDRLabel::setBlinkInterval(int milliseconds)
{
    if (!assign(m_blinkInterval, milliseconds))
        return;
    updateBlinkTimer();
    update();
}

void TDRLabel::setBlink(TDRBlink mode)
{
    // The early return matters while blBlink hides the text: a repeated setBlink(blBlink) would
    // otherwise remember the background colour, and the text would not come back.
    if (!assign(m_blink, mode))
        return;
    if (mode == blBlink)
        m_rememberedFontColor = m_fontColor;
    else
        setFontColor(m_rememberedFontColor);
    updateBlinkTimer();
    update();
}

void TDRLabel::setShadowColor(ControlColor color)
{
    if (assign(m_shadowColor, color))
        update();
}

void TDRLabel::setDeep(int pixels)
{
    // The range test comes first, so a 3 is dropped before assign() could store it.
    if ((pixels == 1 || pixels == 2) && assign(m_deep, pixels))
        update();
}

void TDRLabel::setFontColor(ControlColor color)
{
    if (assign(m_fontColor, color))
        update();
}

void TDRLabel::setColor(ControlColor color)
{
    if (assign(m_color, color))
        update();
}

void TDRLabel::setTransparent(bool on)
{
    if (assign(m_transparent, on))
        update();
}

void TDRLabel::setShowAccelChar(bool on)
{
    if (!assign(m_showAccelChar, on))
        return;
    // The flag changes the size hint, as "&File" is measured with or without its "&", so a layout
    // must ask again.
    updateGeometry();
    update();
}

void TDRLabel::setAutoSize(bool on)
{
    if (assign(m_autoSize, on) && on)
        adjustToText();
}

void TDRLabel::setText(const QString& text)
{
    QLabel::setText(text);
    if (m_autoSize)
        adjustToText();
}

void TDRLabel::blinkTimerTick()
{
    switch (m_blink) {
    case blHiLo:
        // From a font colour other than m_hiColor the first tick shows m_hiColor; after that the
        // two alternate.
        setFontColor(m_fontColor == m_hiColor ? m_loColor : m_hiColor);
        break;
    case blBlink:
        // Text in the background colour paints nothing, shadow included.
        setFontColor(m_fontColor == m_color ? m_rememberedFontColor : m_color);
        break;
    case blNone:
        break;
    }
}

void TDRLabel::updateBlinkTimer()
{
    // A QTimer with period 0 would fire at every turn of the event loop: a period of 0 or less gives no ticks.
    m_blinkTimer->setInterval(qMax(0, m_blinkInterval));
    // With -5 stored, the timer gets 0 and is stopped, while BlinkInterval() still gives -5.
    // Calling start() on a running timer begins a new full period.
    if (m_blink != blNone && m_blinkInterval > 0)
        m_blinkTimer->start();
    else
        m_blinkTimer->stop();
}

int TDRLabel::textFlags() const
{
    return Qt::TextExpandTabs | (m_showAccelChar ? Qt::TextShowMnemonic : 0);
}

QSize TDRLabel::sizeHint() const
{
    // With this huge room and no wrap flag, only line breaks in the text end a line, so the hint
    // is the unwrapped size.
    const QRect room(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignTop | textFlags(), text()).size();
}

QSize TDRLabel::minimumSizeHint() const
{
    return sizeHint();
}

void TDRLabel::adjustToText()
{
    resize(sizeHint());
}

void TDRLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_autoSize)
        adjustToText();
}

void TDRLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colors = palette();
    if (!m_transparent)
        painter.fillRect(rect(), m_color.resolve(colors));
    paintBorder(painter, size(), m_border, colors);

    int horizontal = int(alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter));
    if (horizontal == 0)
        horizontal = Qt::AlignLeft;
    const int flags = textFlags() | Qt::TextWordWrap | Qt::AlignTop | horizontal;
    const QString caption = shownCaption(text());
    // Compares the kind as well as the value: a fixed RGB that merely looks like the palette's
    // background still counts as visible.
    const bool textVisible = m_fontColor != m_color;
    if (m_ctl3D && textVisible) {
        painter.setPen(m_shadowColor.resolve(colors));
        painter.drawText(rect().translated(m_deep, m_deep), flags, caption);
    }
    if (!textVisible)
        return;
    // Drawn after the shadow, so the caption covers it where they overlap.
    painter.setPen((isEnabled() ? m_fontColor : SystemColor::grayText).resolve(colors));
    painter.drawText(rect(), flags, caption);
}

} // namespace scrivlet
