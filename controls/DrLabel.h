#pragma once

#include "ControlColor.h"

#include <QLabel>

class QTimer;

namespace scrivlet {

/** The frame a TDRLabel draws just inside its edge. */
enum TDRBorder { boNone, boSingle, boRaised, boLowered };

/** How a TDRLabel blinks: not at all, by hiding and showing its text, or by switching between two colours. */
enum TDRBlink { blNone, blBlink, blHiLo };

/**
 * The windows' caption label: a label that paints its text a second time, moved down and right, in
 * a shadow colour; that can draw a one-pixel flat, raised or lowered frame; and that can blink.
 * Its painting replaces QLabel's entirely. Of the label it keeps the caption, the font, the
 * horizontal alignment and the enabled state, and adds what a QLabel lacks: a font colour and a
 * background colour that may be system colours, a transparent flag, an accelerator-prefix flag and
 * auto-size. Set the caption through this type: QLabel::setText is not virtual, and only
 * TDRLabel::setText sizes the label to it.
 */
class TDRLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor HiColor READ HiColor WRITE setHiColor)
    Q_PROPERTY(scrivlet::ControlColor LoColor READ LoColor WRITE setLoColor)
    Q_PROPERTY(scrivlet::TDRBorder Border READ Border WRITE setBorder)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
    Q_PROPERTY(int BlinkInterval READ BlinkInterval WRITE setBlinkInterval)
    Q_PROPERTY(scrivlet::TDRBlink Blink READ Blink WRITE setBlink)
    Q_PROPERTY(scrivlet::ControlColor ShadowColor READ ShadowColor WRITE setShadowColor)
    Q_PROPERTY(int Deep READ Deep WRITE setDeep)

public:
    /** Creates a label without caption, 'Deep' pixels wider and higher than a new QLabel, not blinking. */
    explicit TDRLabel(QWidget* parent = nullptr);

    /** Creates the label as above, then gives it the caption 'text' (auto-size fits it to the text). */
    explicit TDRLabel(const QString& text, QWidget* parent = nullptr);

    /** First colour of blHiLo blinking; a different value is stored and repainted. */
    ControlColor HiColor() const { return m_hiColor; }
    void setHiColor(ControlColor color);

    /** Second colour of blHiLo blinking; a different value is stored and repainted. */
    ControlColor LoColor() const { return m_loColor; }
    void setLoColor(ControlColor color);

    /** Frame style; a different value is stored and repainted. */
    TDRBorder Border() const { return m_border; }
    void setBorder(TDRBorder border);

    /** Whether the shadow is drawn; a different value is stored and repainted. */
    bool Ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool on);

    /** Blink period in milliseconds; a different value also becomes the timer's period. No range check: 0 or less gives no ticks. */
    int BlinkInterval() const { return m_blinkInterval; }
    void setBlinkInterval(int milliseconds);

    /** Blink mode; a different value starts or stops blinking (see setBlink). */
    TDRBlink Blink() const { return m_blink; }

    /**
     * Switches to 'mode' when it differs: entering blBlink remembers the font colour; entering
     * blNone or blHiLo puts the remembered font colour back; the timer runs in every mode but blNone.
     */
    void setBlink(TDRBlink mode);

    /** Colour of the shadow text; a different value is stored and repainted. */
    ControlColor ShadowColor() const { return m_shadowColor; }
    void setShadowColor(ControlColor color);

    /** Shadow offset, right and down, in pixels: 1 or 2. Any other value is ignored. */
    int Deep() const { return m_deep; }
    void setDeep(int pixels);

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

    /** One tick of the blink timer: the next colour in blHiLo, text hidden or shown again in blBlink, nothing in blNone. */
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
    ControlColor m_hiColor = ControlColor::rgb(0, 0, 255);
    ControlColor m_loColor = ControlColor::rgb(0, 0, 128);
    ControlColor m_rememberedFontColor;
    bool m_ctl3D = true;
    int m_deep = 1;
    TDRBorder m_border = boNone;
    int m_blinkInterval = 300;
    TDRBlink m_blink = blNone;
    ControlColor m_shadowColor = SystemColor::buttonHighlight;

    ControlColor m_fontColor = SystemColor::windowText;
    ControlColor m_color = SystemColor::buttonFace;
    bool m_transparent = false;
    bool m_showAccelChar = true;
    bool m_autoSize = true;
};

} // namespace scrivlet
