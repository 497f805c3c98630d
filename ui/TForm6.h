#pragma once

#include "DrLabel.h"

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
    TDRLabel* NameLabel;
    TDRLabel* VersionLabel;
    TDRLabel* CreditLabel;
    TDRLabel* ContactLabel;
};

} // namespace scrivlet
