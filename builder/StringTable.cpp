#include "StringTable.h"

#include <array>
#include <utility>

#ifndef SCRIVLET_LANGUAGE_TAG
#define SCRIVLET_LANGUAGE_TAG "English"
#endif

namespace scrivlet {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 25> entries = {{
    {ProductName, "Scrivlet"},
    {SelectFolderPrompt, "Select a folder to save eBook files:"},
    {SupportLine, "Need help? Click Help below."},
    {NoSaveFolder, "you have not specify a location to save files."},
    {NoSourceFiles, "There have no file(s) selected to make yet."},
    {FolderHoldsSources, "The location you selected:\n %s \n is already Contained file(s) you selected.\n"
                         "This may overwrite original file(s)!\nDo you want to continue?"},
    {CopyingPictures, "Copying Added picture..."},
    {MakingIndexHead, "Making Html Start Style..."},
    {ConvertingFiles, "Converting Files..."},
    {WritingPages, "Writing To Directory..."},
    {MakingIndexTail, "Making Html End Style..."},
    {FinishedBook, "Finish made eBook.\nIts index page is %s"},
    {PageExists, "File %s already exist,overwrite it?"},
    {NeedTitleAndBody, "you must specify Title and Body."},
    {TitleTaken, "The Title you specified has already Exist.\nPlease rename title."},
    {LanguageTag, SCRIVLET_LANGUAGE_TAG},
    {FinishedWithProblems, "The eBook was made, but not everything went into it:\n%s\nIts index page is %s"},
    {TemporaryFolderUnusable, "The eBook was not made: the temporary folder cannot be used.\n%s"},
    {LeadNameUnusable, "The eBook was not made: the lead name \"%s\" cannot be used: %s."},
    {IndexFileNameUnusable, "The eBook was not made: the index file name \"%s\" cannot be used: %s."},
    {IndexNotMadeHere, "The file %s is not an index page that Scrivlet made.\nReplace it with this eBook's index page?"},
    {NoPageMade, "No page was made:\n%s"},
    {CancelledWithIndex, "The make was cancelled. The index page %s lists the pages made before it."},
    {CancelledIndexKept, "The make was cancelled. The index page %s was left as it was."},
    {CancelledBeforeAnyPage, "The make was cancelled before any page was made in %s"},
}};

} // namespace

std::string_view loadString(int key)
{
    for (const auto& [entryKey, text] : entries) {
        if (entryKey == key)
            return text;
    }
    return {};
}

std::string formatString(int key, std::string_view argument)
{
    std::string text(loadString(key));
    if (const auto slot = text.find("%s"); slot != std::string::npos)
        text.replace(slot, 2, argument);
    return text;
}

std::string formatString(int key, std::string_view first, std::string_view second)
{
    const std::string_view frame = loadString(key);
    const auto firstSlot = frame.find("%s");
    const auto secondSlot = firstSlot == std::string_view::npos ? firstSlot : frame.find("%s", firstSlot + 2);
    if (secondSlot == std::string_view::npos)
        return formatString(key, first);
    // Both slots are found in the frame, so a "%s" inside 'first' is left as it stands.
    std::string text(frame.substr(0, firstSlot));
    text += first;
    text += frame.substr(firstSlot + 2, secondSlot - firstSlot - 2);
    text += second;
    text += frame.substr(secondSlot + 2);
    return text;
}

} // namespace scrivlet
