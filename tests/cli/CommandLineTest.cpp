/*
 * Checks how parseCommandLine turns a list of arguments, without the program's name, into book
 * settings, an answer mode and a quiet flag, or into an error text that is empty on success.
 * parseFont and parsePicture, which split the comma-separated values, are also tested alone.
 * Pictures and HTML blocks are real files in a temporary folder, because parsing reads them for
 * their sizes, titles and bodies. Relative paths are resolved against the current folder, so one
 * test changes it and puts it back.
 */
#include "cli/CommandLine.h"

#include "Bytes.h"
#include "Pictures.h"
#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace scrivlet;
using scrivlet::test::Bytes;
using scrivlet::test::TempDir;
using testing::HasSubstr;

namespace {

TEST(FontArgument, SplitsTheFaceAtTheLastTwoCommas)
{
    // Read from the right: #FFFFFF is the colour, 7 the size, and all that is left is the face,
    // commas included.
    const auto font = parseFont("Times, New, Roman,7,#FFFFFF");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->faceName, "Times, New, Roman");
    EXPECT_EQ(font->size, 7);
    EXPECT_EQ(font->color, 0xFFFFFFu);
    // The colour may also be a decimal number; 16777215 is the largest, equal to #FFFFFF.
    EXPECT_EQ(parseFont("System,3,16777215")->faceName, "System");
    // In turn: a field missing, two missing, an empty face, sizes just below and just above 1 to
    // 7, a size that is no number, and a colour given by name.
    for (const char* wrong : {"System,3", "System", ",3,0", "System,0,0", "System,8,0", "System,x,0", "System,3,red"})
        EXPECT_EQ(parseFont(wrong), std::nullopt) << wrong;
}

TEST(PictureArgument, TakesTrailingFieldsOnlyWhenTheyReadAsSuch)
{
    // Fields are taken from the right, and only while they fit. A placement is a number or a name
    // in either case, and a size needs both numbers after a placement. In "cat.jpg,1,2" the 2
    // reads as a placement, and the 1 stays in the path. In "cat.jpg,7" the 7 is no placement, so
    // the whole argument is the path.
    struct Row {
        const char* argument;
        std::string path;
        PicturePlacement placement;
        int width;
        int height;
        // Tells a size given as 0,0 from no size at all; width and height are 0 in both cases.
        bool sizeGiven;
    } rows[] = {
        {"cat.jpg", "cat.jpg", PicturePlacement::TopLeft, 0, 0, false},
        {"cat.jpg,4", "cat.jpg", PicturePlacement::BottomRight, 0, 0, false},
        {"cat.jpg,bottomcenter", "cat.jpg", PicturePlacement::BottomCenter, 0, 0, false},
        {"cat.jpg,TopRight,120,-80", "cat.jpg", PicturePlacement::TopRight, 120, -80, true},
        {"cat.jpg,TopRight,0,0", "cat.jpg", PicturePlacement::TopRight, 0, 0, true},
        {"a,b.jpg,2,10,20", "a,b.jpg", PicturePlacement::TopCenter, 10, 20, true},
        {"a,b.jpg", "a,b.jpg", PicturePlacement::TopLeft, 0, 0, false},
        {"cat.jpg,7", "cat.jpg,7", PicturePlacement::TopLeft, 0, 0, false},
        {"cat.jpg,1,2", "cat.jpg,1", PicturePlacement::TopCenter, 0, 0, false},
    };
    for (const Row& row : rows) {
        const auto picture = parsePicture(row.argument);
        ASSERT_TRUE(picture) << row.argument;
        EXPECT_EQ(picture->path, row.path) << row.argument;
        EXPECT_EQ(picture->placement, row.placement) << row.argument;
        EXPECT_EQ(picture->width, row.width) << row.argument;
        EXPECT_EQ(picture->height, row.height) << row.argument;
        EXPECT_EQ(picture->sizeGiven, row.sizeGiven) << row.argument;
    }
    // A path must be left once the trailing fields are taken: an empty argument has none, nor has
    // a placement alone.
    EXPECT_EQ(parsePicture(""), std::nullopt);
    EXPECT_EQ(parsePicture(",3"), std::nullopt);
}

TEST(CommandLine, DefaultsAreThoseOfAFreshStart)
{
    const ParsedCommandLine parsed = parseCommandLine({});
    // No arguments at all is not an error at this stage, even though no source is named.
    ASSERT_EQ(parsed.error, "");
    const BookSettings& settings = parsed.commandLine.settings;
    EXPECT_EQ(settings.saveFolder, "");
    EXPECT_EQ(settings.leadName, "MyEBook");
    EXPECT_EQ(settings.indexFileName, "index.htm");
    // The two blanks after "My" are part of the default title.
    EXPECT_EQ(settings.indexTitle, "My  First Ebook");
    EXPECT_EQ(settings.backColor, 0x008000u);
    EXPECT_FALSE(settings.noRealign || settings.cutTitleFromText || settings.dropRepeatRuns);
    EXPECT_EQ(settings.repeatLimit, 6);
    EXPECT_EQ(parsed.commandLine.answers, AnswerMode::Ask);
}

TEST(CommandLine, ReadsEveryOptionInBothForms)
{
    TempDir dir;
    // GIF data under a .png name: the file's content decides whether it is a picture. Its own 300
    // by 200 must give way to the size in the argument.
    const std::string sized = dir.write("p/a.png", test::gifPicture(300, 200));
    dir.write("b.gif", test::gifPicture(64, 48));
    const std::filesystem::path earlier = std::filesystem::current_path();
    // "book", "b.gif" and the two sources are relative, so the current folder decides their full
    // paths.
    std::filesystem::current_path(dir.path());
    // Read back from the system, since the temporary folder's path may lead through a link and
    // then differ from dir.path().
    const auto cwd = std::filesystem::current_path().string();
    // Values come both as the next argument and after "=". "-yq" joins two short options, and "--"
    // ends the options, so that "-dash.txt" is taken as a source.
    const ParsedCommandLine parsed = parseCommandLine({"-o",
                                                       "book",
                                                       "--lead-name=Ch",
                                                       "--index-file",
                                                       "toc.html",
                                                       "--index-title=",
                                                       "--back-color",
                                                       "#000080",
                                                       "--text-font=Georgia,2,255",
                                                       "--title-font",
                                                       "Arial Black,6,0",
                                                       "--picture",
                                                       sized + ",BottomLeft,1,2",
                                                       "--picture=b.gif",
                                                       "--no-realign",
                                                       "--cut-title",
                                                       "--drop-repeats=-2",
                                                       "-yq",
                                                       "--",
                                                       "-dash.txt",
                                                       "./x/./y.txt"});
    // Put back before the first ASSERT, which would leave the test early with the process still in
    // a folder about to be removed.
    std::filesystem::current_path(earlier);
    ASSERT_EQ(parsed.error, "");
    const CommandLine& c = parsed.commandLine;
    EXPECT_EQ(c.settings.saveFolder, cwd + "/book");
    EXPECT_EQ(c.settings.leadName, "Ch");
    EXPECT_EQ(c.settings.indexFileName, "toc.html");
    // An empty value after "=" counts as given and replaces the default title.
    EXPECT_EQ(c.settings.indexTitle, "");
    // The stored colour has blue in its highest byte: #000080 has 80 for blue, which gives
    // 0x800000.
    EXPECT_EQ(c.settings.backColor, 0x800000u);
    EXPECT_EQ(c.settings.textFont.faceName, "Georgia");
    EXPECT_EQ(c.settings.titleFont.faceName, "Arial Black");
    EXPECT_EQ(c.settings.titleFont.size, 6);
    ASSERT_EQ(c.settings.pictureIncludes.size(), 2u);
    EXPECT_EQ(c.settings.pictureIncludes[0].path, sized);
    EXPECT_EQ(c.settings.pictureIncludes[0].width, 1) << "a size given is kept";
    EXPECT_EQ(c.settings.pictureIncludes[0].height, 2);
    EXPECT_EQ(c.settings.pictureIncludes[1].path, cwd + "/b.gif");
    EXPECT_EQ(c.settings.pictureIncludes[1].width, 64) << "without a size the picture takes its own";
    EXPECT_EQ(c.settings.pictureIncludes[1].height, 48);
    EXPECT_TRUE(c.settings.noRealign);
    EXPECT_TRUE(c.settings.cutTitleFromText);
    EXPECT_TRUE(c.settings.dropRepeatRuns);
    // A negative limit is kept as it is, neither refused nor raised to 0.
    EXPECT_EQ(c.settings.repeatLimit, -2);
    EXPECT_EQ(c.answers, AnswerMode::AlwaysYes);
    EXPECT_TRUE(c.quiet);
    // Neither source exists, so parsing does not ask for them. The "." parts are dropped from the
    // path.
    EXPECT_EQ(c.settings.sourceFiles, (std::vector<std::string>{cwd + "/-dash.txt", cwd + "/x/y.txt"}));
}

TEST(CommandLine, KeepsTheFolderFormOfTheSaveFolder)
{
    // A slash at the end is kept, and a final "/." is shortened to one, so the value still has the
    // form of a folder.
    EXPECT_EQ(parseCommandLine({"-o", "/tmp/out/"}).commandLine.settings.saveFolder, "/tmp/out/");
    EXPECT_EQ(parseCommandLine({"-o", "/tmp/out/."}).commandLine.settings.saveFolder, "/tmp/out/");
    EXPECT_EQ(parseCommandLine({"-o", "/"}).commandLine.settings.saveFolder, "/");
    EXPECT_EQ(parseCommandLine({"-o", "/a/../b"}).commandLine.settings.saveFolder, "/a/../b") << "a link may sit before ..";
    // An empty value stays empty and is not turned into the current folder, as resolving it like
    // "book" would do.
    EXPECT_EQ(parseCommandLine({"--output="}).commandLine.settings.saveFolder, "");
}

TEST(CommandLine, WrongArgumentsSayWhatIsWrong)
{
    // Each row holds one mistake and the full message for it. The three texts that are not UTF-8
    // fail in different ways: "Caf\xE9" ends inside a character, \xC3 is followed by a comma where
    // a second byte is due, and \xED\xA0\x80 encodes the surrogate U+D800, which UTF-8 forbids.
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-o"}, "option '-o' requires an argument"},
        {{"--back-color=red"}, "option '--back-color': COLOR must be a decimal colour from 0 to 16777215 or #RRGGBB, not 'red'"},
        {{"--text-font", "Arial,9,0"},
         "option '--text-font': the font must be FACE,SIZE,COLOR with SIZE 1 to 7, not 'Arial,9,0'"},
        {{"--drop-repeats", "many"}, "option '--drop-repeats': N must be a whole number, not 'many'"},
        {{"--quiet=yes"}, "option '--quiet' doesn't allow an argument"},
        {{"a.txt", ""}, "a SOURCE must not be empty"},
        {{"--index-title=Caf\xE9"}, "option '--index-title': the text is not valid UTF-8"},
        {{"--title-font", "\xC3,3,0"}, "option '--title-font': the text is not valid UTF-8"},
        {{"--lead-name=\xED\xA0\x80"}, "option '--lead-name': the text is not valid UTF-8"},
        {{"--epub="}, "option '--epub': FILE must not be empty"},
        {{"-o", "out", "--author", "Me"}, "--language, --author and --cover describe the EPUB of --epub, which is missing"},
    };
    for (const auto& [arguments, error] : rows)
        EXPECT_EQ(parseCommandLine(arguments).error, error);
}

TEST(CommandLine, EpubAloneWithoutASaveFolderAndBesideThePagesWithOne)
{
    // No save folder is given, so the EPUB is the only output. Its absolute paths are kept as they
    // stand.
    const CommandLine alone
        = parseCommandLine({"--epub", "/b/book.epub", "--language=pt-BR", "--author", "Ana", "--cover=/c/front.jpg", "a.txt"})
              .commandLine;
    EXPECT_EQ(alone.settings.outputs, BookOutputs::Epub);
    EXPECT_EQ(alone.settings.epub.filePath, "/b/book.epub");
    EXPECT_EQ(alone.settings.epub.language, "pt-BR");
    EXPECT_EQ(alone.settings.epub.author, "Ana");
    EXPECT_EQ(alone.settings.epub.coverPath, "/c/front.jpg");

    // Adding -o brings the pages back beside the EPUB, and the relative EPUB path is resolved
    // against the current folder.
    const ParsedCommandLine both = parseCommandLine({"--epub=book.epub", "-o", "out", "a.txt"});
    EXPECT_EQ(both.commandLine.settings.outputs, BookOutputs::PagesAndEpub);
    EXPECT_EQ(both.commandLine.settings.epub.filePath, std::filesystem::current_path().string() + "/book.epub");
    // A save folder without --epub gives pages only.
    EXPECT_EQ(parseCommandLine({"-o", "out", "a.txt"}).commandLine.settings.outputs, BookOutputs::Pages);
}

TEST(CommandLine, HtmlBlocksAreLoadedAsTheDialogLoadsThem)
{
    TempDir dir;
    const std::string header = dir.write("header.htb", "<b>top</b>\nsecond line");
    // The length of 21 counts the zero byte and the seven characters after it; without it the
    // string would end at that byte and leave nothing to cut off.
    const std::string footer = dir.write("foot,er.htb", std::string("<hr>\r<i>x</i>\0ignored", 21));

    // The footer's name has a comma of its own, so only the last field, Bottom, may be taken from
    // the argument.
    const ParsedCommandLine parsed = parseCommandLine({"--html", header, "--html=" + footer + ",Bottom"});

    ASSERT_EQ(parsed.error, "");
    const auto& blocks = parsed.commandLine.settings.htmlIncludes;
    ASSERT_EQ(blocks.size(), 2u);
    // The title is the file's name without its folder.
    EXPECT_EQ(blocks[0].title, "header.htb");
    // A lone LF becomes CRLF, as the lone CR of the footer does below.
    EXPECT_EQ(Bytes(blocks[0].body), Bytes("<b>top</b>\r\nsecond line"));
    // Top is the placement when none is given.
    EXPECT_EQ(blocks[0].placement, HtmlPlacement::Top);
    EXPECT_EQ(blocks[1].title, "foot,er.htb");
    // The body ends at the zero byte.
    EXPECT_EQ(Bytes(blocks[1].body), Bytes("<hr>\r\n<i>x</i>"));
    EXPECT_EQ(blocks[1].placement, HtmlPlacement::Bottom);
}

TEST(CommandLine, HtmlBlocksAreDecodedAndFileNamesNeedNotBeUtf8)
{
    TempDir dir;
    // The block names its own encoding, so its byte E9 is read as ISO-8859-1 and comes out as C3
    // A9. The same byte in the file's name is left alone.
    const std::string block = dir.write("latin1-\xE9.htb", "<meta charset=\"iso-8859-1\"><p>caf\xE9</p>");

    // A path may hold bytes that are not UTF-8, unlike the titles, names and fonts refused above.
    const ParsedCommandLine parsed = parseCommandLine({"--html", block, "-o", dir / "out-\xFF"});

    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commandLine.settings.htmlIncludes.size(), 1u);
    // The meta tag still names the old encoding: only the characters are converted, and the markup
    // stays as written.
    EXPECT_EQ(Bytes(parsed.commandLine.settings.htmlIncludes[0].body), Bytes("<meta charset=\"iso-8859-1\"><p>caf\xC3\xA9</p>"));
}

TEST(CommandLine, HtmlBlocksThatTheDialogWouldRefuseAreRefused)
{
    TempDir dir;
    // The file's name still gives a title, so it is the empty body that brings the refusal.
    const std::string empty = dir.write("empty.htb", "");
    // Two files of one name in different folders get the same title, "foot.htb", and the error
    // names the second of them.
    const std::string first = dir.write("a/foot.htb", "<hr>");
    const std::string second = dir.write("b/foot.htb", "<p>");

    EXPECT_EQ(parseCommandLine({"--html", empty}).error, "option '--html': " + empty + ": you must specify Title and Body.");
    EXPECT_EQ(parseCommandLine({"--html", first, "--html", second}).error,
              "option '--html': " + second + ": The Title you specified has already Exist.\nPlease rename title.");
    // Only the system's reason is matched here; the messages above are compared whole.
    EXPECT_THAT(parseCommandLine({"--html", dir / "missing.htb"}).error, HasSubstr("No such file or directory"));
}

TEST(CommandLine, PictureOfUnknownSizeNeedsItsSizeGiven)
{
    // An SVG sized by its page would otherwise be shown at no size at all.
    TempDir dir;
    // A percentage gives no size in pixels, and there is no height.
    const std::string fluid = dir.write("fluid.svg", "<svg width=\"100%\"/>");

    EXPECT_EQ(parseCommandLine({"--picture", fluid}).error,
              "option '--picture': the picture " + fluid + " does not give its own size: give it as PATH,PLACEMENT,WIDTH,HEIGHT");
    // The size in the argument stands in for the one the file lacks, so the same picture is now
    // accepted.
    const ParsedCommandLine sized = parseCommandLine({"--picture", fluid + ",TopLeft,30,20"});
    ASSERT_EQ(sized.error, "");
    ASSERT_EQ(sized.commandLine.settings.pictureIncludes.size(), 1u);
    EXPECT_EQ(sized.commandLine.settings.pictureIncludes[0].width, 30);
    // An SVG with plain numbers gives its own size, here in single quotes, and needs none in the
    // argument.
    const ParsedCommandLine fixed = parseCommandLine({"--picture", dir.write("fixed.svg", "<svg width='8' height='5'/>")});
    ASSERT_EQ(fixed.error, "");
    ASSERT_EQ(fixed.commandLine.settings.pictureIncludes.size(), 1u);
    EXPECT_EQ(fixed.commandLine.settings.pictureIncludes[0].height, 5);
}

TEST(CommandLine, PicturesThatCannotBeReadAsPicturesAreRefusedWithTheirReason)
{
    TempDir dir;
    // A folder with a picture's name exists, so the reason must differ from that of a missing
    // file.
    std::filesystem::create_directory(dir / "folder.png");
    // One row for each way to fail: nothing at the path, a folder, no bytes, and bytes that are no
    // picture in spite of the .png name.
    const std::pair<std::string, std::string> rows[] = {
        {dir / "missing.png", "No such file or directory"},
        {dir / "folder.png", "Is a directory"},
        {dir.write("empty.png", ""), "the file is empty"},
        {dir.write("words.png", "not a picture\r\n"), "it is not a picture that can be read (unknown image type)"},
    };
    for (const auto& [path, reason] : rows) {
        // A size in the argument does not spare the file from being read, so both forms must give
        // the same error.
        for (const std::string& argument : {path, path + ",TopLeft,10,10"})
            EXPECT_EQ(parseCommandLine({"--picture", argument}).error,
                      "option '--picture': cannot read the picture " + path + ": " + reason);
    }
}

} // namespace
