#pragma once

#include "controls/HoverColors.h"
#include "controls/WrappingCheckBox.h"

namespace scrivlet {

/** A check box whose caption changes colour while the pointer is over it; hand pointer; a long caption wraps. */
class HoverCheckBox : public WrappingCheckBox, public HoverColors {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor restColor READ restColor WRITE setRestColor)
    Q_PROPERTY(scrivlet::ControlColor hoverColor READ hoverColor WRITE setHoverColor)

public:
    /** Creates a clear box captioned 'text', with the hand pointer; both colours black, the caption as QCheckBox shows it. */
    explicit HoverCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace scrivlet
