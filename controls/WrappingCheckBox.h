#pragma once

#include <QCheckBox>

namespace scrivlet {

/** A check box whose caption wraps onto further lines when it is wider than the box, instead of being cut off. */
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    // The room left for the caption beside the indicator in a box 'width' wide.
    QRect captionRect(int width, int height) const;
};

} // namespace scrivlet
