#include "StringTable.h"

#include <array>
#include <utility>

#ifndef SCRIVLET_LANGUAGE_TAG
#define SCRIVLET_LANGUAGE_TAG "English"
#endif

namespace scrivlet {

namespace {

constexpr std::array<std::pair<StringKey, std::string_view>, 18> entries = {{
    {StringKey::ProductName, "Scrivlet"},
    {StringKey::SelectFolderPrompt, "Select a folder to save eBook files:"},
    {StringKey::SupportLine, "Need help? Click Help below."},
    {StringKey::NoSaveFolder, "you have not specify a location to save files."},
    {StringKey::NoSourceFiles, "There have no file(s) selected to make yet."},
    {StringKey::FolderHoldsSources, "The location you selected:\n %s \n is already Contained file(s) you selected.\n"
                         "This may overwrite original file(s)!\nDo you want to continue?"},
    {StringKey::CopyingPictures, "Copying Added picture..."},
    {StringKey::MakingIndexHead, "Making Html Start Style..."},
    {StringKey::ConvertingFiles, "Converting Files..."},
    {StringKey::WritingPages, "Writing To Directory..."},
    {StringKey::MakingIndexTail, "Making Html End Style..."},
    {StringKey::FinishedBook, "Finish made eBook."},
    {StringKey::PageExists, "File %s already exist,overwrite it?"},
    {StringKey::NeedTitleAndBody, "you must specify Title and Body."},
    {StringKey::TitleTaken, "The Title you specified has already Exist.\nPlease rename title."},
    {StringKey::LanguageTag, SCRIVLET_LANGUAGE_TAG},
    {StringKey::FinishedWithProblems, "The eBook was made, but not everything went into it:\n%s"},
    {StringKey::TemporaryFolderUnusable, "The eBook was not made: the temporary folder cannot be used.\n%s"},
}};

} // namespace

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
    if (const auto slot = text.find("%s"); slot != std::string::npos)
        text.replace(slot, 2, argument);
    return text;
}

} // namespace scrivlet
