#pragma once

#include "HoverColors.h"

#include <QLineEdit>

namespace scrivlet {

/** A single-line text box whose text changes colour while the pointer is over it; hand pointer until set otherwise. */
class THyperTextBox : public QLineEdit, public HoverColors {
    Q_OBJECT
    Q_PROPERTY(scrivlet::ControlColor ColorLeave READ ColorLeave WRITE setColorLeave)
    Q_PROPERTY(scrivlet::ControlColor ColorEnter READ ColorEnter WRITE setColorEnter)

public:
    /** Creates the box holding 'text', with the hand pointer; both colours black, the text as QLineEdit shows it. */
    explicit THyperTextBox(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace scrivlet
