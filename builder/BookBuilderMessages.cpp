// How a make speaks to its user: its questions, its refusals and the message it ends with.
#include "builder/BookBuilder.h"

#include "builder/BookEpub.h"
#include "builder/StringTable.h"

namespace scrivlet {

namespace {

// Gives 'line' to be appended to a message as a line of its own.
std::string asNextLine(std::string line)
{
    // The break goes in front so that an optional line can be appended to a finished message, and
    // no line break trails when it is left out.
    line.insert(line.begin(), '\n');
    return line;
}

} // namespace

// Puts the break before each entry but the first, so the list ends without one: {a, x} and {b, y}
// give "a: x", a line break, then "b: y". No problems give an empty string.
std::string describeProblems(const std::vector<MakeProblem>& problems)
{
    std::string lines;
    for (const MakeProblem& problem : problems) {
        if (!lines.empty())
            lines += '\n';
        lines += problem.path + ": " + problem.what;
    }
    return lines;
}

// Words the closing message from m_report, so its end, problems, page count and EPUB path must be
// set before the call. The parameter 'epubPath' is where the EPUB was to go, while
// m_report.epubPath is filled only when one was put in place. That is why success beside pages
// reads the latter and a cancel the former.
void BookBuilder::tellEnd(const BookSettings& settings, bool indexExisted, const std::string& epubPath)
{
    const bool pages = makesPages(settings);
    const std::string index = settings.saveFolder + settings.indexFileName;
    // An EPUB made beside the pages is named after the index page.
    const std::string epubLine
        = pages && !m_report.epubPath.empty() ? asNextLine(formatString(StringKey::EpubAlongside, m_report.epubPath)) : "";
    switch (m_report.end) {
    case MakeEnd::Cancelled: {
        // What went wrong before the Cancel is said with it, so that nothing found is lost.
        std::string before;
        if (!m_report.problems.empty())
            before = asNextLine(formatString(StringKey::ProblemsBeforeCancel, describeProblems(m_report.problems)));
        const std::string noEpub = epubPath.empty() ? "" : asNextLine(formatString(StringKey::EpubNotWritten, epubPath));
        // The order of these tests matters. An index that existed before is reported as kept even
        // when no page was made, so pagesMade of 0 counts only where there was none: indexExisted
        // with 0 pages gives CancelledIndexKept, not CancelledBeforeAnyPage. A make of the EPUB
        // alone leaves out 'noEpub', as its own message already names the path.
        if (!pages)
            tell(StringKey::EpubCancelled, MessageIcon::Information, formatString(StringKey::EpubCancelled, epubPath) + before,
                 epubPath);
        else if (indexExisted)
            tell(StringKey::CancelledIndexKept, MessageIcon::Information,
                 formatString(StringKey::CancelledIndexKept, index) + noEpub + before, index);
        else if (m_report.pagesMade == 0)
            tell(StringKey::CancelledBeforeAnyPage, MessageIcon::Information,
                 formatString(StringKey::CancelledBeforeAnyPage, settings.saveFolder) + noEpub + before, settings.saveFolder);
        else
            tell(StringKey::CancelledWithIndex, MessageIcon::Information,
                 formatString(StringKey::CancelledWithIndex, index) + noEpub + before, index);
        break;
    }
    case MakeEnd::NothingMade: {
        // Pages the user chose to keep join the reasons only here, where they help explain why
        // nothing was made. They are added to a copy, so m_report.problems does not gain them.
        std::vector<MakeProblem> reasons = m_report.problems;
        reasons.insert(reasons.end(), m_keptPages.begin(), m_keptPages.end());
        tell(StringKey::NoPageMade, MessageIcon::Error, formatString(StringKey::NoPageMade, describeProblems(reasons)),
             pages ? settings.saveFolder : epubPath);
        break;
    }
    case MakeEnd::FinishedWithProblems:
        if (pages)
            tell(StringKey::FinishedWithProblems, MessageIcon::Warning,
                 formatString(StringKey::FinishedWithProblems, describeProblems(m_report.problems), index) + epubLine, index);
        else
            tell(StringKey::EpubFinishedWithProblems, MessageIcon::Warning,
                 formatString(StringKey::EpubFinishedWithProblems, describeProblems(m_report.problems), epubPath), epubPath);
        break;
    // Every end without a case of its own gets the message of success, so a new MakeEnd value that
    // is not a success needs its own case.
    default:
        if (pages)
            tell(StringKey::FinishedBook, MessageIcon::Information, formatString(StringKey::FinishedBook, index) + epubLine,
                 index);
        else
            tell(StringKey::EpubFinished, MessageIcon::Information, formatString(StringKey::EpubFinished, epubPath), epubPath);
        break;
    }
}

MessageAnswer BookBuilder::ask(StringKey key, const std::string& argument, const std::string& subject)
{
    Message message;
    message.key = key;
    message.text = formatString(key, argument);
    message.subject = subject;
    message.buttons = MessageButtons::YesNo;
    message.icon = MessageIcon::Question;
    return m_host.show(message);
}

// Asks each time it is called and does not look at m_overwriteAll, so the caller has to consult
// that first.
MessageAnswer BookBuilder::askToOverwrite(const std::string& pagePath)
{
    Message message;
    message.key = StringKey::PageExists;
    message.text = formatString(StringKey::PageExists, pagePath);
    message.subject = pagePath;
    message.buttons = MessageButtons::YesNoCancel;
    message.owner = MessageOwner::ProgressWindow;
    message.offersToAll = true;
    MessageAnswer answer = m_host.show(message);
    // An answer for all is stored and handed back as its plain form, so callers need to handle
    // only Yes, No and Cancel: NoToAll stores No and returns No. A plain answer or a Cancel leaves
    // m_overwriteAll unset.
    if (answer == MessageAnswer::YesToAll || answer == MessageAnswer::NoToAll) {
        answer = answer == MessageAnswer::YesToAll ? MessageAnswer::Yes : MessageAnswer::No;
        m_overwriteAll = answer;
    }
    return answer;
}

// An empty 'refusal' means no objection and shows nothing. True means the user has been told, so
// the caller only has to stop.
bool BookBuilder::refuse(StringKey key, const std::string& refusal)
{
    if (refusal.empty())
        return false;
    tell(key, MessageIcon::Error, refusal);
    return true;
}

void BookBuilder::tell(StringKey key, MessageIcon icon, const std::string& text, const std::string& subject)
{
    Message message;
    message.key = key;
    message.text = text;
    message.icon = icon;
    message.subject = subject;
    m_host.show(message);
}

} // namespace scrivlet
