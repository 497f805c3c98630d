#pragma once

#include "builder/MakeHost.h"
#include "builder/ProgressModel.h"
#include "cli/CommandLine.h"

#include <csignal>
#include <iosfwd>
#include <optional>

namespace scrivlet {

/** Where the maker talks: its streams, and which of them are terminals. */
struct Terminal {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool inIsTerminal = false;
    bool errIsTerminal = false;
};

/**
 * A make's host on a terminal: messages on the standard streams, questions answered by flag or
 * at the terminal, progress as one updating line on standard error.
 */
class TerminalHost : public MakeHost {
public:
    /** 'interrupted', when given, is the flag that an interrupt (Ctrl+C) sets: the make then stops. */
    TerminalHost(Terminal terminal, AnswerMode answers, bool quiet, const volatile std::sig_atomic_t* interrupted = nullptr);

    MessageAnswer show(const Message& message) override;
    void start(int stepCount) override;
    void setStage(StringKey key) override;
    void setDetail(const std::string& text) override;
    void advance() override;
    void pump() override;
    bool cancelRequested() override;
    void close() override;
    bool questionsWaitOnAPerson() const override { return m_answers == AnswerMode::Ask; }
    TemporaryFolder temporaryFolder() override;

private:
    MessageAnswer ask(const Message& message);
    void drawProgress();
    void clearProgress();

    Terminal m_terminal;
    AnswerMode m_answers;
    bool m_quiet;
    const volatile std::sig_atomic_t* m_interrupted;
    bool m_showProgress = false;
    bool m_progressDrawn = false;
    std::optional<StringKey> m_stage; // nothing until the first stage
    ProgressModel m_progress;
};

} // namespace scrivlet
