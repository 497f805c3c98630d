#pragma once

#include <QSpinBox>

namespace scrivlet {

/**
 * A whole-number box without bounds: arrows and the Up and Down keys step by 1, any text may be
 * typed, and a text that is no whole number counts as 0 and shows as "0" once it is read or
 * editing ends.
 */
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    /** Gives the number the box holds, first showing a text that is no whole number as "0". */
    int readNumber();

protected:
    QValidator::State validate(QString& input, int& position) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};

} // namespace scrivlet
