#pragma once

#include "controls/ShadowLabel.h"

#include <QWidget>

class QFrame;
class QLabel;

namespace scrivlet {

/** The splash window shown while the program starts: picture, frame, product name, version and credits. */
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QLabel* m_picture;
    QFrame* m_frame;
    ShadowLabel* m_nameLabel;
    ShadowLabel* m_versionLabel;
    ShadowLabel* m_creditLabel;
    ShadowLabel* m_contactLabel;
};

} // namespace scrivlet
