#pragma once

#include <QDialog>
#include <QStyle>

class QToolButton;

namespace scrivlet {

/**
 * The common frame of the include dialogs: a fixed size, a close box, black "MS Sans Serif" text,
 * controls placed at fixed positions, and no default or cancel button (Enter and Esc do nothing;
 * the buttons and the close box end the dialog).
 */
class IncludeDialog : public QDialog {
    Q_OBJECT
protected:
    IncludeDialog(QWidget* parent, const QString& title, QSize size);

    void keyPressEvent(QKeyEvent* event) override;

    /** Adds a flat button that takes no focus, at 'geometry'. */
    QToolButton* addFlatButton(QStyle::StandardPixmap icon, const QString& text, const QRect& geometry,
                               Qt::ToolButtonStyle look = Qt::ToolButtonTextBesideIcon);

    /** Adds a decorated caption in black, sized to its text, whose top left corner is at 'at'. */
    void addLabel(const QString& text, QPoint at);

    /** Paints an input control in the window system's caption-text colour (Qt: highlighted text, white in the usual themes). */
    static void paintInCaptionTextColor(QWidget* widget);
};

} // namespace scrivlet
