#pragma once

#include "HoverColors.h"

#include <QListWidget>

namespace scrivlet {

/** A list box whose item texts change colour while the pointer is over it; hand pointer. */
class THyperListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor ColorLeave READ ColorLeave WRITE setColorLeave)
    Q_PROPERTY(scrivlet::ControlColor ColorEnter READ ColorEnter WRITE setColorEnter)

public:
    /** Creates an empty list with the hand pointer; both colours black, the text as QListWidget shows it. */
    explicit THyperListBox(QWidget* parent = nullptr);

    /** Item text colour while the pointer is elsewhere; setting it shows it at once. */
    ControlColor ColorLeave() const { return m_hover.leave(); }
    void setColorLeave(ControlColor color) { m_hover.setLeave(color); }

    /** Item text colour while the pointer is over the list; setting it shows from the next entry on. */
    ControlColor ColorEnter() const { return m_hover.enter(); }
    void setColorEnter(ControlColor color) { m_hover.setEnter(color); }

    /** The colour the item texts are shown in now. */
    ControlColor fontColor() const { return m_hover.fontColor(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    HoverColors m_hover;
};

} // namespace scrivlet
