/*
 * Holds the program's messages as a constant table of keys and texts, and fills in their "%s"
 * slots. Both forms of formatString() start from loadString(), which searches the table from its
 * beginning. Slots are found by plain text search, not by printf, so no other percent sequence has
 * a meaning. Nothing here changes after compilation, so calls from several threads need no lock.
 */
#include "builder/StringTable.h"

#include <array>
#include <utility>

#ifndef SCRIVLET_LANGUAGE_TAG
// Used only when the build defines no tag of its own; a replacement must also be a quoted string,
// since it becomes a table entry.
#define SCRIVLET_LANGUAGE_TAG "English"
#endif

namespace scrivlet {

namespace {

// The size is written out: an entry too many fails to compile, while one too few leaves a last
// entry with key 0 and no text. In texts with two slots, their order decides which argument goes
// where, so rewording must keep it.
constexpr std::array<std::pair<StringKey, std::string_view>, 38> entries = {{
    {StringKey::ProductName, "Scrivlet"},
    {StringKey::SelectFolderPrompt, "Select a folder to save eBook files:"},
    {StringKey::SupportLine, "Need help? Click Help below."},
    {StringKey::NoSaveFolder, "you have not specify a location to save files."},
    {StringKey::NoSourceFiles, "There have no file(s) selected to make yet."},
    {StringKey::FolderHoldsSources,
     "The location you selected:\n %s \n is already Contained file(s) you selected.\n"
     "This may overwrite original file(s)!\nDo you want to continue?"},
    {StringKey::CopyingPictures, "Copying Added picture..."},
    {StringKey::MakingIndexHead, "Making Html Start Style..."},
    {StringKey::ConvertingFiles, "Converting Files..."},
    {StringKey::WritingPages, "Writing To Directory..."},
    {StringKey::MakingIndexTail, "Making Html End Style..."},
    {StringKey::FinishedBook, "Finish made eBook.\nIts index page is %s"},
    {StringKey::PageExists, "File %s already exist,overwrite it?"},
    {StringKey::NeedTitleAndBody, "you must specify Title and Body."},
    {StringKey::TitleTaken, "The Title you specified has already Exist.\nPlease rename title."},
    {StringKey::LanguageTag, SCRIVLET_LANGUAGE_TAG},
    {StringKey::FinishedWithProblems, "The eBook was made, but not everything went into it:\n%s\nIts index page is %s"},
    {StringKey::TemporaryFolderUnusable, "The eBook was not made: the temporary folder cannot be used.\n%s"},
    {StringKey::LeadNameUnusable, "The eBook was not made: the lead name \"%s\" cannot be used: %s."},
    {StringKey::IndexFileNameUnusable, "The eBook was not made: the index file name \"%s\" cannot be used: %s."},
    {StringKey::IndexNotMadeHere,
     "The file %s is not an index page that Scrivlet made.\nReplace it with this eBook's index page?"},
    {StringKey::NoPageMade, "No page was made:\n%s"},
    {StringKey::CancelledWithIndex, "The make was cancelled. The index page %s lists the pages made before it."},
    {StringKey::CancelledIndexKept, "The make was cancelled. The index page %s was left as it was."},
    {StringKey::CancelledBeforeAnyPage, "The make was cancelled before any page was made in %s"},
    {StringKey::ProblemsBeforeCancel, "Before it was cancelled:\n%s"},
    {StringKey::StopMakeQuestion,
     "The eBook is still being made.\nStop the make after the page in hand, and then close Scrivlet?"},
    {StringKey::PictureNotReadable, "The file %s cannot be read as a picture: %s.\nKeep it all the same?"},
    {StringKey::BookNotOpened, "The index page %s could not be opened: no browser took it."},
    {StringKey::FoldersGaveNoSource, "Nothing was added from these folders:\n%s"},
    {StringKey::EpubUnusable, "The eBook was not made: the EPUB %s cannot be written: %s."},
    {StringKey::AddingEpubChapters, "Adding Chapters To EPUB..."},
    {StringKey::FinishingEpub, "Finishing EPUB..."},
    {StringKey::EpubFinished, "Finish made eBook.\nIts EPUB is %s"},
    {StringKey::EpubFinishedWithProblems, "The eBook was made, but not everything went into it:\n%s\nIts EPUB is %s"},
    {StringKey::EpubAlongside, "Its EPUB is %s"},
    {StringKey::EpubCancelled, "The make was cancelled. No EPUB was written to %s"},
    {StringKey::EpubNotWritten, "No EPUB was written to %s"},
}};

} // namespace

// The view points into a string literal, so it stays valid for the whole run and callers need not
// copy it.
std::string_view loadString(StringKey key)
{
    for (const auto& [entryKey, text] : entries) {
        if (entryKey == key)
            return text;
    }
    return {};
}

std::string formatString(StringKey key, std::string_view argument)
{
    std::string text(loadString(key));
    // One replacement only, so a "%s" inside the argument survives. A text without a slot comes
    // back unchanged and the argument is dropped.
    if (const auto slot = text.find("%s"); slot != std::string::npos)
        text.replace(slot, 2, argument);
    return text;
}

std::string formatString(StringKey key, std::string_view first, std::string_view second)
{
    const std::string_view frame = loadString(key);
    const auto firstSlot = frame.find("%s");
    // A missing first slot is passed on as npos, because npos + 2 would wrap round to 1 and search
    // from there.
    const auto secondSlot = firstSlot == std::string_view::npos ? firstSlot : frame.find("%s", firstSlot + 2);
    // With fewer than two slots the second argument is dropped, and the first fills the single
    // slot if there is one.
    if (secondSlot == std::string_view::npos)
        return formatString(key, first);
    // Both slots are found in the frame, so a "%s" inside 'first' is left as it stands.
    std::string text(frame.substr(0, firstSlot));
    text += first;
    // The text between the slots: for PictureNotReadable they stand at 9 and 41, so 41 - 9 - 2 =
    // 30 characters are copied from position 11.
    text += frame.substr(firstSlot + 2, secondSlot - firstSlot - 2);
    text += second;
    // When the second slot ends the frame, as in FinishedWithProblems, this starts exactly at the
    // frame's size, which substr() accepts and answers with an empty view.
    text += frame.substr(secondSlot + 2);
    return text;
}

} // namespace scrivlet
