// Project files on disk: every field saved and opened again unchanged, paths kept relative to the
// file, missing sources listed, and a Save that fails leaving the earlier file whole.
#include "project/ProjectFile.h"
#include "TempDir.h"
#include "project/ProjectFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scrivlet {
namespace {

using test::readBytes;
using test::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Settings in which every field differs from its default, with non-ASCII and multi-line texts.
BookSettings everyFieldSet(const TempDir& dir)
{
    // A field left at its default would pass the round trip even if it were never saved, so a new
    // field of BookSettings needs a value here too.
    BookSettings s;
    s.saveFolder = dir / "out/Bücher/";
    s.leadName = "Kapitel_";
    s.previewOnSelect = false;
    // "eins.txt" is listed twice on purpose of the round trip: order and duplicates must both
    // survive. One path lies outside the temporary folder and one holds quotes.
    s.sourceFiles = {dir / "src/eins.txt", dir / "src/zwei \"quoted\".htm", "/elsewhere/drei.txt", dir / "src/eins.txt"};
    s.backColor = 0x123456;
    s.textFont = {"DejaVu Sans", 4, 0xABCDEF};
    s.titleFont = {"Noto Serif CJK 日本", 7, 0};
    s.indexFileName = "inhalt.html";
    s.indexTitle = "Mein  Buch — ein Titel mit 'Apostroph' und \\ Schrägstrich";
    s.pictureIncludes = {{dir / "pics/map.png", PicturePlacement::BottomCenter, 320, -200},
                         {"/usr/share/pics/logo.gif", PicturePlacement::TopRight, 0, 0}};
    // The bodies mix CR LF, a lone CR, a tab, runs of both quote kinds, a blank last line and a
    // backslash followed by "n". Reading that last pair as a line break, or tidying line ends,
    // would change the bytes.
    s.htmlIncludes = {{"Fußzeile", "<p>Zeile eins</p>\r\n<p>Zeile \"zwei\" ''' \"\"\"</p>\r\n\r\n", HtmlPlacement::Bottom},
                      {"head", "<b>kurz</b>", HtmlPlacement::Top},
                      {"tabs and CR", "a\tb\rc\r\n  indented\\n", HtmlPlacement::Top}};
    s.noRealign = true;
    s.cutTitleFromText = true;
    s.dropRepeatRuns = true;
    // A negative limit has to be kept as given, not raised to 0.
    s.repeatLimit = -3;
    s.outputs = BookOutputs::PagesAndEpub;
    s.epub = {dir / "out/buch.epub", "de-CH", "Zoë Müller", dir / "pics/cover.jpg"};
    return s;
}

TEST(ProjectFile, everyFieldSurvivesSaveAndOpenByteForByte)
{
    TempDir dir;
    const BookSettings settings = everyFieldSet(dir);
    // An empty string means the save succeeded. ASSERT stops the test here, since the checks below
    // would say nothing without a file.
    ASSERT_EQ(saveProjectFile(settings, dir / "book.scrivlet"), "");

    const ProjectLoad load = openProjectFile(dir / "book.scrivlet");
    ASSERT_EQ(load.error, "");
    EXPECT_THAT(load.warnings, IsEmpty());
    // None of the named sources or pictures exist on disk; that must neither fail the load nor add
    // a warning.
    EXPECT_TRUE(load.settings == settings);
    // Compared on its own as well, because a failure then prints the two texts, where the line
    // above can only say "false".
    EXPECT_EQ(load.settings.htmlIncludes.at(0).body, settings.htmlIncludes.at(0).body);

    // Saved again, the same settings give the same bytes.
    ASSERT_EQ(saveProjectFile(load.settings, dir / "again.scrivlet"), "");
    EXPECT_EQ(readBytes(dir / "again.scrivlet"), readBytes(dir / "book.scrivlet"));
}

TEST(ProjectFile, defaultSettingsSurviveSaveAndOpen)
{
    TempDir dir;
    ASSERT_EQ(saveProjectFile(BookSettings(), dir / "new.scrivlet"), "");
    const ProjectLoad load = openProjectFile(dir / "new.scrivlet");
    ASSERT_EQ(load.error, "");
    EXPECT_TRUE(load.settings == BookSettings());
}

// Project in "one", a source beside it, one a level up and one far away: after the folder is
// renamed, the first must follow it and the other two stay where they were.
TEST(ProjectFile, aMovedFolderOpensWithItsOwnPaths)
{
    TempDir dir;
    BookSettings settings;
    settings.saveFolder = dir / "one/out/";
    settings.sourceFiles = {dir / "one/a.txt", dir / "b.txt", "/far/away.txt"};
    settings.epub.coverPath = dir / "one/cover.png";
    // Puts the folder "one" on disk, which the save and the later rename need.
    dir.write("one/a.txt", "A");
    ASSERT_EQ(saveProjectFile(settings, dir / "one/book.scrivlet"), "");
    const std::string text = readBytes(dir / "one/book.scrivlet");
    // Even "b.txt", outside the project's folder, must be stored relative to it, so the temporary
    // folder's path may not appear anywhere in the file.
    EXPECT_THAT(text, Not(HasSubstr(dir.path()))) << text;

    // Moves the project and "a.txt" together. From "two" the step up to "b.txt" still leads to the
    // same place, so that path is expected unchanged.
    std::filesystem::rename(dir / "one", dir / "two");
    const ProjectLoad load = openProjectFile(dir / "two/book.scrivlet");
    ASSERT_EQ(load.error, "");
    EXPECT_EQ(load.settings.saveFolder, dir / "two/out/");
    EXPECT_THAT(load.settings.sourceFiles, ElementsAre(dir / "two/a.txt", dir / "b.txt", "/far/away.txt"));
    EXPECT_EQ(load.settings.epub.coverPath, dir / "two/cover.png");
}

TEST(ProjectFile, missingSourcesPicturesAndCoverAreListedAndStillOpened)
{
    TempDir dir;
    BookSettings settings;
    // Existing and missing paths are mixed, so the lists must pick out the missing ones and keep
    // their order.
    settings.sourceFiles = {dir.write("here.txt", "x"), dir / "gone.txt", dir / "also gone.htm"};
    settings.pictureIncludes = {{dir / "pics/gone.png", PicturePlacement::TopLeft, 1, 1},
                                {dir.write("pics/here.gif", "GIF"), PicturePlacement::TopLeft, 1, 1},
                                {dir / "pics/gone too.jpg", PicturePlacement::TopLeft, 1, 1}};
    settings.epub.coverPath = dir / "pics/cover.jpg";
    ASSERT_EQ(saveProjectFile(settings, dir / "book.scrivlet"), "");
    const ProjectLoad load = openProjectFile(dir / "book.scrivlet");
    ASSERT_EQ(load.error, "");
    // Being missing is reported beside the settings; the paths themselves stay in them, so saving
    // again would not lose them.
    EXPECT_TRUE(load.settings == settings);
    EXPECT_THAT(load.missingSources, ElementsAre(dir / "gone.txt", dir / "also gone.htm"));
    EXPECT_THAT(load.missingPictures, ElementsAre(dir / "pics/gone.png", dir / "pics/gone too.jpg"));
    EXPECT_EQ(load.missingCover, dir / "pics/cover.jpg");

    // Once they are there, nothing is listed; no cover named is no cover missing.
    dir.write("gone.txt", "x");
    dir.write("also gone.htm", "x");
    dir.write("pics/gone.png", "PNG");
    dir.write("pics/gone too.jpg", "JPG");
    // An empty cover path means no cover was chosen. It must not be resolved against the project's
    // folder and then reported as missing.
    settings.epub.coverPath.clear();
    ASSERT_EQ(saveProjectFile(settings, dir / "book.scrivlet"), "");
    const ProjectLoad whole = openProjectFile(dir / "book.scrivlet");
    EXPECT_THAT(whole.missingSources, IsEmpty());
    EXPECT_THAT(whole.missingPictures, IsEmpty());
    EXPECT_EQ(whole.missingCover, "");
}

TEST(ProjectFile, unreadableFilesAreRefusedWithTheirPath)
{
    TempDir dir;
    const ProjectLoad missing = openProjectFile(dir / "none.scrivlet");
    EXPECT_THAT(missing.error, HasSubstr(dir / "none.scrivlet"));
    // A folder exists but cannot be read as a file. Only some error is required here, not its
    // wording.
    const ProjectLoad folder = openProjectFile(dir.path());
    EXPECT_THAT(folder.error, Not(IsEmpty()));
}

TEST(ProjectFile, textThatIsNotUtf8IsRefusedAtSave)
{
    TempDir dir;
    BookSettings settings;
    // E9 opens a three-byte sequence in UTF-8, but a "." follows, so the path is invalid.
    settings.sourceFiles = {dir / "caf\xE9.txt"};
    const std::string error = saveProjectFile(settings, dir / "book.scrivlet");
    EXPECT_THAT(error, HasSubstr("not UTF-8"));
    // The refusal has to come before anything is created at the target.
    EXPECT_FALSE(test::exists(dir / "book.scrivlet"));
}

// Runs 'save' where file permissions bind: as the user "nobody" when this test runs as root.
// Gives the save's error text, or "<no switch>" when the machine refuses the switch.
std::string saveUnprivileged(const std::function<std::string()>& save)
{
    // Root passes permission checks, so a save that should be denied would succeed; any other user
    // can run it directly.
    if (::geteuid() != 0)
        return save();
    // The save runs in a child process, whose memory is separate, so its error text comes back
    // through this pipe. Dropping root in the test process itself could not be undone for the
    // tests that follow.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "<no switch>";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The user id goes last: once it is given up, the process may no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const std::string error = save();
        // A short write counts as failure, so a truncated message is never compared. The child
        // leaves through _exit(), which keeps it from running the remaining tests or flushing
        // output buffers copied from the parent.
        const bool written = ::write(pipeEnds[1], error.data(), error.size()) == static_cast<ssize_t>(error.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string error;
    char buffer[256];
    // Reads until end of file, which comes only because the parent has closed its own write end.
    // Reading before waiting also keeps a child with a long message from blocking on a full pipe.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A refused switch (exit code 2) and an incomplete write (1) give the same mark, which makes
    // the caller skip rather than fail.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? error : "<no switch>";
}

struct UnwritableCase {
    const char* name;
    // Applies to the folder holding the project. With 0755, a user who does not own it cannot
    // create a new file next to the old one.
    mode_t folderMode;
    // With 0444 in a folder open to all, a rename over the file would still be allowed, as that
    // needs rights on the folder alone. The save therefore has to respect the file's own mode.
    mode_t fileMode;
};

class UnwritableProject : public testing::TestWithParam<UnwritableCase> { };

TEST_P(UnwritableProject, saveFailsAndLeavesTheEarlierFileWhole)
{
    TempDir dir;
    // The modes are set after this write, which they could otherwise block. The outer folder gets
    // 0755 so that another user can pass through it; without that, the denial would come from the
    // wrong folder.
    const std::string path = dir.write("book/book.scrivlet", "format = 1\n# the earlier project\n");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod((dir / "book").c_str(), GetParam().folderMode);
    ::chmod(path.c_str(), GetParam().fileMode);
    BookSettings settings;
    settings.leadName = "changed";

    const std::string error = saveUnprivileged([&] { return saveProjectFile(settings, path); });
    if (error == "<no switch>")
        GTEST_SKIP() << "this machine does not let root act as the user nobody";
    EXPECT_THAT(error, HasSubstr("Cannot save " + path));
    EXPECT_THAT(error, HasSubstr("Permission denied"));
    EXPECT_EQ(readBytes(path), "format = 1\n# the earlier project\n");
    ::chmod((dir / "book").c_str(), 0700);
    // The project must be the single entry, so a failed save may not leave a temporary file
    // behind. The folder's mode is reset first so that it can be listed and later removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "book"), {}), 1) << "nothing left aside";
}

INSTANTIATE_TEST_SUITE_P(Permissions, UnwritableProject,
                         testing::Values(UnwritableCase{"readOnlyFileInWritableFolder", 0777, 0444},
                                         UnwritableCase{"writableFileInReadOnlyFolder", 0755, 0666}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ProjectFile, replacingKeepsTheEarlierFilesPermissions)
{
    TempDir dir;
    // The mode that follows, 0640, is neither the usual 0644 nor 0600, so a file newly created
    // with common defaults would be noticed.
    const std::string path = dir.write("book.scrivlet", "format = 1\n");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(saveProjectFile(BookSettings(), path), "");
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Shows that new contents were written; the mode would also be unchanged if the save had done
    // nothing.
    EXPECT_THAT(readBytes(path), HasSubstr("lead_name"));
}

} // namespace
} // namespace scrivlet
