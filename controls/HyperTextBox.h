#pragma once

#include "HoverColors.h"

#include <QLineEdit>

namespace scrivlet {

/** A single-line text box whose text changes colour while the pointer is over it; hand pointer until set otherwise. */
class THyperTextBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor ColorLeave READ ColorLeave WRITE setColorLeave)
    Q_PROPERTY(scrivlet::ControlColor ColorEnter READ ColorEnter WRITE setColorEnter)

public:
    /** Creates the box holding 'text', with the hand pointer; both colours black, the text as QLineEdit shows it. */
    explicit THyperTextBox(const QString& text = QString(), QWidget* parent = nullptr);

    /** Text colour while the pointer is elsewhere; setting it shows it at once. */
    ControlColor ColorLeave() const { return m_hover.leave(); }
    void setColorLeave(ControlColor color) { m_hover.setLeave(color); }

    /** Text colour while the pointer is over the box; setting it shows from the next entry on. */
    ControlColor ColorEnter() const { return m_hover.enter(); }
    void setColorEnter(ControlColor color) { m_hover.setEnter(color); }

    /** The colour the text is shown in now. */
    ControlColor fontColor() const { return m_hover.fontColor(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    HoverColors m_hover;
};

} // namespace scrivlet
