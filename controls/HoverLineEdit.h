#pragma once

#include "controls/HoverColors.h"

#include <QLineEdit>

namespace scrivlet {

/** A single-line text box whose text changes colour while the pointer is over it; hand pointer until set otherwise. */
class HoverLineEdit : public QLineEdit, public HoverColors {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor restColor READ restColor WRITE setRestColor)
    Q_PROPERTY(scrivlet::ControlColor hoverColor READ hoverColor WRITE setHoverColor)

public:
    /** Creates the box holding 'text', with the hand pointer; both colours black, the text as QLineEdit shows it. */
    explicit HoverLineEdit(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace scrivlet
