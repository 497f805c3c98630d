#pragma once

#include "HoverColors.h"

#include <QListWidget>

namespace scrivlet {

/** A list box whose item texts change colour while the pointer is over it; hand pointer. */
class THyperListBox : public QListWidget, public HoverColors {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor ColorLeave READ ColorLeave WRITE setColorLeave)
    Q_PROPERTY(scrivlet::ControlColor ColorEnter READ ColorEnter WRITE setColorEnter)

public:
    /** Creates an empty list with the hand pointer; both colours black, the text as QListWidget shows it. */
    explicit THyperListBox(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace scrivlet
