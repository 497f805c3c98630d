#pragma once

#include <QApplication>

namespace scrivlet {

/**
 * The application object. An exception that no handler catches is shown in a critical message
 * box with its text, and the program goes on with the next event.
 */
class ScrivletApplication : public QApplication {
    Q_OBJECT
public:
    ScrivletApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace scrivlet
