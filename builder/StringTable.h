#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

/** The keys of the string table, from which every message and stage text is taken; the numbers are the table's own. */
enum class StringKey : int {
    ProductName = 8001,
    SelectFolderPrompt = 8002,
    SupportLine = 8003,
    NoSaveFolder = 8004,
    NoSourceFiles = 8005,
    FolderHoldsSources = 8010,
    CopyingPictures = 8011,
    MakingIndexHead = 8012,
    ConvertingFiles = 8013,
    WritingPages = 8014,
    MakingIndexTail = 8015,
    FinishedBook = 8016,
    PageExists = 8017,
    NeedTitleAndBody = 8018,
    TitleTaken = 8019,
    LanguageTag = 8020,
    FinishedWithProblems = 8021,
    TemporaryFolderUnusable = 8022,
    LeadNameUnusable = 8023,
    IndexFileNameUnusable = 8024,
    IndexNotMadeHere = 8025,
    NoPageMade = 8026,
    CancelledWithIndex = 8027,
    CancelledIndexKept = 8028,
    CancelledBeforeAnyPage = 8029,
    ProblemsBeforeCancel = 8030,
    StopMakeQuestion = 8031,
    PictureNotReadable = 8032,
    BookNotOpened = 8033,
    FoldersGaveNoSource = 8040,
    EpubUnusable = 8041,
    AddingEpubChapters = 8042,
    FinishingEpub = 8043,
    EpubFinished = 8044,
    EpubFinishedWithProblems = 8045,
    EpubAlongside = 8046,
    EpubCancelled = 8047,
    EpubNotWritten = 8048,
};

/** Gives the text stored under 'key', or the empty text for a key the table does not hold. */
std::string_view loadString(StringKey key);

/** Gives the text under 'key' with its "%s" replaced by 'argument', however long either is. */
std::string formatString(StringKey key, std::string_view argument);

/** Gives the text under 'key' with its first "%s" replaced by 'first' and its second by 'second'. */
std::string formatString(StringKey key, std::string_view first, std::string_view second);

} // namespace scrivlet
