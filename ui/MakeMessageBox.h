#pragma once

#include "builder/MakeHost.h"

#include <QMessageBox>

#include <string>

class QPushButton;

namespace scrivlet {

/**
 * The box that shows one message of a make: the product name as its caption, the message's icon
 * and buttons, "Yes to All" and "No to All" where the question takes an answer for all, and on a
 * closing message whose index page is there, a button that opens the book in the desktop's browser.
 */
class MakeMessageBox : public QMessageBox {
    Q_OBJECT
public:
    MakeMessageBox(const Message& message, QWidget* owner);

    /** Shows the box modally and gives the button pressed; "Open the book" opens it once the box has closed, and answers Ok. */
    MessageAnswer ask();

    QPushButton* m_openBookButton = nullptr; // only on a closing message whose index page is there

private:
    std::string m_indexPath;
};

/** Asks, owned by 'owner', whether the make under way should stop so that the program can close; true for Yes. */
bool askToStopMake(QWidget* owner);

/** Opens the index page at 'indexPath' in the desktop's browser, or says, owned by 'owner', that nothing could open it. */
void openBookInBrowser(const std::string& indexPath, QWidget* owner);

} // namespace scrivlet
