#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace scrivlet {

/** The splash window shown while the program starts: picture, frame, product name, version and credits. */
class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    QLabel* Image1;
    QFrame* Bevel1;
    QLabel* NameLabel;
    QLabel* VersionLabel;
    QLabel* CreditLabel;
    QLabel* ContactLabel;
};

} // namespace scrivlet
