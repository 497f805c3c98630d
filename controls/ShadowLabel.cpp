/*
 * Paints a caption with an optional offset shadow and frame, and blinks it by changing the font
 * colour on a timer. Setters store a value and request a repaint only when it differs. Blinking
 * has no paint state of its own: a tick sets the font colour, and painting treats a font colour
 * equal to the background colour as hidden text. Measuring and painting share textFlags, so tabs
 * and accelerator marks count alike in both.
 */
#include "controls/ShadowLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace scrivlet {

namespace {

constexpr int captionLimit = 255;

// Stores 'value' in 'field'; gives true when that changed it.
template <class T> bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The caption as drawn: its first 255 characters, a character of two UTF-16 units counting as one.
QString shownCaption(const QString& caption)
{
    qsizetype end = 0;
    for (int count = 0; count < captionLimit && end < caption.size(); ++count) {
        // A surrogate pair is taken whole, so the cut never splits a character: 255 such pairs
        // keep 510 units. A lone surrogate counts as one character.
        const bool pair = caption.at(end).isHighSurrogate() && end + 1 < caption.size() && caption.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return caption.left(end);
}

// The two frame colours of 'border': top and left, then right and bottom.
std::pair<ControlColor, ControlColor> borderColors(LabelBorder border)
{
    switch (border) {
    case LabelBorder::Raised:
        return {SystemColor::buttonHighlight, SystemColor::buttonShadow};
    case LabelBorder::Lowered:
        return {SystemColor::buttonShadow, SystemColor::buttonHighlight};
    case LabelBorder::Single:
    case LabelBorder::None:
        break;
    }
    return {SystemColor::windowFrame, SystemColor::windowFrame};
}

// A one-pixel frame on columns 0 and width - 2 and rows 0 and height - 2; the last column and row stay
// free. The second colour is drawn last, so it also takes the top-right and bottom-left corners.
void paintBorder(QPainter& painter, QSize size, LabelBorder border, const QPalette& palette)
{
    if (border == LabelBorder::None || size.width() < 2 || size.height() < 2)
        return;
    const auto [first, second] = borderColors(border);
    // For a 10 by 6 label, right is 8 and bottom is 4: the first colour fills columns 0 to 7 of
    // row 0 and rows 0 to 3 of column 0, the second fills rows 0 to 4 of column 8 and columns 0 to
    // 8 of row 4.
    const int right = size.width() - 2;
    const int bottom = size.height() - 2;
    painter.fillRect(QRect(0, 0, right, 1), first.resolve(palette));
    painter.fillRect(QRect(0, 0, 1, bottom), first.resolve(palette));
    painter.fillRect(QRect(right, 0, 1, bottom + 1), second.resolve(palette));
    painter.fillRect(QRect(0, bottom, right + 1, 1), second.resolve(palette));
}

} // namespace

ShadowLabel::ShadowLabel(QWidget* parent) : QLabel(parent), m_blinkTimer(new QTimer(this))
{
    // Keeps QLabel from taking a caption with tags for rich text; paintEvent draws the characters
    // as they are.
    setTextFormat(Qt::PlainText);
    // Gives setBlinkMode a colour to put back even when HideText has never been entered.
    m_rememberedFontColor = m_fontColor;
    m_blinkTimer->setInterval(m_blinkInterval);
    connect(m_blinkTimer, &QTimer::timeout, this, &ShadowLabel::blinkTimerTick);
    resize(width() + m_shadowOffset, height() + m_shadowOffset);
}

ShadowLabel::ShadowLabel(const QString& text, QWidget* parent) : ShadowLabel(parent)
{
    setText(text);
}

void ShadowLabel::setBlinkHighColor(ControlColor color)
{
    if (assign(m_blinkHighColor, color))
        update();
}

void ShadowLabel::setBlinkLowColor(ControlColor color)
{
    if (assign(m_blinkLowColor, color))
        update();
}

void ShadowLabel::setBorder(LabelBorder border)
{
    if (assign(m_border, border))
        update();
}

void ShadowLabel::setShadowShown(bool on)
{
    if (assign(m_shadowShown, on))
        update();
}

void ShadowLabel::setBlinkInterval(int milliseconds)
{
    if (!assign(m_blinkInterval, milliseconds))
        return;
    updateBlinkTimer();
    update();
}

void ShadowLabel::setBlinkMode(LabelBlink mode)
{
    // Setting the current mode again must stop here: in HideText it could otherwise remember the
    // background colour during a hidden phase, and the text would not come back.
    if (!assign(m_blinkMode, mode))
        return;
    if (mode == LabelBlink::HideText)
        m_rememberedFontColor = m_fontColor;
    else
        setFontColor(m_rememberedFontColor);
    updateBlinkTimer();
    update();
}

void ShadowLabel::setShadowColor(ControlColor color)
{
    if (assign(m_shadowColor, color))
        update();
}

void ShadowLabel::setShadowOffset(int pixels)
{
    // The range test comes first, because assign stores the value as it compares.
    if ((pixels == 1 || pixels == 2) && assign(m_shadowOffset, pixels))
        update();
}

void ShadowLabel::setFontColor(ControlColor color)
{
    if (assign(m_fontColor, color))
        update();
}

void ShadowLabel::setColor(ControlColor color)
{
    if (assign(m_color, color))
        update();
}

void ShadowLabel::setTransparent(bool on)
{
    if (assign(m_transparent, on))
        update();
}

void ShadowLabel::setShowAccelChar(bool on)
{
    if (!assign(m_showAccelChar, on))
        return;
    // The size hint depends on this flag: "&File" measures narrower when the "&" is a mark than
    // when it is drawn.
    updateGeometry();
    update();
}

void ShadowLabel::setAutoSize(bool on)
{
    // The flag is stored in both directions, but only switching it on resizes the label; switching
    // it off leaves the present size.
    if (assign(m_autoSize, on) && on)
        adjustToText();
}

void ShadowLabel::setText(const QString& text)
{
    QLabel::setText(text);
    if (m_autoSize)
        adjustToText();
}

void ShadowLabel::blinkTimerTick()
{
    switch (m_blinkMode) {
    case LabelBlink::SwapColors:
        // A font colour that is neither blink colour goes to the high one first, so the ticks from
        // windowText run high, low, high.
        setFontColor(m_fontColor == m_blinkHighColor ? m_blinkLowColor : m_blinkHighColor);
        break;
    case LabelBlink::HideText:
        // Text in the background colour paints nothing, shadow included.
        setFontColor(m_fontColor == m_color ? m_rememberedFontColor : m_color);
        break;
    case LabelBlink::Off:
        break;
    }
}

void ShadowLabel::updateBlinkTimer()
{
    // A QTimer with period 0 would fire at every turn of the event loop: a period of 0 or less gives no ticks.
    m_blinkTimer->setInterval(qMax(0, m_blinkInterval));
    // Starting a timer that already runs restarts it, so a new interval counts in full from this
    // call.
    if (m_blinkMode != LabelBlink::Off && m_blinkInterval > 0)
        m_blinkTimer->start();
    else
        m_blinkTimer->stop();
}

int ShadowLabel::textFlags() const
{
    return Qt::TextExpandTabs | (m_showAccelChar ? Qt::TextShowMnemonic : 0);
}

QSize ShadowLabel::sizeHint() const
{
    // Practically unlimited room and no word wrap: only line breaks in the caption add lines, and
    // the width is that of the longest line.
    const QRect room(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignTop | textFlags(), text()).size();
}

QSize ShadowLabel::minimumSizeHint() const
{
    return sizeHint();
}

void ShadowLabel::adjustToText()
{
    resize(sizeHint());
}

void ShadowLabel::changeEvent(QEvent* event)
{
    // QLabel takes in the new font first; the fit then measures with it.
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_autoSize)
        adjustToText();
}

// Draws from back to front: background, frame, shadow, caption. A later step covers an earlier
// one, so the caption stays readable where it overlaps its shadow.
void ShadowLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colors = palette();
    if (!m_transparent)
        painter.fillRect(rect(), m_color.resolve(colors));
    paintBorder(painter, size(), m_border, colors);

    int horizontal = int(alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter));
    // An alignment without any of the three flags, such as justified, is drawn from the left. The
    // vertical part of the alignment is not used: text starts at the top.
    if (horizontal == 0)
        horizontal = Qt::AlignLeft;
    // Word wrap matters when the label is narrower than its size hint, for instance with auto-size
    // off.
    const int flags = textFlags() | Qt::TextWordWrap | Qt::AlignTop | horizontal;
    const QString caption = shownCaption(text());
    const bool textVisible = m_fontColor != m_color;
    if (m_shadowShown && textVisible) {
        painter.setPen(m_shadowColor.resolve(colors));
        painter.drawText(rect().translated(m_shadowOffset, m_shadowOffset), flags, caption);
    }
    if (!textVisible)
        return;
    // A disabled label is drawn in grey, but visibility was decided from the font colour above, so
    // HideText blinking still hides it.
    painter.setPen((isEnabled() ? m_fontColor : SystemColor::grayText).resolve(colors));
    painter.drawText(rect(), flags, caption);
}

} // namespace scrivlet
