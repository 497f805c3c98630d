#include "controls/SpinEdit.h"

#include <QLineEdit>

#include <limits>

namespace scrivlet {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setValue(0);
    connect(this, &QAbstractSpinBox::editingFinished, this, &SpinEdit::readNumber);
}

int SpinEdit::readNumber()
{
    const int number = valueFromText(lineEdit()->text());
    setValue(number);
    if (lineEdit()->text() != textFromValue(number))
        lineEdit()->setText(textFromValue(number));
    return number;
}

QValidator::State SpinEdit::validate(QString& input, int& position) const
{
    // Anything may be typed: what it reads as is decided by valueFromText.
    Q_UNUSED(input)
    Q_UNUSED(position)
    return QValidator::Acceptable;
}

int SpinEdit::valueFromText(const QString& text) const
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace scrivlet

namespace scrivlet {

QString SpinEdit::textFromValue(int value) const
{
    // Plain digits: a locale's group separators would not read back as a whole number.
    return QString::number(value);
}

} // namespace scrivlet
