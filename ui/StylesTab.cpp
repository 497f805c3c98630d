/*
 * Edits five settings in place, through references the caller hands over in Fields, so a change
 * reaches the book at once and needs no save step. A click on a swatch runs a modal picker; on
 * acceptance the value is stored, the swatch repainted and sampleChanged emitted. Typing in the
 * two text boxes stores the text as bytes and emits no sampleChanged. showFields goes the other
 * way, from settings to widgets.
 */
#include "ui/StylesTab.h"

#include "builder/OutputNames.h"
#include "controls/ClickLabel.h"
#include "controls/HoverLineEdit.h"
#include "controls/ShadowLabel.h"
#include "ui/FontDialog.h"
#include "ui/NameProblemLine.h"
#include "ui/QtBridge.h"
#include "ui/WindowControls.h"

#include <QColorDialog>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

ClickLabel* newSwatch()
{
    auto* swatch = new ClickLabel;
    swatch->setAutoFillBackground(true);
    swatch->setFrameShape(QFrame::Panel);
    swatch->setFrameShadow(QFrame::Sunken);
    swatch->setMinimumHeight(22);
    swatch->setCursor(Qt::PointingHandCursor);
    return swatch;
}

// Paints 'swatch' in 'color', with text that stays readable on it.
void paintSwatch(QLabel* swatch, ColorValue color)
{
    const QColor background = toQColor(color);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, background);
    // Lightness runs from 0 to 255. Navy (0,0,128) has 64 and gets white text, while yellow
    // (255,255,0) is not below 128 and gets black.
    palette.setColor(QPalette::WindowText, background.lightness() < 128 ? Qt::white : Qt::black);
    swatch->setPalette(palette);
}

// The font's own colour fills the swatch, and the caption gives it as a decimal number: Arial at
// size 12 in colour 255 reads "Arial,12,255". The caption keeps the swatch's font; the chosen face
// is named, not used.
void showFont(ClickLabel* swatch, const FontChoice& font)
{
    swatch->setText(QStringLiteral("%1,%2,%3").arg(toQString(font.faceName)).arg(font.size).arg(font.color));
    paintSwatch(swatch, font.color);
}

} // namespace

// Copying 'fields' copies references, so m_fields still points at the caller's settings. The
// widgets must exist before createLayout places them, and the boxes are filled before they are
// connected, so the first texts are not written back.
StylesTab::StylesTab(Fields fields, QWidget* parent) : QWidget(parent), m_fields(fields)
{
    m_fontDialog = new FontDialog(this);
    m_backColorSwatch = newSwatch();
    m_textFontSwatch = newSwatch();
    m_titleFontSwatch = newSwatch();
    showBackColor(false);
    showFont(m_textFontSwatch, m_fields.textFont);
    showFont(m_titleFontSwatch, m_fields.titleFont);
    m_indexFileNameEdit = windowTextBox(toQString(m_fields.indexFileName), false);
    m_indexFileNameProblem = new NameProblemLine(*m_indexFileNameEdit, indexFileNameFault, *this);
    m_indexTitleEdit = windowTextBox(toQString(m_fields.indexTitle), false);
    createLayout();

    connect(m_backColorSwatch, &ClickLabel::clicked, this, &StylesTab::pickBackColor);
    connect(m_textFontSwatch, &ClickLabel::clicked, this, &StylesTab::pickTextFont);
    connect(m_titleFontSwatch, &ClickLabel::clicked, this, &StylesTab::pickTitleFont);
    connect(m_indexFileNameEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_fields.indexFileName = toBytes(text); });
    connect(m_indexTitleEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_fields.indexTitle = toBytes(text); });
}

void StylesTab::showFields()
{
    // A colour other than the fresh start's was picked once: its caption shows the value.
    showBackColor(m_fields.backColor != BookSettings().backColor);
    showFont(m_textFontSwatch, m_fields.textFont);
    showFont(m_titleFontSwatch, m_fields.titleFont);
    // Without the blockers each setText would run the textChanged handler and write the text back
    // into the setting it was just read from.
    const QSignalBlocker blockFileName(m_indexFileNameEdit);
    const QSignalBlocker blockTitle(m_indexTitleEdit);
    m_indexFileNameEdit->setText(toQString(m_fields.indexFileName));
    m_indexTitleEdit->setText(toQString(m_fields.indexTitle));
}

void StylesTab::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(windowLabel(tr("Back color:")));
    layout->addWidget(m_backColorSwatch);
    layout->addWidget(windowLabel(tr("Text font:")));
    layout->addWidget(m_textFontSwatch);
    layout->addWidget(windowLabel(tr("Title font:")));
    layout->addWidget(m_titleFontSwatch);
    layout->addSpacing(8);
    layout->addWidget(windowLabel(tr("Index File Name:")));
    layout->addWidget(m_indexFileNameEdit);
    layout->addWidget(m_indexFileNameProblem);
    layout->addWidget(windowLabel(tr("Index file Title:")));
    layout->addWidget(m_indexTitleEdit);
    layout->addStretch(1);
}

// The value is shown in decimal: pure green, 0x00FF00, reads "Color:65280".
void StylesTab::showBackColor(bool picked)
{
    // A fresh start shows "Color" alone; every pick shows its value.
    m_backColorSwatch->setText(picked ? QStringLiteral("Color:%1").arg(m_fields.backColor) : QStringLiteral("Color"));
    paintSwatch(m_backColorSwatch, m_fields.backColor);
}

void StylesTab::pickBackColor()
{
    QColorDialog dialog(toQColor(m_fields.backColor), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_fields.backColor = toColorValue(dialog.selectedColor());
    showBackColor(true);
    emit sampleChanged();
}

// 'font' refers to the setting itself, so assigning to it changes the book. Both fonts share one
// dialog, which therefore has to be loaded with the current choice before it opens. Cancelling
// leaves setting and swatch as they were.
void StylesTab::pickFont(FontChoice& font, ClickLabel* swatch)
{
    m_fontDialog->setFontChoice(font);
    if (m_fontDialog->exec() != QDialog::Accepted)
        return;
    font = m_fontDialog->fontChoice();
    showFont(swatch, font);
    emit sampleChanged();
}

void StylesTab::pickTextFont()
{
    pickFont(m_fields.textFont, m_textFontSwatch);
}

void StylesTab::pickTitleFont()
{
    pickFont(m_fields.titleFont, m_titleFontSwatch);
}

} // namespace scrivlet
