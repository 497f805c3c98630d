#include "StringTable.h"

#include <array>
#include <utility>

#ifndef SCRIVLET_LANGUAGE_TAG
#define SCRIVLET_LANGUAGE_TAG "English"
#endif

namespace scrivlet {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 18> entries = {{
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
    {FinishedBook, "Finish made eBook."},
    {PageExists, "File %s already exist,overwrite it?"},
    {NeedTitleAndBody, "you must specify Title and Body."},
    {TitleTaken, "The Title you specified has already Exist.\nPlease rename title."},
    {LanguageTag, SCRIVLET_LANGUAGE_TAG},
    {FinishedWithProblems, "The eBook was made, but not everything went into it:\n%s"},
    {TemporaryFolderUnusable, "The eBook was not made: the temporary folder cannot be used.\n%s"},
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

} // namespace scrivlet
