/*
 * Lets the user pick a font face, an HTML size, effects and a colour, with a sample line that
 * follows each change. The edit controls send their change signals to showSample, which reads all
 * of them anew, while colours from the palette, the colour dialog or the caller go through
 * setColor. Face, size and colour travel in and out through setFontChoice and fontChoice. The
 * effects stay inside the dialog: OK records them, and Cancel puts the recorded ones back.
 */
#include "ui/FontDialog.h"

#include "ui/QtBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace scrivlet {

namespace {

// Both limits also serve showSample, which subtracts smallestSize to get an index into
// samplePixels, so that table needs one entry for each size in the range.
constexpr int smallestSize = 1;
constexpr int largestSize = 7;

// The pixel heights a browser gives the HTML font sizes 1 to 7, so that the sample looks as the page will.
constexpr std::array<int, largestSize> samplePixels = {10, 13, 16, 18, 24, 32, 48};

// A palette entry: the name becomes the button's tooltip, and rgb is written as 0xRRGGBB without
// alpha, which QColor ignores in this form and takes as opaque.
struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The sixteen colours every font dialog offers at one click.
constexpr std::array<NamedColor, 16> commonColors = {{
    {"Black", 0x000000},
    {"Maroon", 0x800000},
    {"Green", 0x008000},
    {"Olive", 0x808000},
    {"Navy", 0x000080},
    {"Purple", 0x800080},
    {"Teal", 0x008080},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0xFF0000},
    {"Lime", 0x00FF00},
    {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0x00FFFF},
    {"White", 0xFFFFFF},
}};

// Draws a filled square with a grey edge, so that a white swatch still stands out from a light
// button. The outline reaches one pixel beyond the given width and height, hence side - 1: for
// side 12 it covers pixels 0 to 11.
QIcon swatchIcon(const QColor& color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, side - 1, side - 1);
    return QIcon(pixmap);
}

QCheckBox* effectBox(const QString& text, const char* name)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// The controls are created without a parent and get one when their layout is installed on the
// dialog. The signals are connected only after every control exists, because showSample reads them
// all.
FontDialog::FontDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Font"));

    m_face = new QFontComboBox;
    m_face->setObjectName(QStringLiteral("faceBox"));
    m_face->setInsertPolicy(QComboBox::NoInsert); // a typed face is used, not added to the installed ones
    m_size = new QSpinBox;
    m_size->setObjectName(QStringLiteral("sizeBox"));
    m_size->setRange(smallestSize, largestSize);
    // No style is preselected: every effect starts clear.
    m_bold = effectBox(tr("Bold"), "boldBox");
    m_italic = effectBox(tr("Italic"), "italicBox");
    m_underline = effectBox(tr("Underline"), "underlineBox");
    m_strikeOut = effectBox(tr("Strikeout"), "strikeOutBox");
    m_sample = new QLabel(tr("AaBbYyZz"));
    m_sample->setObjectName(QStringLiteral("sampleLine"));
    m_sample->setAlignment(Qt::AlignCenter);
    // Without this the label would leave its ground unpainted, and the Window colour that
    // showSample picks would not be seen.
    m_sample->setAutoFillBackground(true);
    m_sample->setFrameShape(QFrame::StyledPanel);
    // Room for the tallest sample, 48 + 16 = 64 pixels, so that a change of size does not move the
    // rows or resize the dialog.
    m_sample->setFixedHeight(samplePixels.back() + 16);

    auto* effects = new QGridLayout;
    effects->addWidget(m_bold, 0, 0);
    effects->addWidget(m_italic, 0, 1);
    effects->addWidget(m_underline, 1, 0);
    effects->addWidget(m_strikeOut, 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* form = new QFormLayout;
    form->addRow(tr("Font:"), m_face);
    form->addRow(tr("Size:"), m_size);
    form->addRow(tr("Effects:"), effects);
    form->addRow(tr("Color:"), createColorRow());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_sample);
    layout->addWidget(buttons);
    // The dialog follows its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_face, &QComboBox::currentTextChanged, this, &FontDialog::showSample);
    connect(m_size, &QSpinBox::valueChanged, this, &FontDialog::showSample);
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strikeOut})
        connect(box, &QCheckBox::toggled, this, &FontDialog::showSample);
    connect(m_colorButton, &QToolButton::clicked, this, &FontDialog::pickOtherColor);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Hooked to the dialog's own signals rather than to the buttons, so that Esc and the close box
    // restore the effects just as Cancel does.
    connect(this, &QDialog::accepted, this, &FontDialog::keepEffects);
    connect(this, &QDialog::rejected, this, &FontDialog::restoreEffects);
    // Paints the colour button and the first sample. It has to follow createColorRow, which makes
    // the button, and the creation of the sample label.
    setColor(m_color);
}

// Builds the button for other colours and, beside it, the palette in two rows of eight. It sets
// m_colorButton, so it must run before the first setColor.
QWidget* FontDialog::createColorRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_colorButton = new QToolButton;
    m_colorButton->setObjectName(QStringLiteral("colorButton"));
    m_colorButton->setToolTip(tr("Other colour..."));
    m_colorButton->setIconSize(QSize(32, 22));
    layout->addWidget(m_colorButton);

    auto* palette = new QGridLayout;
    palette->setSpacing(0);
    for (std::size_t i = 0; i < commonColors.size(); ++i) {
        const QColor color(commonColors[i].rgb);
        auto* button = new QToolButton;
        button->setAutoRaise(true);
        button->setIcon(swatchIcon(color, 12));
        button->setToolTip(QLatin1String(commonColors[i].name));
        // Eight to a row: Yellow, at index 11, lands in row 1, column 3.
        palette->addWidget(button, static_cast<int>(i / 8), static_cast<int>(i % 8));
        // The colour is captured by value, since the loop variable is gone by the time of a click.
        connect(button, &QToolButton::clicked, this, [this, color] { setColor(toColorValue(color)); });
    }
    layout->addLayout(palette);
    return row;
}

void FontDialog::setFontChoice(const FontChoice& font)
{
    // A face that is not installed is still shown and given back as it was named.
    const QString face = toQString(font.faceName);
    // The search is exact and minds case, so "arial" does not select a listed "Arial" but is put
    // in as typed text.
    const int listed = m_face->findText(face);
    if (listed >= 0)
        m_face->setCurrentIndex(listed);
    else
        m_face->setEditText(face);
    // A size outside the range is pulled to the nearest end, 0 to 1 and 12 to 7, and fontChoice
    // then gives back that size, not the one passed in.
    m_size->setValue(std::clamp(font.size, smallestSize, largestSize));
    setColor(font.color);
}

FontChoice FontDialog::fontChoice() const
{
    return FontChoice{toBytes(m_face->currentText()), m_size->value(), m_color};
}

// The one place where m_color changes, which keeps the button's swatch and the sample in step with
// it. The value is stored first because showSample reads m_color.
void FontDialog::setColor(ColorValue color)
{
    m_color = color;
    m_colorButton->setIcon(swatchIcon(toQColor(color), 22));
    showSample();
}

// Starts from the present colour; leaving the colour dialog by Cancel changes nothing.
void FontDialog::pickOtherColor()
{
    QColorDialog dialog(toQColor(m_color), this);
    if (dialog.exec() == QDialog::Accepted)
        setColor(toColorValue(dialog.selectedColor()));
}

void FontDialog::showSample()
{
    QFont font(m_face->currentText());
    // Size 3 reads index 2 and gives 16 pixels. The spin box's range keeps the index inside the
    // table.
    font.setPixelSize(samplePixels[static_cast<std::size_t>(m_size->value() - smallestSize)]);
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    m_sample->setFont(font);

    // A light colour is shown on a dark ground, so that white text stays visible.
    const QColor text = toQColor(m_color);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, text);
    // qGray weighs red, green and blue 11:16:5. Aqua comes to 167 and gets the dark ground, Lime
    // to 127 and stays on white.
    palette.setColor(QPalette::Window, qGray(text.rgb()) >= 160 ? QColor(Qt::darkGray) : QColor(Qt::white));
    m_sample->setPalette(palette);
}

// The order bold, italic, underline, strikeout is shared with restoreEffects; change both
// together.
void FontDialog::keepEffects()
{
    m_keptEffects = {m_bold->isChecked(), m_italic->isChecked(), m_underline->isChecked(), m_strikeOut->isChecked()};
}

// Before the first OK the kept values are all false, so Cancel then clears every effect. Each box
// that changes here also redraws the sample through its toggled signal.
void FontDialog::restoreEffects()
{
    m_bold->setChecked(m_keptEffects[0]);
    m_italic->setChecked(m_keptEffects[1]);
    m_underline->setChecked(m_keptEffects[2]);
    m_strikeOut->setChecked(m_keptEffects[3]);
}

} // namespace scrivlet
