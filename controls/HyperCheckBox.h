#pragma once

#include "HoverColors.h"
#include "WrappingCheckBox.h"

namespace scrivlet {

/** A check box whose caption changes colour while the pointer is over it; hand pointer; a long caption wraps. */
class THyperCheckBox : public WrappingCheckBox {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor ColorLeave READ ColorLeave WRITE setColorLeave)
    Q_PROPERTY(scrivlet::ControlColor ColorEnter READ ColorEnter WRITE setColorEnter)

public:
    /** Creates a clear box captioned 'text', with the hand pointer; both colours black, the caption as QCheckBox shows it. */
    explicit THyperCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

    /** Caption colour while the pointer is elsewhere; setting it shows it at once. */
    ControlColor ColorLeave() const { return m_hover.leave(); }
    void setColorLeave(ControlColor color) { m_hover.setLeave(color); }

    /** Caption colour while the pointer is over the box; setting it shows from the next entry on. */
    ControlColor ColorEnter() const { return m_hover.enter(); }
    void setColorEnter(ControlColor color) { m_hover.setEnter(color); }

    /** The colour the caption is shown in now. */
    ControlColor fontColor() const { return m_hover.fontColor(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    HoverColors m_hover;
};

} // namespace scrivlet
