/*
 * Checks how questions are answered, how progress is drawn and which stream each message goes to,
 * with string streams in the terminal's place. A test fills the input, builds a host on the
 * streams with an answer mode and a quiet flag, calls it as a make would, and compares the answer
 * and the text written. Whether input and error output count as terminals is passed in as two
 * flags, so both cases run without a real terminal. Text piles up in the streams, which is why the
 * loops take new ones for each case.
 */
#include "cli/TerminalHost.h"

#include "builder/StringTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using namespace scrivlet;
using testing::HasSubstr;

namespace {

// The key follows from the buttons: YesNoCancel stands for the overwrite question, anything else
// for the one about a folder that holds sources. Only these two kinds of question are meant to be
// built here.
Message question(MessageButtons buttons, bool offersToAll = false)
{
    Message message;
    message.key = buttons == MessageButtons::YesNoCancel ? StringKey::PageExists : StringKey::FolderHoldsSources;
    message.text = "Overwrite?";
    message.buttons = buttons;
    message.subject = "/out/MyEBook0.HTM";
    message.offersToAll = offersToAll;
    return message;
}

struct TerminalStreams {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;

    // Streams cannot be copied, so the Terminal refers to the members of this struct, which has to
    // outlive any host built on it. The first flag decides whether a question can be asked, the
    // second whether progress is drawn.
    Terminal terminal(bool inIsTerminal, bool errIsTerminal = false) { return {in, out, err, inIsTerminal, errIsTerminal}; }
};

TEST(TerminalHost, AsksOnTheTerminalUntilItGetsAnAnswer)
{
    // Letters and whole words count in either case. A reply that is no answer is passed over and
    // the next line read: "maybe" in one row, and "c" where Cancel is not offered. Input that ends
    // at once gives Cancel where there is one, otherwise No.
    struct Row {
        std::string typed;
        MessageButtons buttons;
        MessageAnswer expected;
    } rows[] = {
        {"y\n", MessageButtons::YesNoCancel, MessageAnswer::Yes},
        {"No\n", MessageButtons::YesNoCancel, MessageAnswer::No},
        {"c\n", MessageButtons::YesNoCancel, MessageAnswer::Cancel},
        {"maybe\nYES\n", MessageButtons::YesNo, MessageAnswer::Yes},
        {"c\nn\n", MessageButtons::YesNo, MessageAnswer::No},
        {"", MessageButtons::YesNoCancel, MessageAnswer::Cancel},
        {"", MessageButtons::YesNo, MessageAnswer::No},
    };
    for (const Row& row : rows) {
        TerminalStreams streams;
        streams.in.str(row.typed);
        TerminalHost host(streams.terminal(true), AnswerMode::Ask, false);
        EXPECT_EQ(host.show(question(row.buttons)), row.expected) << row.typed;
        EXPECT_THAT(streams.err.str(), HasSubstr("Overwrite?"));
    }
}

TEST(TerminalHost, OverwriteQuestionAlsoTakesAnAnswerForAll)
{
    // With an answer for all on offer, "a" and "all" give YesToAll, "s" and "skip" give NoToAll,
    // and the plain answers keep their meaning. In the last row "x" is passed over and "A" taken.
    struct Row {
        std::string typed;
        MessageAnswer expected;
    } rows[] = {
        {"a\n", MessageAnswer::YesToAll},   {"ALL\n", MessageAnswer::YesToAll},  {"s\n", MessageAnswer::NoToAll},
        {"skip\n", MessageAnswer::NoToAll}, {"y\n", MessageAnswer::Yes},         {"n\n", MessageAnswer::No},
        {"c\n", MessageAnswer::Cancel},     {"x\nA\n", MessageAnswer::YesToAll},
    };
    for (const Row& row : rows) {
        TerminalStreams streams;
        streams.in.str(row.typed);
        TerminalHost host(streams.terminal(true), AnswerMode::Ask, false);
        EXPECT_EQ(host.show(question(MessageButtons::YesNoCancel, true)), row.expected) << row.typed;
        // Only the beginning is compared, since the row with "x" writes more after the first
        // prompt.
        EXPECT_THAT(streams.err.str(), testing::StartsWith("Overwrite? [y/n/a/s/c] ")) << row.typed;
    }

    TerminalStreams streams;
    // The unknown reply brings the reminder, then the input ends and the answer falls back to
    // Cancel.
    streams.in.str("x\n");
    TerminalHost host(streams.terminal(true), AnswerMode::Ask, false);
    EXPECT_EQ(host.show(question(MessageButtons::YesNoCancel, true)), MessageAnswer::Cancel) << "end of input";
    EXPECT_THAT(streams.err.str(),
                HasSubstr("Please answer y (Yes), n (No), a (Yes to all), s (No to all, skipping each) or c (Cancel):"));

    TerminalStreams plain;
    // The buttons are the same but nothing is offered for all, so "a" is no answer here and the
    // "y" on the next line decides.
    plain.in.str("a\ny\n");
    TerminalHost plainHost(plain.terminal(true), AnswerMode::Ask, false);
    EXPECT_EQ(plainHost.show(question(MessageButtons::YesNoCancel)), MessageAnswer::Yes)
        << "no answer for all where none is offered";
}

TEST(TerminalHost, InterruptAsksTheMakeToStop)
{
    TerminalStreams streams;
    volatile std::sig_atomic_t interrupted = 0;
    // The host is given the flag's address and looks at it on each call, so a change made after
    // construction is seen. The type is one that a signal handler may write.
    TerminalHost host(streams.terminal(false), AnswerMode::AlwaysYes, false, &interrupted);
    EXPECT_FALSE(host.cancelRequested());
    interrupted = 1;
    EXPECT_TRUE(host.cancelRequested());

    // Built without the address, this host does not see the flag, which is still 1.
    TerminalHost withoutFlag(streams.terminal(false), AnswerMode::AlwaysYes, false);
    EXPECT_FALSE(withoutFlag.cancelRequested());
}

TEST(TerminalHost, FlagsAnswerWithoutAsking)
{
    for (const auto& [mode, expected] :
         {std::pair{AnswerMode::AlwaysYes, MessageAnswer::Yes}, std::pair{AnswerMode::AlwaysNo, MessageAnswer::No}}) {
        TerminalStreams streams;
        // Input counts as a terminal here, so the empty error stream shows that the mode alone
        // kept the question from being asked.
        TerminalHost host(streams.terminal(true), mode, false);
        EXPECT_EQ(host.show(question(MessageButtons::YesNoCancel)), expected);
        EXPECT_EQ(streams.err.str(), "");
        EXPECT_FALSE(host.questionsWaitOnAPerson()); // so the make keeps the sources it read ahead
    }
    TerminalStreams streams;
    EXPECT_TRUE(TerminalHost(streams.terminal(true), AnswerMode::Ask, false).questionsWaitOnAPerson());
}

TEST(TerminalHost, QuestionWithoutATerminalStopsAndSaysHowToAnswer)
{
    TerminalStreams streams;
    TerminalHost host(streams.terminal(false), AnswerMode::Ask, false);

    // With nobody to ask, the answer is the one that declines: Cancel where it is offered,
    // otherwise No.
    EXPECT_EQ(host.show(question(MessageButtons::YesNoCancel)), MessageAnswer::Cancel);
    EXPECT_EQ(host.show(question(MessageButtons::YesNo)), MessageAnswer::No);
    EXPECT_THAT(streams.err.str(), HasSubstr("/out/MyEBook0.HTM"));
    EXPECT_THAT(streams.err.str(), HasSubstr("--yes"));
    EXPECT_THAT(streams.err.str(), HasSubstr("--no"));
}

TEST(TerminalHost, ProgressIsOneUpdatingLineOnATerminal)
{
    TerminalStreams streams;
    TerminalHost host(streams.terminal(false, true), AnswerMode::AlwaysYes, false);
    // Nothing is drawn yet; the first line comes with the stage, at 0 of 2 steps. Each advance()
    // then adds half, giving 50% and 100%.
    host.start(2);
    host.setStage(StringKey::ConvertingFiles);
    host.advance();
    host.advance();
    host.close();

    // The carriage return goes back to the start of the line and the escape sequence erases to its
    // end, so no tail of a longer text is left. close() erases once more and writes nothing after
    // it.
    EXPECT_EQ(streams.err.str(),
              "\r\x1b[KConverting Files... 0%\r\x1b[KConverting Files... 50%"
              "\r\x1b[KConverting Files... 100%\r\x1b[K");
}

TEST(TerminalHost, NoProgressWhenQuietOrNotOnATerminal)
{
    for (const bool quiet : {true, false}) {
        TerminalStreams streams;
        // The loop variable serves as both flags: first a quiet host on a terminal, then one that
        // may speak but has no terminal. Either reason is enough to draw nothing.
        TerminalHost host(streams.terminal(false, quiet), AnswerMode::AlwaysYes, quiet);
        host.start(2);
        host.setStage(StringKey::ConvertingFiles);
        host.advance();
        host.close();
        EXPECT_EQ(streams.err.str(), "");
    }
}

TEST(TerminalHost, MessagesGoToTheirStreams)
{
    TerminalStreams streams;
    TerminalHost host(streams.terminal(false), AnswerMode::Ask, false);
    // Information goes to the output as it is; an error goes to the error stream behind the
    // program's name.
    host.show({StringKey::FinishedBook, "Finish made eBook.", MessageButtons::Ok, MessageIcon::Information,
               MessageOwner::MainWindow, "", false});
    host.show({StringKey::NoSaveFolder, "you have not specify a location to save files.", MessageButtons::Ok, MessageIcon::Error,
               MessageOwner::MainWindow, "", false});

    EXPECT_EQ(streams.out.str(), "Finish made eBook.\n");
    EXPECT_EQ(streams.err.str(), "scrivlet-make: you have not specify a location to save files.\n");

    TerminalStreams quietStreams;
    TerminalHost quiet(quietStreams.terminal(false), AnswerMode::Ask, true);
    // Quiet drops the information message that the host above printed.
    quiet.show({StringKey::FinishedBook, "Finish made eBook.", MessageButtons::Ok, MessageIcon::Information,
                MessageOwner::MainWindow, ""});
    EXPECT_EQ(quietStreams.out.str(), "");
}

} // namespace
