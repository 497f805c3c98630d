// --project and --save-project: a project's settings with the command line's over them, and a
// command's settings saved as a project that makes the same book.
#include "RunProcess.h"
#include "TempDir.h"
#include "cli/CommandLine.h"
#include "project/ProjectFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivlet {
namespace {

using test::readBytes;
using test::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;

// Every test starts with the same settings held twice: in project, and saved as trip.scrivlet in
// the temporary folder. What is parsed or loaded can therefore be compared with project as a
// whole. Some tests call the parser in this process, others run the built program.
class ProjectOptions : public testing::Test {
protected:
    ProjectOptions()
    {
        std::filesystem::create_directory(dir / "tmp");
        project.saveFolder = dir / "out/";
        project.leadName = "Trip";
        project.indexTitle = "Our Trip";
        // The same colour as 8388608, the decimal form the command line is given further down.
        project.backColor = 0x800000;
        project.sourceFiles = {dir.write("day1.txt", "Day one\r\nWe left."), dir.write("day2.txt", "Day two\r\nWe came back.")};
        project.htmlIncludes = {{"foot", "<p>the end</p>", HtmlPlacement::Bottom}};
        // An empty text means the file was saved. The save comes last so that it holds all the
        // settings above, and the check is an EXPECT because a fatal ASSERT cannot be used in a
        // constructor.
        EXPECT_EQ(saveProjectFile(project, dir / "trip.scrivlet"), "");
    }

    // Relative names work here because the program runs in dir. Tests that call parseCommandLine
    // directly give full paths, as this process has another working folder.
    test::ProcessResult run(const std::vector<std::string>& arguments)
    {
        return test::runProcess(SCRIVLET_MAKE_PATH, arguments, dir.path(), dir / "tmp");
    }

    TempDir dir;
    BookSettings project;
};

TEST_F(ProjectOptions, otherOptionsOverrideTheProjectAndSourcesReplaceItsList)
{
    const ParsedCommandLine alone = parseCommandLine({"--project", dir / "trip.scrivlet"});
    ASSERT_EQ(alone.error, "");
    EXPECT_TRUE(alone.commandLine.settings == project);

    // The project is named after an option and a source, yet both still win over it: what
    // overrides what does not depend on the order of the arguments.
    const ParsedCommandLine over
        = parseCommandLine({"--lead-name=Again", dir / "day2.txt", "--project=" + dir / "trip.scrivlet", "--back-color=255"});
    ASSERT_EQ(over.error, "");
    BookSettings expected = project;
    expected.leadName = "Again";
    expected.backColor = 255;
    // One source on the command line replaces both of the project's; the lists are not joined.
    expected.sourceFiles = {dir / "day2.txt"};
    EXPECT_TRUE(over.commandLine.settings == expected);
    EXPECT_TRUE(over.commandLine.sourcesGiven);
    // The save folder is set, but it came from the project, so it does not count as given.
    EXPECT_FALSE(over.commandLine.folderGiven);
}

TEST_F(ProjectOptions, htmlBlocksAddToTheProjectsAndKeepTheirTitlesApart)
{
    // A block's title is its file's name without the folder. This file is therefore titled "foot",
    // like the block already in the project, while head.htb keeps its extension and clashes with
    // nothing.
    dir.write("foot", "<p>another</p>");
    dir.write("head.htb", "<b>top</b>");
    const ParsedCommandLine added = parseCommandLine({"--project", dir / "trip.scrivlet", "--html", dir / "head.htb"});
    ASSERT_EQ(added.error, "");
    // The project's own block stays at index 0 and the added one follows at 1.
    ASSERT_EQ(added.commandLine.settings.htmlIncludes.size(), 2u);
    EXPECT_EQ(added.commandLine.settings.htmlIncludes[1].title, "head.htb");

    const ParsedCommandLine clash = parseCommandLine({"--project", dir / "trip.scrivlet", "--html", dir / "foot"});
    EXPECT_THAT(clash.error, HasSubstr("The Title you specified has already Exist."));
}

TEST_F(ProjectOptions, aProjectMakesTheSameBookAsItsOptions)
{
    // These options repeat the project's settings one by one, except for the folder: "direct"
    // instead of "out" keeps both books side by side. The pages must not depend on the save
    // folder, or the comparison by bytes would fail.
    const auto direct = run({"-q", "-o", "direct", "--lead-name=Trip", "--index-title=Our Trip", "--back-color=8388608",
                             "--html=" + dir.write("foot", "<p>the end</p>") + ",bottom", "day1.txt", "day2.txt"});
    ASSERT_EQ(direct.exitStatus, 0) << direct.err;
    const auto fromProject = run({"-q", "--project", "trip.scrivlet"});
    ASSERT_EQ(fromProject.exitStatus, 0) << fromProject.err;
    // Two sources give pages 0 and 1, with the index beside them.
    for (const char* file : {"index.htm", "Trip0.HTM", "Trip1.HTM"})
        EXPECT_EQ(readBytes(dir / "out/" + file), readBytes(dir / "direct/" + file)) << file;
}

TEST_F(ProjectOptions, saveProjectAloneWritesTheSettingsAndMakesNothing)
{
    // Neither a source nor a folder is on this command line. Those in the project do not start a
    // make when a project is to be saved, so "out" is never created.
    const auto saved = run({"--project", "trip.scrivlet", "--index-title", "Saved again", "--save-project", "again.scrivlet"});
    EXPECT_EQ(saved.exitStatus, 0) << saved.err;
    EXPECT_EQ(saved.out + saved.err, "");
    EXPECT_FALSE(test::exists(dir / "out"));
    const ProjectLoad again = openProjectFile(dir / "again.scrivlet");
    ASSERT_EQ(again.error, "");
    BookSettings expected = project;
    expected.indexTitle = "Saved again";
    EXPECT_TRUE(again.settings == expected);
}

TEST_F(ProjectOptions, saveProjectWithSourcesAndFolderAlsoMakesTheBook)
{
    // Here both a source and a folder are given, so the same option saves and makes.
    const auto result = run({"-q", "-o", "book", "--save-project=book.scrivlet", "day1.txt"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_TRUE(test::exists(dir / "book/MyEBook0.HTM"));
    // The source was typed as a relative name but is saved with its full path.
    EXPECT_THAT(openProjectFile(dir / "book.scrivlet").settings.sourceFiles, ElementsAre(dir / "day1.txt"));

    // --epub names an output as --output does: an EPUB alone is made and saved with the project.
    const auto epub = run({"-q", "--epub", "trip.epub", "--save-project=epub.scrivlet", "day1.txt"});
    EXPECT_EQ(epub.exitStatus, 0) << epub.err;
    EXPECT_TRUE(test::exists(dir / "trip.epub"));
    EXPECT_EQ(openProjectFile(dir / "epub.scrivlet").settings.outputs, BookOutputs::Epub);
}

TEST_F(ProjectOptions, badProjectsAreUsageErrorsWithTheirPlace)
{
    dir.write("broken.scrivlet", "format = 1\n[book\n");
    const auto broken = run({"--project", "broken.scrivlet"});
    EXPECT_EQ(broken.exitStatus, 2);
    EXPECT_THAT(broken.err, HasSubstr("scrivlet-make: " + dir / "broken.scrivlet, line 2, column"));

    dir.write("newer.scrivlet", "format = 9\n");
    const auto newer = run({"--project", "newer.scrivlet"});
    EXPECT_EQ(newer.exitStatus, 2);
    EXPECT_THAT(newer.err, HasSubstr("saved by a newer version of Scrivlet (format 9)"));

    // This writes one table name of 50000 keys. The first "a" is in column 2 and each further one
    // two columns on, so column 130 is the 65th key: reading stops there, long before the end of
    // the line.
    std::string deep = "format = 1\n[a";
    for (int level = 1; level < 50000; ++level)
        deep += ".a";
    dir.write("deep.scrivlet", deep + "]\n");
    const auto tooDeep = run({"--project", "deep.scrivlet"});
    EXPECT_EQ(tooDeep.exitStatus, 2);
    EXPECT_THAT(tooDeep.err, HasSubstr(dir / "deep.scrivlet, line 2, column 130: tables, dotted keys and arrays are nested"));
}

TEST_F(ProjectOptions, unknownKeysAreReportedAndTheBookIsMade)
{
    // The unknown table is added behind a valid project. Leaving it out is only reported, even
    // with -q, and the status stays 0.
    dir.write("extra.scrivlet", readBytes(dir / "trip.scrivlet") + "\n[later]\nsetting = 1\n");
    const auto result = run({"-q", "--project", "extra.scrivlet"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_THAT(result.err, HasSubstr("the key \"later\" is not known to this version and is left out."));
    EXPECT_TRUE(test::exists(dir / "out/index.htm"));
}

TEST_F(ProjectOptions, aProjectThatCannotBeSavedExitsOne)
{
    // The parent folders do not exist and are not created. A failed save gives 1, unlike an
    // unreadable project, which gives 2.
    const auto result = run({"--save-project", dir / "no/such/folder/p.scrivlet"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.err, HasSubstr("Cannot save " + dir / "no/such/folder/p.scrivlet"));
}

} // namespace
} // namespace scrivlet
