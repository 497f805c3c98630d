/*
 * Keeps what a make shows and asks, and picks the answers from queues that a test has filled by
 * string-table key. A message is stored first, then the test's callback runs, then the answer is
 * picked, and last the call line is written, since it ends with that answer.
 */
#include "ScriptedHost.h"

namespace scrivlet::test {

namespace {

// The three name functions supply the words of a "show" line. Their switches have no default, so a
// compiler can warn about a value without a name; "?" is left for values outside the enumeration.
const char* buttonsName(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return "Ok";
    case MessageButtons::YesNo:
        return "YesNo";
    case MessageButtons::YesNoCancel:
        return "YesNoCancel";
    }
    return "?";
}

const char* iconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return "NoIcon";
    case MessageIcon::Error:
        return "Error";
    case MessageIcon::Question:
        return "Question";
    case MessageIcon::Information:
        return "Information";
    case MessageIcon::Warning:
        return "Warning";
    }
    return "?";
}

const char* answerName(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return "Ok";
    case MessageAnswer::Yes:
        return "Yes";
    case MessageAnswer::No:
        return "No";
    case MessageAnswer::Cancel:
        return "Cancel";
    case MessageAnswer::YesToAll:
        return "YesToAll";
    case MessageAnswer::NoToAll:
        return "NoToAll";
    }
    return "?";
}

} // namespace

std::vector<StringKey> ScriptedHost::messageKeys() const
{
    // A message shown twice gives its key twice.
    std::vector<StringKey> keys;
    for (const Message& message : m_messages)
        keys.push_back(message.key);
    return keys;
}

MessageAnswer ScriptedHost::show(const Message& message)
{
    m_messages.push_back(message);
    MessageAnswer answer = MessageAnswer::Ok;
    // A message with only an Ok button is no question: it runs no callback and uses up no queued
    // answer.
    if (message.buttons != MessageButtons::Ok) {
        // Runs before the queue is looked up, so the callback can still queue the answer to the
        // question now open.
        if (m_whileAsking)
            m_whileAsking(message);
        answer = MessageAnswer::Yes;
        // A used-up queue stays in the map, hence the test for empty. With one No queued for a
        // key, the first question gets No and the second gets Yes.
        if (auto queued = m_answers.find(message.key); queued != m_answers.end() && !queued->second.empty()) {
            answer = queued->second.front();
            queued->second.pop_front();
        }
    }
    const char* owner = message.owner == MessageOwner::MainWindow ? "MainWindow" : "ProgressWindow";
    // Gives a line such as "show 8016 YesNo Question MainWindow -> Yes".
    m_calls.push_back("show " + std::to_string(static_cast<int>(message.key)) + " " + buttonsName(message.buttons) + " "
                      + iconName(message.icon) + " " + owner + " -> " + answerName(answer));
    return answer;
}

TemporaryFolder ScriptedHost::temporaryFolder()
{
    m_calls.push_back("temporaryFolder");
    return m_temporary;
}

} // namespace scrivlet::test
