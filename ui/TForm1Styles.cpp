// The "Styles" tab of the main window: background colour, the two fonts, and the index page's name and title.
#include "TForm1.h"

#include "ClickLabel.h"
#include "ColorConvert.h"
#include "DrLabel.h"
#include "FontDialog.h"
#include "LocalText.h"
#include "WindowControls.h"

#include <QColorDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

ClickLabel* swatchCaption()
{
    auto* caption = new ClickLabel;
    // A child widget does not fill its background by default; without this the Window colour set
    // by paintSwatch() would not show.
    caption->setAutoFillBackground(true);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Sunken);
    caption->setMinimumHeight(22);
    caption->setCursor(Qt::PointingHandCursor);
    return caption;
}

// Paints 'caption' in 'color', with text that stays readable on it.
void paintSwatch(QLabel* caption, ColorValue color)
{
    const QColor background = toQColor(color);
    // Starts from the caption's own palette, so the roles not set below keep their colours.
    QPalette palette = caption->palette();
    palette.setColor(QPalette::Window, background);
    // lightness() runs from 0 to 255. Dark blue (0, 0, 128) gives 64 and so white text; light grey
    // (200, 200, 200) gives 200 and so black text.
    palette.setColor(QPalette::WindowText, background.lightness() < 128 ? Qt::white : Qt::black);
    caption->setPalette(palette);
}

// Joins face, size and colour number with commas: Arial at size 12 in colour 255 reads
// "Arial,12,255".
QString fontCaption(const FontChoice& font)
{
    return QStringLiteral("%1,%2,%3").arg(toQString(font.faceName)).arg(font.size).arg(font.color);
}

} // namespace

// Takes its starting values from m_settings, so the settings must be filled before the page is
// built.
QWidget* TForm1::createStylesPage()
{
    auto* page = new QWidget;
    StaticText1 = swatchCaption();
    StaticText2 = swatchCaption();
    StaticText3 = swatchCaption();
    showColorCaption(false);
    showFontCaption(StaticText2, m_settings.textFont);
    showFontCaption(StaticText3, m_settings.titleFont);
    // The text goes in before connectStylesPage() connects textChanged, so the starting value is
    // not written back to the settings.
    Edit2 = windowTextBox(toQString(m_settings.indexFileName), false);
    Edit3 = windowTextBox(toQString(m_settings.indexTitle), false);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(windowLabel(tr("Back color:")));
    layout->addWidget(StaticText1);
    layout->addWidget(windowLabel(tr("Text font:")));
    layout->addWidget(StaticText2);
    layout->addWidget(windowLabel(tr("Title font:")));
    layout->addWidget(StaticText3);
    layout->addSpacing(8);
    layout->addWidget(windowLabel(tr("Index File Name:")));
    layout->addWidget(Edit2);
    layout->addWidget(windowLabel(tr("Index file Title:")));
    layout->addWidget(Edit3);
    layout->addStretch(1);
    return page;
}

// Must follow createStylesPage(), which creates the captions and text boxes connected here.
void TForm1::connectStylesPage()
{
    connect(StaticText1, &ClickLabel::clicked, this, &TForm1::StaticText1Click);
    connect(StaticText2, &ClickLabel::clicked, this, &TForm1::StaticText2Click);
    connect(StaticText3, &ClickLabel::clicked, this, &TForm1::StaticText3Click);
    // textChanged fires on each edit and also on setText() with a different text, so the setting
    // follows the box at once. Unlike the colour and font handlers, this does not refresh the
    // preview.
    connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& text) { m_settings.indexFileName = toBytes(text); });
    connect(Edit3, &QLineEdit::textChanged, this, [this](const QString& text) { m_settings.indexTitle = toBytes(text); });
}

void TForm1::showColorCaption(bool picked)
{
    // A fresh start shows "Color" alone; every pick shows its value.
    StaticText1->setText(picked ? QStringLiteral("Color:%1").arg(m_settings.backColor) : QStringLiteral("Color"));
    paintSwatch(StaticText1, m_settings.backColor);
}

// The font's colour becomes the background of the caption; the caption itself is not drawn in the
// chosen font.
void TForm1::showFontCaption(ClickLabel* caption, const FontChoice& font)
{
    caption->setText(fontCaption(font));
    paintSwatch(caption, font.color);
}

void TForm1::StaticText1Click()
{
    QColorDialog dialog(toQColor(m_settings.backColor), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored first, because showColorCaption() reads the colour from m_settings rather than taking
    // it as an argument. A cancelled dialog has already returned, leaving settings and preview
    // untouched.
    m_settings.backColor = toColorValue(dialog.selectedColor());
    showColorCaption(true);
    refreshPreview();
}

// 'font' refers to the caller's field in m_settings, so assigning to it changes the setting
// itself; 'caption' must be the one that shows that same font.
void TForm1::pickFont(FontChoice& font, ClickLabel* caption)
{
    // One dialog serves both fonts, so it is loaded on each call; otherwise it could open with the
    // font picked for the other caption.
    FontDialog1->setFontChoice(font);
    if (FontDialog1->exec() != QDialog::Accepted)
        return;
    font = FontDialog1->fontChoice();
    showFontCaption(caption, font);
    refreshPreview();
}

void TForm1::StaticText2Click()
{
    pickFont(m_settings.textFont, StaticText2);
}

void TForm1::StaticText3Click()
{
    pickFont(m_settings.titleFont, StaticText3);
}

} // namespace scrivlet
