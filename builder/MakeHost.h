#pragma once

#include "builder/StringTable.h"

#include <string>

namespace scrivlet {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Error, Question, Information, Warning };
enum class MessageOwner { MainWindow, ProgressWindow };
enum class MessageAnswer { Ok, Yes, No, Cancel, YesToAll, NoToAll };

/** One message box of a make: its string-table key, its finished text and how it is shown. */
struct Message {
    StringKey key{};
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageOwner owner = MessageOwner::MainWindow;
    std::string subject;      // the file or folder a question or closing message is about; may be empty
    bool offersToAll = false; // a question that also takes YesToAll and NoToAll, for every later one of its kind
};

/** The temporary folder a make works in, or why there is none. */
struct TemporaryFolder {
    std::string path;  // ends in a separator when usable
    std::string error; // why it cannot be used; empty when it can
};

/**
 * What a make needs of its surroundings: message boxes, the progress display and the temporary
 * folder. The desktop program, the command-line maker and the tests each supply their own.
 */
class MakeHost {
public:
    virtual ~MakeHost() = default;

    /** Shows 'message' and gives the button pressed: Ok for a plain message. */
    virtual MessageAnswer show(const Message& message) = 0;

    /** Shows the progress display with its bar at 0, sized for 'stepCount' steps. */
    virtual void start(int stepCount) = 0;
    /** Puts the string-table text under 'key' on the stage line. */
    virtual void setStage(StringKey key) = 0;
    /** Puts 'text' on the detail line. */
    virtual void setDetail(const std::string& text) = 0;
    /** Moves the bar on by one step. */
    virtual void advance() = 0;
    /** Lets the surroundings catch up: repaint, handle pending input. */
    virtual void pump() = 0;
    /**
     * Tells whether the user has asked the make to stop, as with a Cancel button or an interrupt;
     * asked after every pump(). The make then stops after the page in hand and ends as cancelled.
     */
    virtual bool cancelRequested() { return false; }
    /** Hides the progress display. */
    virtual void close() = 0;

    /**
     * Tells whether show() puts a question to a person, who may change the sources while it is
     * open; false where every question is answered at once by a standing choice (a flag).
     */
    virtual bool questionsWaitOnAPerson() const { return true; }

    /** Gives the folder for the make's temporary files. */
    virtual TemporaryFolder temporaryFolder() = 0;
};

} // namespace scrivlet
