/*
 * Shows messages, asks questions and draws a progress line on a terminal. Answers fixed by --yes
 * or --no are given without asking; otherwise a question goes to the error stream and a line is
 * read from the input. The progress line is rewritten in place and has no line end, so it is wiped
 * before any other text is written. A run begins with start, gets its stage from setStage and ends
 * with close.
 */
#include "cli/TerminalHost.h"

#include "builder/PrivateTempFolder.h"
#include "builder/StringTable.h"

#include <istream>
#include <ostream>

namespace scrivlet {

namespace {

constexpr std::string_view programName = "scrivlet-make: ";

std::string lowered(std::string text)
{
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return text;
}

} // namespace

TerminalHost::TerminalHost(Terminal terminal, AnswerMode answers, bool quiet, const volatile std::sig_atomic_t* interrupted)
    : m_terminal(terminal),
      m_answers(answers),
      m_quiet(quiet),
      m_interrupted(interrupted)
{
}

MessageAnswer TerminalHost::show(const Message& message)
{
    if (message.buttons != MessageButtons::Ok)
        return ask(message);
    clearProgress();
    if (message.icon == MessageIcon::Information) {
        if (!m_quiet)
            m_terminal.out << message.text << '\n' << std::flush;
    } else {
        // Warnings and errors are shown even in quiet mode, which silences only information.
        m_terminal.err << programName << message.text << '\n' << std::flush;
    }
    return MessageAnswer::Ok;
}

MessageAnswer TerminalHost::ask(const Message& message)
{
    const bool mayCancel = message.buttons == MessageButtons::YesNoCancel;
    // The answer when nobody can reply: Cancel where the question offers it, otherwise No, so
    // silence never counts as consent.
    const MessageAnswer refusal = mayCancel ? MessageAnswer::Cancel : MessageAnswer::No;
    if (m_answers == AnswerMode::AlwaysYes)
        return MessageAnswer::Yes;
    if (m_answers == AnswerMode::AlwaysNo)
        return MessageAnswer::No;

    clearProgress();
    if (!m_terminal.inIsTerminal) {
        m_terminal.err << programName << message.text << '\n'
                       << programName << "stopped at this question about " << message.subject
                       << ": standard input is not a terminal, so answer it with --yes or --no\n"
                       << std::flush;
        return refusal;
    }
    const bool toAll = message.offersToAll;
    // A question that offers answers for all is shown with c as well, but c is accepted only if
    // its buttons include Cancel.
    const std::string choices = toAll ? " [y/n/a/s/c] " : mayCancel ? " [y/n/c] " : " [y/n] ";
    const std::string_view hint = toAll ? "y (Yes), n (No), a (Yes to all), s (No to all, skipping each) or c (Cancel):"
        : mayCancel                     ? "y, n or c:"
                                        : "y or n:";
    m_terminal.err << message.text << choices << std::flush;
    std::string line;
    // An interrupt ends the read as the end of input does (InterruptibleInput).
    while (std::getline(m_terminal.in, line)) {
        const std::string answer = lowered(line);
        if (answer == "y" || answer == "yes")
            return MessageAnswer::Yes;
        if (answer == "n" || answer == "no")
            return MessageAnswer::No;
        if (toAll && (answer == "a" || answer == "all"))
            return MessageAnswer::YesToAll;
        if (toAll && (answer == "s" || answer == "skip"))
            return MessageAnswer::NoToAll;
        if (mayCancel && (answer == "c" || answer == "cancel"))
            return MessageAnswer::Cancel;
        m_terminal.err << "Please answer " << hint << choices << std::flush;
    }
    m_terminal.err << '\n';
    return refusal; // end of input: nobody said Yes
}

void TerminalHost::start(int stepCount)
{
    m_progress.start(stepCount);
    // Without a stage drawProgress does nothing, so the line first appears at setStage and not
    // with the stage of an earlier run.
    m_stage.reset();
    m_showProgress = !m_quiet && m_terminal.errIsTerminal;
    drawProgress();
}

void TerminalHost::setStage(StringKey key)
{
    m_stage = key;
    drawProgress();
}

void TerminalHost::setDetail(const std::string&)
{
    // The detail names the file in hand; on a terminal the stage and percentage say enough.
}

void TerminalHost::advance()
{
    m_progress.advance();
    drawProgress();
}

void TerminalHost::pump()
{
    // drawProgress leaves its text unflushed; it is pushed out here.
    if (m_progressDrawn)
        m_terminal.err << std::flush;
}

bool TerminalHost::cancelRequested()
{
    // A null pointer means that there is no interrupt flag, and so never a request.
    return m_interrupted && *m_interrupted != 0;
}

void TerminalHost::close()
{
    clearProgress();
    m_showProgress = false;
}

TemporaryFolder TerminalHost::temporaryFolder()
{
    return privateTemporaryFolder();
}

void TerminalHost::drawProgress()
{
    if (!m_showProgress || !m_stage)
        return;
    // The carriage return goes back to the first column and the escape sequence erases to the end
    // of the line, so a shorter text leaves no remains of a longer one.
    m_terminal.err << "\r\x1b[K" << loadString(*m_stage) << ' ' << m_progress.position() << '%';
    m_progressDrawn = true;
}

void TerminalHost::clearProgress()
{
    // Without this test, escape codes would reach an error stream that is not a terminal.
    if (!m_progressDrawn)
        return;
    m_terminal.err << "\r\x1b[K" << std::flush;
    m_progressDrawn = false;
}

} // namespace scrivlet
