#pragma once

#include "engine/BookSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFontComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace scrivlet {

/**
 * The font picker of the style captions: face, HTML size 1 to 7, effects and colour. One dialog
 * serves both fonts and keeps the effects last set in it; the book keeps face, size and colour only.
 */
class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(QWidget* parent = nullptr);

    /** Presets colour, face and size from 'font'; the effects stay as they were. */
    void setFontChoice(const FontChoice& font);

    /** Gives the face, size and colour now chosen. */
    FontChoice fontChoice() const;

private:
    QWidget* createColorRow();
    void setColor(ColorValue color);
    void pickOtherColor();
    void showSample();
    void keepEffects();
    void restoreEffects();

    QFontComboBox* m_face;
    QSpinBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_strikeOut;
    QToolButton* m_colorButton;
    QLabel* m_sample;
    ColorValue m_color = 0;
    // The effects as the last OK left them; Cancel goes back to them.
    std::array<bool, 4> m_keptEffects{};
};

} // namespace scrivlet
