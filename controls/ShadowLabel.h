#pragma once

#include "controls/ControlColor.h"

#include <QLabel>

class QTimer;

namespace scrivlet {

/** The frame a ShadowLabel draws just inside its edge. */
enum class LabelBorder { None, Single, Raised, Lowered };

/** How a ShadowLabel blinks: not at all, by hiding and showing its text, or by switching between two colours. */
enum class LabelBlink { Off, HideText, SwapColors };

/**
 * The windows' caption label: a label that paints its text a second time, moved down and right, in
 * a shadow colour; that can draw a one-pixel flat, raised or lowered frame; and that can blink.
 * Its painting replaces QLabel's entirely. Of the label it keeps the caption, the font, the
 * horizontal alignment and the enabled state, and adds what a QLabel lacks: a font colour and a
 * background colour that may be system colours, a transparent flag, an accelerator-prefix flag and
 * auto-size. Set the caption through this type: QLabel::setText is not virtual, and only
 * ShadowLabel::setText sizes the label to it.
 */
class ShadowLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor blinkHighColor READ blinkHighColor WRITE setBlinkHighColor)
    Q_PROPERTY(scrivlet::ControlColor blinkLowColor READ blinkLowColor WRITE setBlinkLowColor)
    Q_PROPERTY(scrivlet::LabelBorder border READ border WRITE setBorder)
    Q_PROPERTY(bool shadowShown READ shadowShown WRITE setShadowShown)
    Q_PROPERTY(int blinkInterval READ blinkInterval WRITE setBlinkInterval)
    Q_PROPERTY(scrivlet::LabelBlink blinkMode READ blinkMode WRITE setBlinkMode)
    Q_PROPERTY(scrivlet::ControlColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(int shadowOffset READ shadowOffset WRITE setShadowOffset)

public:
    /** Creates a label without caption, 'shadowOffset' pixels wider and higher than a new QLabel, not blinking. */
    explicit ShadowLabel(QWidget* parent = nullptr);

    /** Creates the label as above, then gives it the caption 'text' (auto-size fits it to the text). */
    explicit ShadowLabel(const QString& text, QWidget* parent = nullptr);

    /** First colour of SwapColors blinking; a different value is stored and repainted. */
    ControlColor blinkHighColor() const { return m_blinkHighColor; }
    void setBlinkHighColor(ControlColor color);

    /** Second colour of SwapColors blinking; a different value is stored and repainted. */
    ControlColor blinkLowColor() const { return m_blinkLowColor; }
    void setBlinkLowColor(ControlColor color);

    /** Frame style; a different value is stored and repainted. */
    LabelBorder border() const { return m_border; }
    void setBorder(LabelBorder border);

    /** Whether the shadow is drawn; a different value is stored and repainted. */
    bool shadowShown() const { return m_shadowShown; }
    void setShadowShown(bool on);

    /** Blink period in milliseconds; a different value also becomes the timer's period. No range check: 0 or less gives no ticks.
     */
    int blinkInterval() const { return m_blinkInterval; }
    void setBlinkInterval(int milliseconds);

    /** Blink mode; a different value starts or stops blinking (see setBlinkMode). */
    LabelBlink blinkMode() const { return m_blinkMode; }

    /**
     * Switches to 'mode' when it differs: entering HideText remembers the font colour; entering
     * Off or SwapColors puts the remembered font colour back; the timer runs in every mode but Off.
     */
    void setBlinkMode(LabelBlink mode);

    /** Colour of the shadow text; a different value is stored and repainted. */
    ControlColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(ControlColor color);

    /** Shadow offset, right and down, in pixels: 1 or 2. Any other value is ignored. */
    int shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(int pixels);

    /** Colour of the caption; a different value is stored and repainted. */
    ControlColor fontColor() const { return m_fontColor; }
    void setFontColor(ControlColor color);

    /** Background colour, filled in unless the label is transparent; a different value is stored and repainted. */
    ControlColor color() const { return m_color; }
    void setColor(ControlColor color);

    /** Whether the parent's surface shows through instead of the background colour. */
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);

    /** Whether "&" underlines the next character ("&&" shows one "&"); when off every "&" is drawn as it is. On at first. */
    bool showAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool on);

    /** Whether the label takes the size of its caption's text whenever the caption or the font changes. On at first. */
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    /** Sets the caption and, with auto-size on, fits the label to it. */
    void setText(const QString& text);

    /** One tick of the blink timer: the next colour in SwapColors, text hidden or shown again in HideText, nothing in Off. */
    void blinkTimerTick();

    /** The caption's plain text extent, without room for the shadow. */
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adjustToText();
    int textFlags() const;
    // Sets the timer going in a blinking mode with a period that gives ticks, and stops it otherwise.
    void updateBlinkTimer();

    QTimer* m_blinkTimer;
    ControlColor m_blinkHighColor = ControlColor::rgb(0, 0, 255);
    ControlColor m_blinkLowColor = ControlColor::rgb(0, 0, 128);
    ControlColor m_rememberedFontColor;
    bool m_shadowShown = true;
    int m_shadowOffset = 1;
    LabelBorder m_border = LabelBorder::None;
    int m_blinkInterval = 300;
    LabelBlink m_blinkMode = LabelBlink::Off;
    ControlColor m_shadowColor = SystemColor::buttonHighlight;

    ControlColor m_fontColor = SystemColor::windowText;
    ControlColor m_color = SystemColor::buttonFace;
    bool m_transparent = false;
    bool m_showAccelChar = true;
    bool m_autoSize = true;
};

} // namespace scrivlet
