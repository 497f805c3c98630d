/*
 * Gives the include dialogs their fixed frame, font and colours, and helpers for placing controls
 * by coordinates. The constructor sets up the look that child controls inherit, and derived
 * dialogs then add their controls with the helpers.
 */
#include "ui/IncludeDialog.h"

#include "ui/WindowControls.h"

#include <QKeyEvent>
#include <QToolButton>

namespace scrivlet {

IncludeDialog::IncludeDialog(QWidget* parent, const QString& title, QSize size) : QDialog(parent)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size);
    // The font is sized in pixels, like the controls' positions, so that text and boxes keep their
    // proportion.
    QFont dialogFont(QStringLiteral("MS Sans Serif"));
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    QPalette blackText = palette();
    blackText.setColor(QPalette::WindowText, Qt::black);
    blackText.setColor(QPalette::Text, Qt::black);
    setPalette(blackText);
}

// QDialog's own handler is deliberately not called: it would reject on Esc and press a default
// button on Enter.
void IncludeDialog::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

QToolButton* IncludeDialog::addFlatButton(QStyle::StandardPixmap icon, const QString& text, const QRect& geometry,
                                          Qt::ToolButtonStyle look)
{
    QToolButton* button = flatButton(text, icon, look, this);
    // A click leaves the focus in the field being edited, and Tab passes over the button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    return button;
}

void IncludeDialog::addLabel(const QString& text, QPoint at)
{
    windowLabelAt(text, this, at);
}

void IncludeDialog::paintInCaptionTextColor(QWidget* widget)
{
    QPalette palette = widget->palette();
    const QColor captionText = palette.color(QPalette::HighlightedText);
    palette.setColor(QPalette::Base, captionText);
    palette.setColor(QPalette::Button, captionText); // a drop-down list without typing is drawn as a button
    widget->setPalette(palette);
}

} // namespace scrivlet
