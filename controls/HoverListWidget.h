#pragma once

#include "controls/HoverColors.h"

#include <QListWidget>

namespace scrivlet {

/** A list box whose item texts change colour while the pointer is over it; hand pointer. */
class HoverListWidget : public QListWidget, public HoverColors {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor restColor READ restColor WRITE setRestColor)
    Q_PROPERTY(scrivlet::ControlColor hoverColor READ hoverColor WRITE setHoverColor)

public:
    /** Creates an empty list with the hand pointer; both colours black, the text as QListWidget shows it. */
    explicit HoverListWidget(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace scrivlet
